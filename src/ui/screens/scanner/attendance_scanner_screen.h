// The attendance scanner that the academy and the meetings share: it reads a QR code from the camera, the
// screens, a picture file or the clipboard, sends its text to the hub and closes with the check-in result.
#pragma once

#include "app/data_changes.h"
#include "check_in_result.h"
#include "kit/screen.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Button;
class CameraFeed;
class CameraView;
class QAction;
class QComboBox;
class QMimeData;
class QrFrameReader;
class QVideoSink;
class ScreenCapture;
class TextLabel;

class AttendanceScannerScreen : public Screen
{
    Q_OBJECT

public:
    struct Texts
    {
        QString title;   // the title bar
        QString heading; // the top box
        QString hint;    // below the heading
    };
    // What "Scan Ulang" does besides clearing the error.
    enum class Retry
    {
        clearsError,
        restartsCamera,
    };
    using CheckIn = std::function<QCoro::Task<CheckInResult>(QString)>;

    // A check-in changes the given families of the hub's data, besides the notifications it makes.
    AttendanceScannerScreen(const Texts& texts, CheckIn checkIn, Retry retry, DataChanges::Families changes = {},
                            QWidget* parent = nullptr);
    ~AttendanceScannerScreen() override;

    // The result a scanner hands its opener: the check-in, or nothing when the user went back.
    static std::optional<CheckInResult> resultOf(const QVariant& result);

    // The sink the camera feeds; every frame it shows is looked at.
    QVideoSink* videoSink() const;
    // One detection: the texts of the codes seen, in order. The first that is not blank is sent, unless a
    // check-in runs.
    void handleCapture(const QStringList& codes);
    // The pictures: the first code found is handed to handleCapture; a picture without one says so.
    void readScreens();
    void readFile(const QString& path);
    void readPasted(const QMimeData* data);
    void readClipboard();
    void setScreenCapture(std::unique_ptr<ScreenCapture> capture);

    bool isProcessing() const { return m_processing; }
    const QString& errorText() const { return m_error; }
    CameraFeed* camera() const { return m_camera; }
    CameraView* cameraView() const { return m_view; }
    QrFrameReader* frameReader() const { return m_reader; }

    static QString noCodeText();

Q_SIGNALS:
    // The check-in request with this text leaves for the hub.
    void checkInSent(const QString& value);
    // A picture was read, with or without a code.
    void pictureRead();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closing() override;

private:
    QCoro::Task<> checkIn(QString value);
    QCoro::Task<> readPictures(QCoro::Task<QStringList> reading);
    QCoro::Task<> captureScreens();
    bool canReadPicture() const;
    void chooseFile();
    void retry();
    void setError(const QString& text);
    void setProcessing(bool processing);
    void resumeScanning();
    void updateSources();
    void updateCameras();
    void updateTorch();

    CheckIn m_checkIn;
    Retry m_retry;
    DataChanges::Families m_changes;
    CameraView* m_view;
    CameraFeed* m_camera;
    QrFrameReader* m_reader;
    std::unique_ptr<ScreenCapture> m_screenCapture;
    QAction* m_torch = nullptr;
    QWidget* m_errorBox;
    TextLabel* m_errorLabel;
    QWidget* m_processingPill;
    QComboBox* m_cameraChoice;
    QList<Button*> m_sources;
    QString m_error;
    bool m_processing = false;
    bool m_readingPicture = false;
};
