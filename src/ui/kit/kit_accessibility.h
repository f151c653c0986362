// How screen readers see the kit's own controls: tappable cards as buttons, painted views as lists.
#pragma once

namespace KitAccessibility {

// Registers the kit's accessible interfaces with Qt; again does nothing.
void install();

} // namespace KitAccessibility
