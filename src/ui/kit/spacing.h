// The one spacing scale of every page: margins, gaps between sections and between items.
#pragma once

namespace Spacing {

inline constexpr int page = 24;    // around a page's content, and above its header
inline constexpr int section = 16; // between the sections of a page
inline constexpr int item = 12;    // between the items of a section
inline constexpr int tight = 8;    // between a label and what it names
inline constexpr int hair = 4;     // between the lines of one item

} // namespace Spacing
