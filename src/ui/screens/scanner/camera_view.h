// The camera picture covering the whole view, with the scanner's overlay; when there is no picture and the
// camera cannot be used, the message that says so instead.
#pragma once

#include <QImage>
#include <QWidget>

class QVideoSink;
class TextLabel;
class VideoFramePresenter;

class CameraView : public QWidget
{
    Q_OBJECT

public:
    explicit CameraView(QWidget* parent = nullptr);

    // The sink whose frames the view shows.
    QVideoSink* videoSink() const { return m_sink; }
    void setCameraUsable(bool usable);
    bool showsCameraMessage() const;
    static QString cameraMessage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture(const QImage& picture);
    void updateMessage();

    QVideoSink* m_sink;
    VideoFramePresenter* m_presenter;
    TextLabel* m_message;
    QImage m_picture;
    bool m_cameraUsable = false;
};
