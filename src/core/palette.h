// The colours of the program as 0xAARRGGBB, by role, in a light and a dark variant; the one in use is current().
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One palette: the same roles in each variant.
struct PaletteRoles
{
    quint32 blue;        // the accent on surfaces: links, button text, focus rings, active marks
    quint32 blueStrong;  // a blue fill hovered or pressed
    quint32 blueSoft;    // selected rows, hovered buttons, pills
    quint32 onBlue;      // text and icons on a blue fill
    quint32 brand;       // the brand gradient behind white text (the splash, brand tiles)
    quint32 brandDeep;   // the far end of the brand gradient
    quint32 green;       // done, present, success: marks and icons
    quint32 amber;       // pending, waiting, warning: marks and icons
    quint32 red;         // rejected, absent, urgent, failure: marks, icons and outlines
    quint32 grey;        // unrecognised values and quiet marks
    quint32 greenStrong; // fills under white text: a success bar
    quint32 amberStrong; // a warning bar
    quint32 redStrong;   // a failure bar, a destructive button
    quint32 onStrong;    // text on the strong fills, the plain message bar and the brand gradient
    quint32 text;        // body text and headings
    quint32 secondaryText;
    quint32 redText; // failure text, a danger button's text
    quint32 pageBackground;
    quint32 surface;    // cards, inputs, panels
    quint32 border;     // card and input outlines
    quint32 divider;    // rules between areas
    quint32 disabled;   // disabled outlines
    quint32 control;    // what alone shows a control: an input's or a check box's outline, a scroll bar handle
    quint32 messageBar; // a plain message bar
    quint32 redSoft;    // the background of an error box
    quint32 amberSoft;  // an advice box: background, border and text
    quint32 amberBorder;
    quint32 amberText;
    quint32 greenSoft; // a confirmation box: background, border and text
    quint32 greenBorder;
    quint32 greenText;
};

namespace Palette {

enum class Scheme
{
    light,
    dark,
};

inline constexpr PaletteRoles light{
    .blue = 0xFF2563EB,
    .blueStrong = 0xFF1E40AF,
    .blueSoft = 0xFFEFF6FF,
    .onBlue = 0xFFFFFFFF,
    .brand = 0xFF2563EB,
    .brandDeep = 0xFF1E40AF,
    .green = 0xFF16A34A,
    .amber = 0xFFF59E0B,
    .red = 0xFFEF4444,
    .grey = 0xFF64748B,
    .greenStrong = 0xFF15803D,
    .amberStrong = 0xFFB45309,
    .redStrong = 0xFFDC2626,
    .onStrong = 0xFFFFFFFF,
    .text = 0xFF0F172A,
    .secondaryText = 0xFF526077,
    .redText = 0xFFB91C1C,
    .pageBackground = 0xFFF5F7FB,
    .surface = 0xFFFFFFFF,
    .border = 0xFFE2E8F0,
    .divider = 0xFFE5E7EB,
    .disabled = 0xFFCBD5E1,
    .control = 0xFF7C8799,
    .messageBar = 0xFF1E293B,
    .redSoft = 0xFFFEF2F2,
    .amberSoft = 0xFFFFFBEB,
    .amberBorder = 0xFFFDE68A,
    .amberText = 0xFF92400E,
    .greenSoft = 0xFFF0FDF4,
    .greenBorder = 0xFFBBF7D0,
    .greenText = 0xFF166534,
};

// The same roles on dark surfaces: the accent and the marks lighter, the fills under white text as in light.
inline constexpr PaletteRoles dark{
    .blue = 0xFF60A5FA,
    .blueStrong = 0xFF93C5FD,
    .blueSoft = 0xFF172554,
    .onBlue = 0xFF0F172A,
    .brand = 0xFF1D4ED8,
    .brandDeep = 0xFF1E3A8A,
    .green = 0xFF4ADE80,
    .amber = 0xFFFBBF24,
    .red = 0xFFF87171,
    .grey = 0xFF94A3B8,
    .greenStrong = 0xFF15803D,
    .amberStrong = 0xFFB45309,
    .redStrong = 0xFFDC2626,
    .onStrong = 0xFFFFFFFF,
    .text = 0xFFF1F5F9,
    .secondaryText = 0xFF94A3B8,
    .redText = 0xFFFCA5A5,
    .pageBackground = 0xFF0F172A,
    .surface = 0xFF1E293B,
    .border = 0xFF334155,
    .divider = 0xFF334155,
    .disabled = 0xFF475569,
    .control = 0xFF8491A3,
    .messageBar = 0xFF334155,
    .redSoft = 0xFF3B1219,
    .amberSoft = 0xFF33240A,
    .amberBorder = 0xFF92400E,
    .amberText = 0xFFFDE68A,
    .greenSoft = 0xFF0B2A1A,
    .greenBorder = 0xFF166534,
    .greenText = 0xFFBBF7D0,
};

const PaletteRoles& roles(Scheme scheme);
// The variant the program shows now (light until told otherwise).
const PaletteRoles& current();
Scheme currentScheme();
// Only the kit's theme calls this, and then tells the widgets.
void setCurrent(Scheme scheme);

// The WCAG contrast ratio of two opaque colours, from 1 to 21.
double contrast(quint32 first, quint32 second);

// Text and the background it is set on, as the style sheet and the painted pieces pair them.
struct TextPair
{
    QString name;
    quint32 text;
    quint32 background;
};
QList<TextPair> textPairs(const PaletteRoles& roles);

// The focus ring drawn on a blue fill (a primary button, a chosen chip): text where it stands out from the blue
// and from the page, else text or text on blue, whichever stands out more from the blue.
quint32 ringOnBlue(const PaletteRoles& roles);

// What shows a control or its state (an outline, a fill, a mark, a focus ring) and what lies beside it.
struct ControlPair
{
    QString name;
    quint32 mark;
    quint32 background;
};
QList<ControlPair> controlPairs(const PaletteRoles& roles);

} // namespace Palette
