// How screen readers see the controls that draw themselves: pressable widgets (tappable cards) as
// buttons, painted item views as lists of entries.
#pragma once

namespace KitAccessibility {

// Registers the kit's accessible interfaces with Qt; again does nothing.
void install();

} // namespace KitAccessibility
