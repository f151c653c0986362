// The program's one look: its name, the font, the palette and the style sheet every screen shares.
#pragma once

#include <QString>
#include <QVariant>

class QApplication;
class QWidget;

namespace AppStyle {

// Sets the application's name, locale (English, United States), font ("Arial", Liberation Sans on
// Linux), palette and style sheet, and makes every label show plain text unless it asks for rich text.
void apply(QApplication& app);

// The style sheet, built from the palette.
QString styleSheet();

// Text roles a label can take; the style sheet gives each its size, weight and colour.
namespace Role {
inline constexpr char title[] = "title";           // a page's big heading
inline constexpr char heading[] = "heading";       // a section or card heading
inline constexpr char body[] = "body";             // ordinary text
inline constexpr char secondary[] = "secondary";   // grey supporting text
inline constexpr char caption[] = "caption";       // small grey text
inline constexpr char error[] = "error";           // red failure text
inline constexpr char inputLabel[] = "inputLabel"; // the bold label above an input
inline constexpr char onBrand[] = "onBrand";       // white text on the brand gradient
} // namespace Role

// Gives a widget a style sheet property (a text role, a button variant) and lets the style see it now.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);

} // namespace AppStyle
