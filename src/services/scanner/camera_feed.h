// The camera that feeds a video sink: which cameras there are, the one in use, start and stop, its torch,
// and whether it can be used at all.
#pragma once

#include <QCameraDevice>
#include <QList>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>

#include <memory>

class QCamera;
class QVideoSink;

class CameraFeed : public QObject
{
    Q_OBJECT

public:
    // Feeds the sink from the system's default camera, when there is one.
    explicit CameraFeed(QVideoSink* sink, QObject* parent = nullptr);
    ~CameraFeed() override;

    QList<QCameraDevice> cameras() const;
    QCameraDevice current() const;
    // Uses the camera from now on, running when the feed ran.
    void select(const QCameraDevice& device);

    void start();
    void stop();
    bool isActive() const;
    // False when there is no camera, or the one in use failed to start.
    bool isUsable() const { return m_usable; }

    bool hasTorch() const;
    bool isTorchOn() const;
    void setTorch(bool on);

Q_SIGNALS:
    void usableChanged(bool usable);
    void camerasChanged();
    // The camera in use changed, and with it whether there is a torch.
    void currentChanged();
    void torchChanged(bool on);

private:
    void useDevice(const QCameraDevice& device);
    void setUsable(bool usable);

    QMediaDevices m_devices;
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
    bool m_usable = false;
    bool m_wanted = false;
};
