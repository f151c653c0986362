// The program's one look: its name, the font, the palette and the style sheet every screen shares.
#pragma once

#include <QString>
#include <QVariant>

class QApplication;
class QWidget;

namespace AppStyle {

// Sets the application's name, locale (English, United States), font ("Arial", Liberation Sans on
// Linux), palette and style sheet, makes every label show plain text unless it asks for rich text, and
// keeps the wheel from changing values it only passes over (see WheelGuard), and lets screen readers
// see the kit's cards and painted lists (see KitAccessibility).
void apply(QApplication& app);

// The text font's family: Arial, or the Liberation Sans the program carries where Windows has no Arial.
QString textFamily();

// The application's palette and the style sheet, from the palette's variant in use; again after a switch.
void applyColours(QApplication& app);

// The style sheet, built from the palette's variant in use.
QString styleSheet();

// Text roles a label can take; the style sheet gives each its size, weight and colour.
namespace Role {
inline constexpr char title[] = "title";                 // a page's big heading
inline constexpr char heading[] = "heading";             // a section or card heading
inline constexpr char body[] = "body";                   // ordinary text
inline constexpr char secondary[] = "secondary";         // grey supporting text
inline constexpr char caption[] = "caption";             // small grey text
inline constexpr char error[] = "error";                 // red failure text
inline constexpr char inputLabel[] = "inputLabel";       // the bold label above an input
inline constexpr char onBrand[] = "onBrand";             // white text on the brand gradient
inline constexpr char onBrandTitle[] = "onBrandTitle";   // a large white heading on the brand gradient
inline constexpr char onBrandSubtle[] = "onBrandSubtle"; // softer white text on the brand gradient
inline constexpr char brandMark[] = "brandMark";         // the program's name set as a word mark
inline constexpr char onPhoto[] = "onPhoto";             // white text over a photo's black backdrop
} // namespace Role

// Looks a frame or a label can take, whatever it holds; the style sheet draws each.
namespace Surface {
inline constexpr char whiteTile[] = "whiteTile"; // a white rounded tile, on the brand gradient
inline constexpr char brandTile[] = "brandTile"; // a tile of the brand gradient, its text large and white
inline constexpr char pill[] = "pill";           // a short label on a light brand fill, such as a role
inline constexpr char inset[] = "inset";         // a box set into a card in the page's colour, such as a sum
inline constexpr char errorBox[] = "errorBox";   // a failure shown above content that stays
inline constexpr char divider[] = "divider";     // a thin rule between areas
} // namespace Surface

// Gives a widget one of the surfaces (property "surface") and lets it draw its own background.
void setSurface(QWidget* widget, const char* surface);

// Gives a widget a style sheet property (a text role, a button variant) and lets the style see it now,
// in the widget and in everything inside it that the style sheet picks by the widget's property.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);

} // namespace AppStyle
