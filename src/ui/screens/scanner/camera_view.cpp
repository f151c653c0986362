#include "screens/scanner/camera_view.h"

#include "kit/text_label.h"
#include "scanner/frame_worker.h"
#include "scanner/video_frame_presenter.h"
#include "screens/scanner/scanner_overlay_painter.h"

#include <QPainter>
#include <QPaintEvent>
#include <QVBoxLayout>
#include <QVideoSink>

CameraView::CameraView(QWidget* parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
    , m_presenter(new VideoFramePresenter(this))
    , m_message(new TextLabel(cameraMessage(), "onPhoto", this))
{
    setObjectName(QStringLiteral("cameraView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_message->setObjectName(QStringLiteral("cameraMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setContentsMargins(32, 0, 32, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_message);
    m_presenter->setDecoration(&ScannerOverlayPainter::paint);
    FrameWorker::feed(m_sink, m_presenter);
    connect(m_presenter, &VideoFramePresenter::pictureReady, this, &CameraView::showPicture);
    updateMessage();
}

QString CameraView::cameraMessage()
{
    return QStringLiteral("Kamera tidak dapat digunakan. Pastikan izin kamera sudah diberikan.");
}

void CameraView::setCameraUsable(bool usable)
{
    m_cameraUsable = usable;
    if (!usable) {
        // Without this the last frame would stay on show and, being a picture, also keep the
        // message hidden.
        m_picture = QImage();
        update();
    }
    updateMessage();
}

bool CameraView::showsCameraMessage() const
{
    // isVisibleTo asks whether the label would show if the view did, so the answer holds even
    // before the view is on screen.
    return m_message->isVisibleTo(this);
}

void CameraView::showPicture(const QImage& picture)
{
    m_picture = picture;
    updateMessage();
    update();
}

void CameraView::updateMessage()
{
    m_message->setVisible(!m_cameraUsable && m_picture.isNull());
}

void CameraView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pixel ratio goes along so that pictures are sharp on dense screens: 400 by 300 at ratio
    // 2 means 800 by 600 pixels.
    m_presenter->setTargetSize(size(), devicePixelRatio());
}

void CameraView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect body = rect();
    // A picture comes with the overlay already drawn on it.
    if (m_picture.isNull() || m_picture.deviceIndependentSize() != QSizeF(body.size())) {
        // Covers the time before the first picture and the moment after a resize, when the stored
        // picture still has the old size. A 400 by 300 picture in a 500 by 300 view is not drawn;
        // black with a fresh overlay stands in until a fitting one arrives.
        painter.fillRect(event->rect(), Qt::black);
        ScannerOverlayPainter::paint(painter, body);
    } else {
        painter.drawImage(QPointF(), m_picture);
    }
}
