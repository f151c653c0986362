/*
 * Shows one fetched picture in a scroll area on an overlay panel, with a close button and a
 * failure text laid over it. Loading states, resizes and zoom changes all lead to layoutImage(),
 * which sizes the picture from the viewport, its own proportions and the zoom factor. Dragging and
 * the wheel come in through the event filter, zoom keys through the key handler.
 */
#include "kit/image_preview.h"

#include "desktop_services.h"
#include "kit/app_style.h"
#include "kit/icon_font.h"
#include "kit/network_image.h"
#include "kit/text_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr double minimumZoom = 1.0;
constexpr double maximumZoom = 6.0;

} // namespace

ImagePreview::ImagePreview(QWidget* inWindow, const QUrl& url)
    : Overlay(inWindow)
    , m_viewer(new QScrollArea(panel()))
    , m_image(new NetworkImage(DesktopServices::pictureNetwork()))
    , m_failure(new TextLabel(QStringLiteral("Foto tidak bisa dimuat."), "onPhoto", panel()))
{
    setObjectName(QStringLiteral("imagePreview"));
    panel()->setProperty("shape", QStringLiteral("photo"));
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(8, 8, 8, 8);
    m_viewer->setObjectName(QStringLiteral("photoViewer"));
    m_viewer->setFrameShape(QFrame::NoFrame);
    m_viewer->setAlignment(Qt::AlignCenter);
    m_viewer->setFocusPolicy(Qt::NoFocus);
    // The image was made without a parent; the scroll area owns it from here.
    m_viewer->setWidget(m_image);
    m_viewer->viewport()->installEventFilter(this);
    m_image->installEventFilter(this);
    m_image->setOnDark(true);
    m_image->setCursor(Qt::OpenHandCursor);
    layout->addWidget(m_viewer);

    m_failure->setObjectName(QStringLiteral("photoFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->hide();
    connect(m_image, &NetworkImage::stateChanged, this, [this](NetworkImage::State state) {
        m_failure->setVisible(state == NetworkImage::State::Broken);
        m_failure->setGeometry(panel()->rect().adjusted(16, 16, -16, -16));
        m_failure->raise();
        layoutImage();
    });

    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("photoClose"));
    close->setIcon(IconFont::icon(Icon::close, Qt::white, 22));
    close->setIconSize(QSize(22, 22));
    close->setFixedSize(36, 36);
    close->setAccessibleName(QStringLiteral("Tutup"));
    close->setToolTip(QStringLiteral("Tutup"));
    connect(close, &QToolButton::clicked, this, [this] { finish(); });
    // Loading starts last, once the handler for state changes is connected, so no state is missed.
    m_image->load(url);
}

QRect ImagePreview::panelGeometry() const
{
    const QRect area = rect();
    // Multiplies before dividing, as these are whole numbers: a 1000 by 800 window gives height
    // 624, top 88 and width 968.
    const int height = area.height() * 78 / 100;
    return QRect(16, (area.height() - height) / 2, area.width() - 32, height);
}

void ImagePreview::opened()
{
    placeClose();
    if (auto* close = panel()->findChild<QToolButton*>(QStringLiteral("photoClose"))) {
        close->setFocus();
    }
}

void ImagePreview::resizeEvent(QResizeEvent* event)
{
    Overlay::resizeEvent(event);
    placeClose();
}

void ImagePreview::placeClose()
{
    // The button is found by its object name, so the name here, in opened() and in the constructor
    // must stay the same.
    if (auto* close = panel()->findChild<QToolButton*>(QStringLiteral("photoClose"))) {
        close->move(panel()->width() - close->width() - 12, 12);
        close->raise();
    }
    layoutImage();
}

void ImagePreview::setZoom(double zoom)
{
    // Steps of 1.25 and 0.8 undo each other except at the bounds: 5.0 goes up to 6.25, is held at
    // 6.0, and comes back to 4.8.
    m_zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    layoutImage();
}

void ImagePreview::layoutImage()
{
    const QSize area = m_viewer->viewport()->size();
    QSize fitted = area;
    if (!m_image->imageSize().isEmpty()) {
        // A 1600 by 800 picture in an 800 by 600 viewport is fitted to 800 by 400, and zoom 2
        // makes that 1600 by 800. Without a picture the viewport's own size is used.
        fitted = m_image->imageSize().scaled(area, Qt::KeepAspectRatio);
    }
    m_image->setFixedSize(fitted * m_zoom);
}

bool ImagePreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewer->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        setZoom(m_zoom * (wheel->angleDelta().y() > 0 ? 1.25 : 0.8));
        return true;
    }
    if (watched == m_image) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Global positions are used because scrolling moves the image under the pointer, which
            // would shift local ones.
            m_dragFrom = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            return true;
        case QEvent::MouseMove: {
            const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            const QPoint moved = now - m_dragFrom;
            // Each move counts from the last one: 10 pixels to the right lowers the scroll bar's
            // value by 10, so the picture follows the pointer.
            m_dragFrom = now;
            m_viewer->horizontalScrollBar()->setValue(m_viewer->horizontalScrollBar()->value() - moved.x());
            m_viewer->verticalScrollBar()->setValue(m_viewer->verticalScrollBar()->value() - moved.y());
            return true;
        }
        default:
            break;
        }
    }
    return Overlay::eventFilter(watched, event);
}

void ImagePreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        setZoom(m_zoom * 1.25);
        return;
    case Qt::Key_Minus:
        setZoom(m_zoom * 0.8);
        return;
    case Qt::Key_0:
        setZoom(1.0);
        return;
    default:
        Overlay::keyPressEvent(event);
    }
}
