// The scanner's overlay over the camera picture: a rounded square frame in the middle, the rest dimmed.
#pragma once

#include <QRectF>

class QPainter;

namespace ScannerOverlayPainter {

// A square of 0.7 times the body's shorter side, centred on the body.
QRectF frame(const QRectF& body);
// Dims everything outside the frame with black at 42 % and strokes the frame in white, 3 wide.
void paint(QPainter& painter, const QRectF& body);

} // namespace ScannerOverlayPainter
