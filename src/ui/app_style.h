// The program's fixed look: its name, the palette from the brand colour, the font, the page background.
#pragma once

class QApplication;

namespace AppStyle {

// Sets the application's name, font ("Arial", Liberation Sans on Linux) and palette.
void apply(QApplication& app);

} // namespace AppStyle
