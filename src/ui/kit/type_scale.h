// The program's text sizes: the style sheet, the painted cards and the widgets that size their own
// text all take theirs from this one scale.
#pragma once

#include <QFont>
#include <QString>

namespace TypeScale {

// In pixels; a size of the style sheet in points was drawn at these on every screen (96 dots per inch).
enum class Size : int
{
    counter = 10,   // the digits of an unread count
    label = 11,     // a painted pill's text, a card's time, a tab's name under its icon
    caption = 12,   // small grey text, a card's status pill
    body = 13,      // ordinary text: the application's font
    emphasis = 15,  // a card's title, a section's heading
    heading = 16,   // a heading on a card, a large button
    barTitle = 17,  // the screen's name in the title bar
    title = 23,     // a page's big heading
    brandMark = 28, // the program's name set as a word mark
    display = 29,   // a large heading on the brand gradient
    tile = 32,      // the letters on a brand tile
};

inline int pixels(Size size)
{
    return int(size);
}

// The base font (family, style) in the size and weight.
QFont font(const QFont& base, Size size, QFont::Weight weight = QFont::Normal);

// The size as the style sheet writes it ("13px").
QString css(Size size);

} // namespace TypeScale
