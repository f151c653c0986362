// A picture on a black backdrop over the window: fitted at first, zoomed with the wheel or +/-, and
// panned by dragging; Escape or the close button ends it.
#pragma once

#include "kit/overlay.h"

class NetworkImage;
class QScrollArea;
class TextLabel;

class ImagePreview : public Overlay
{
    Q_OBJECT

public:
    // The picture is fetched as it is, without the sign-in token.
    ImagePreview(QWidget* inWindow, const QUrl& url);

    NetworkImage* image() const { return m_image; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

protected:
    QRect panelGeometry() const override;
    void opened() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeClose();
    void layoutImage();

    QScrollArea* m_viewer;
    NetworkImage* m_image;
    TextLabel* m_failure;
    double m_zoom = 1.0;
    QPoint m_dragFrom;
};
