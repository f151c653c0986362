// Empties a layout that a page fills anew: its widgets, and those of the layouts inside it, go.
#pragma once

class QLayout;

// The widgets are hidden at once and deleted once control is back in the event loop, so that one
// whose signal led here (a card pressed, a button clicked) is still there when its signal returns.
void clearLayout(QLayout* layout);
