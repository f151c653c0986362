/*
 * Connects one camera at a time to the sink through a capture session. Every change of camera,
 * whether at construction, by select() or because devices came or went, goes through useDevice(),
 * which replaces the QCamera and reports whether it is usable. The wish to run is kept apart from
 * the camera, so it survives a change of device and even a time without any.
 */
#include "scanner/camera_feed.h"

#include <QCamera>
#include <QVideoSink>

CameraFeed::CameraFeed(QVideoSink* sink, QObject* parent)
    : QObject(parent)
{
    m_session.setVideoSink(sink);
    connect(&m_devices, &QMediaDevices::videoInputsChanged, this, [this] {
        Q_EMIT camerasChanged();
        // A camera that is still present stays in use when others come or go; the default is taken
        // only when there is none or it has vanished.
        if (!m_camera || !cameras().contains(current())) {
            useDevice(QMediaDevices::defaultVideoInput());
        }
    });
    // Signals emitted in here reach nobody yet, so the owner has to read the initial state itself.
    useDevice(QMediaDevices::defaultVideoInput());
}

CameraFeed::~CameraFeed()
{
    // The session is detached while the camera still exists.
    m_session.setCamera(nullptr);
}

QList<QCameraDevice> CameraFeed::cameras() const
{
    return QMediaDevices::videoInputs();
}

QCameraDevice CameraFeed::current() const
{
    return m_camera ? m_camera->cameraDevice() : QCameraDevice();
}

void CameraFeed::select(const QCameraDevice& device)
{
    if (device != current()) {
        useDevice(device);
    }
}

void CameraFeed::useDevice(const QCameraDevice& device)
{
    // The session must let go of the old camera before it is destroyed.
    m_session.setCamera(nullptr);
    m_camera.reset();
    if (device.isNull()) {
        setUsable(false);
        Q_EMIT currentChanged();
        return;
    }
    m_camera = std::make_unique<QCamera>(device);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error) {
        if (error != QCamera::NoError) {
            // After an error the feed stays unusable until useDevice() sets up a camera again;
            // start() alone does not change that.
            setUsable(false);
        }
    });
    connect(m_camera.get(), &QCamera::torchModeChanged, this,
            [this] { Q_EMIT torchChanged(m_camera && m_camera->torchMode() == QCamera::TorchOn); });
    m_session.setCamera(m_camera.get());
    setUsable(m_camera->error() == QCamera::NoError);
    Q_EMIT currentChanged();
    // Continues a running feed on the new camera, and starts the first one plugged in after a
    // start() that found none.
    if (m_wanted) {
        m_camera->start();
    }
}

void CameraFeed::start()
{
    m_wanted = true;
    if (m_camera) {
        m_camera->start();
    }
}

void CameraFeed::stop()
{
    m_wanted = false;
    if (m_camera) {
        m_camera->stop();
    }
}

bool CameraFeed::isActive() const
{
    return m_camera && m_camera->isActive();
}

// Also false after a camera error, which makes setTorch() do nothing then.
bool CameraFeed::hasTorch() const
{
    return m_usable && m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool CameraFeed::isTorchOn() const
{
    return m_camera && m_camera->torchMode() == QCamera::TorchOn;
}

void CameraFeed::setTorch(bool on)
{
    if (hasTorch()) {
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    }
}

void CameraFeed::setUsable(bool usable)
{
    // Signals only real changes, so repeated errors are reported once.
    if (usable != m_usable) {
        m_usable = usable;
        Q_EMIT usableChanged(usable);
    }
}
