#include "screens/scanner/attendance_scanner_screen.h"

#include "api_exception.h"
#include "async_task.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/screen_guard.h"
#include "kit/shortcut_registry.h"
#include "kit/spacing.h"
#include "kit/spinner.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "palette.h"
#include "scanner/camera_feed.h"
#include "scanner/frame_worker.h"
#include "scanner/qr_decoder.h"
#include "scanner/qr_frame_reader.h"
#include "scanner/screen_capture.h"
#include "screens/scanner/camera_view.h"
#include "screens/scanner/check_in_result_dialog.h"
#include "screens/scanner/scanner_panel.h"
#include "screens/scanner/window_aside.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The same colour at another opacity, from 0 for invisible to 1 for solid; the 0.68 of darkBox
// lets about a third of the camera picture through.
QColor shade(const QColor& colour, qreal opacity)
{
    QColor shaded = colour;
    shaded.setAlphaF(opacity);
    return shaded;
}

const QColor darkBox = shade(Qt::black, 0.68);

// The picture files a scanner reads, by their ending.
bool isPictureFile(const QString& path)
{
    // Lower-casing first makes the test ignore case, so "QR.PNG" passes as well as "qr.png".
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".png")) || lower.endsWith(QLatin1String(".jpg")) ||
           lower.endsWith(QLatin1String(".jpeg"));
}

// The path of the first local picture, or an empty string when the data is null, has no URLs or
// lists no such file. With notes.txt, a.JPG and b.png the result is the path of a.JPG; web
// addresses are passed over.
QString firstPictureFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && isPictureFile(url.toLocalFile())) {
            return url.toLocalFile();
        }
    }
    return {};
}

} // namespace

AttendanceScannerScreen::AttendanceScannerScreen(const Texts& texts, CheckIn checkIn, Retry retry,
                                                 DataChanges::Families changes, QWidget* parent)
    : Screen(texts.title, parent)
    , m_checkIn(std::move(checkIn))
    , m_retry(retry)
    , m_changes(changes)
    , m_view(new CameraView(this))
    , m_camera(new CameraFeed(m_view->videoSink(), this))
    , m_reader(new QrFrameReader(this))
    , m_screenCapture(ScreenCapture::forThisSession())
{
    setObjectName(QStringLiteral("attendanceScannerScreen"));
    setAcceptDrops(true);

    auto* chrome = new QWidget(this);
    auto* column = new QVBoxLayout(chrome);
    column->setContentsMargins(Spacing::section, Spacing::section, Spacing::section, Spacing::section);
    column->setSpacing(Spacing::item);

    auto* top = new ScannerPanel(darkBox, 16, chrome);
    top->setObjectName(QStringLiteral("scannerHeadingBox"));
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(Spacing::section, Spacing::item, Spacing::section, Spacing::item);
    topColumn->setSpacing(Spacing::hair);
    auto* heading = new TextLabel(texts.heading, "onPhoto", top);
    heading->setObjectName(QStringLiteral("scannerHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* hint = new TextLabel(texts.hint, "onPhoto", top);
    hint->setObjectName(QStringLiteral("scannerHint"));
    topColumn->addWidget(heading);
    topColumn->addWidget(hint);
    column->addWidget(top);
    column->addStretch(1);

    m_errorBox = new ScannerPanel(shade(ToneColors::color(Tone::danger), 0.94), 14, chrome);
    m_errorBox->setObjectName(QStringLiteral("scannerErrorBox"));
    auto* errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(Spacing::section, Spacing::item, Spacing::item, Spacing::item);
    errorRow->setSpacing(Spacing::item);
    m_errorLabel = new TextLabel(QString(), "onPhoto", m_errorBox);
    m_errorLabel->setObjectName(QStringLiteral("scannerErrorText"));
    auto* again = new Button(QStringLiteral("Scan Ulang"), Button::Variant::OnBrand, m_errorBox);
    again->setObjectName(QStringLiteral("scanAgainButton"));
    connect(again, &QPushButton::clicked, this, &AttendanceScannerScreen::retry);
    errorRow->addWidget(m_errorLabel, 1);
    errorRow->addWidget(again, 0, Qt::AlignVCenter);
    m_errorBox->hide();
    column->addWidget(m_errorBox);

    m_processingPill = new ScannerPanel(darkBox, 18, chrome);
    m_processingPill->setObjectName(QStringLiteral("scannerProcessingPill"));
    auto* pillRow = new QHBoxLayout(m_processingPill);
    pillRow->setContentsMargins(Spacing::section, Spacing::tight, Spacing::section, Spacing::tight);
    pillRow->setSpacing(Spacing::tight);
    auto* spinner = new Spinner(16, m_processingPill);
    spinner->setColor(Qt::white);
    pillRow->addWidget(spinner);
    pillRow->addWidget(new TextLabel(QStringLiteral("Memproses absensi..."), "onPhoto", m_processingPill));
    m_processingPill->hide();
    column->addWidget(m_processingPill, 0, Qt::AlignHCenter);

    // The other sources sit below the camera picture rather than over it, so that they are not painted anew
    // with every frame.
    auto* sources = new QWidget(this);
    sources->setObjectName(QStringLiteral("scannerSources"));
    auto* sourceRow = new QHBoxLayout(sources);
    sourceRow->setContentsMargins(Spacing::section, Spacing::tight, Spacing::section, Spacing::tight);
    sourceRow->setSpacing(Spacing::tight);
    const auto addSource = [&](const QString& text, const char* name, auto slot) {
        auto* button = new Button(text, Button::Variant::Secondary, sources);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        sourceRow->addWidget(button);
        m_sources.append(button);
    };
    addSource(QStringLiteral("Ambil dari Layar"), "readScreensButton", &AttendanceScannerScreen::readScreens);
    addSource(QStringLiteral("Pilih Gambar"), "chooseFileButton", &AttendanceScannerScreen::chooseFile);
    addSource(QStringLiteral("Tempel Gambar"), "pasteButton", &AttendanceScannerScreen::readClipboard);
    sourceRow->addStretch(1);
    m_cameraChoice = new QComboBox(sources);
    m_cameraChoice->setObjectName(QStringLiteral("cameraChoice"));
    m_cameraChoice->setAccessibleName(QStringLiteral("Kamera"));
    m_cameraChoice->setToolTip(QStringLiteral("Kamera"));
    sourceRow->addWidget(m_cameraChoice);

    auto* layers = new QGridLayout(this);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addWidget(m_view, 0, 0);
    layers->addWidget(chrome, 0, 0);
    layers->addWidget(sources, 1, 0);
    layers->setRowStretch(0, 1);

    auto* paste = ShortcutRegistry::make(ShortcutRegistry::Id::pasteAttendanceCode, this);
    connect(paste, &QShortcut::activated, this, &AttendanceScannerScreen::readClipboard);

    FrameWorker::feed(m_view->videoSink(), m_reader);
    connect(m_reader, &QrFrameReader::detected, this, &AttendanceScannerScreen::handleCapture);
    connect(m_camera, &CameraFeed::usableChanged, m_view, &CameraView::setCameraUsable);
    connect(m_camera, &CameraFeed::camerasChanged, this, &AttendanceScannerScreen::updateCameras);
    connect(m_camera, &CameraFeed::currentChanged, this, [this] {
        updateCameras();
        updateTorch();
    });
    connect(m_cameraChoice, &QComboBox::activated, this, [this](int index) {
        const QList<QCameraDevice> cameras = m_camera->cameras();
        if (index >= 0 && index < cameras.size()) {
            m_camera->select(cameras[index]);
        }
    });
    m_view->setCameraUsable(m_camera->isUsable());
    updateCameras();
    updateTorch();
    m_camera->start();
}

AttendanceScannerScreen::~AttendanceScannerScreen()
{
    // The camera stops and the reader lets go of its frames while the view and its sink still exist.
    finish();
}

void AttendanceScannerScreen::closing()
{
    m_reader->setPaused(true);
    m_camera->stop();
}

// Unpacks what checkIn passed to finish. A variant without a CheckInResult, such as an invalid
// one, gives nullopt.
std::optional<CheckInResult> AttendanceScannerScreen::resultOf(const QVariant& result)
{
    if (!result.canConvert<CheckInResult>()) {
        return std::nullopt;
    }
    return result.value<CheckInResult>();
}

QString AttendanceScannerScreen::noCodeText()
{
    return QStringLiteral("QR Code tidak ditemukan pada gambar.");
}

QVideoSink* AttendanceScannerScreen::videoSink() const
{
    return m_view->videoSink();
}

void AttendanceScannerScreen::setScreenCapture(std::unique_ptr<ScreenCapture> capture)
{
    m_screenCapture = std::move(capture);
}

// Both the camera and the pictures end up here. Codes that arrive during a check-in are dropped,
// not queued. For example, "  ", " A1 " and "B2" send "A1": the text is trimmed and the rest is
// ignored. The task runs at once up to its first wait, so m_processing is already set when this
// returns and a second detection cannot start another check-in.
void AttendanceScannerScreen::handleCapture(const QStringList& codes)
{
    if (m_processing) {
        return;
    }
    for (const QString& code : codes) {
        if (const QString text = code.trimmed(); !text.isEmpty()) {
            AsyncTask::start(checkIn(text));
            return;
        }
    }
}

QCoro::Task<> AttendanceScannerScreen::checkIn(QString value)
{
    ScreenGuard guard(this);
    setProcessing(true);
    setError(QString());
    m_reader->setPaused(true);
    m_camera->stop();
    Q_EMIT checkInSent(value);
    std::optional<CheckInResult> result;
    QString failure;
    try {
        result = co_await m_checkIn(value);
    } catch (const std::exception& error) {
        failure = displayText(error);
    }
    if (!guard) {
        co_return;
    }
    if (!result) {
        setProcessing(false);
        setError(failure);
        resumeScanning();
        co_return;
    }
    // The answer is in: nothing spins behind the dialog that tells it.
    m_processingPill->hide();
    DataChanges::announce(m_changes | DataChanges::Family::Notifications, this);
    co_await (new CheckInResultDialog(this, *result))->exec();
    if (guard) {
        finish(QVariant::fromValue(*result));
    }
}

void AttendanceScannerScreen::resumeScanning()
{
    m_reader->setPaused(false);
    m_camera->start();
}

void AttendanceScannerScreen::retry()
{
    setError(QString());
    // checkIn has already resumed scanning after a failure, so clearsError has nothing more to do;
    // restartsCamera asks the reader and the camera to start once more.
    if (m_retry == Retry::restartsCamera) {
        resumeScanning();
    }
}

// An empty text both clears the error and hides its box.
void AttendanceScannerScreen::setError(const QString& text)
{
    m_error = text;
    m_errorLabel->setText(text);
    m_errorBox->setVisible(!text.isEmpty());
}

void AttendanceScannerScreen::setProcessing(bool processing)
{
    m_processing = processing;
    m_processingPill->setVisible(processing);
    updateSources();
}

// Has to be called after each change of m_processing or m_readingPicture, as the buttons do not
// follow the flags by themselves.
void AttendanceScannerScreen::updateSources()
{
    for (Button* button : std::as_const(m_sources)) {
        button->setEnabled(canReadPicture());
    }
}

// Rebuilds the choice from the camera list. When the current camera is not in it, indexOf gives
// -1, which leaves the box without a selection. With a single camera there is nothing to choose
// and the box is hidden.
void AttendanceScannerScreen::updateCameras()
{
    const QList<QCameraDevice> cameras = m_camera->cameras();
    m_cameraChoice->clear();
    for (const QCameraDevice& device : cameras) {
        m_cameraChoice->addItem(device.description());
    }
    m_cameraChoice->setCurrentIndex(int(cameras.indexOf(m_camera->current())));
    m_cameraChoice->setVisible(cameras.size() > 1);
}

void AttendanceScannerScreen::updateTorch()
{
    // The action is created once, when a camera with a torch first appears. Afterwards it stays in
    // the title bar and is merely disabled for cameras without one.
    if (!m_torch && m_camera->hasTorch()) {
        m_torch = new QAction(IconFont::icon(Icon::flashlight, Tone::info), QStringLiteral("Flash"), this);
        m_torch->setObjectName(QStringLiteral("torchAction"));
        m_torch->setCheckable(true);
        connect(m_torch, &QAction::toggled, m_camera, &CameraFeed::setTorch);
        // The two connections do not chase each other: setChecked with the value already set emits
        // no toggled.
        connect(m_camera, &CameraFeed::torchChanged, m_torch, &QAction::setChecked);
        addTitleAction(m_torch);
    }
    if (m_torch) {
        m_torch->setEnabled(m_camera->hasTorch());
    }
}

void AttendanceScannerScreen::readScreens()
{
    AsyncTask::start(captureScreens());
}

QCoro::Task<> AttendanceScannerScreen::captureScreens()
{
    if (!canReadPicture() || !m_screenCapture) {
        co_return;
    }
    ScreenGuard guard(this);
    // A grab of the screens would see this window over the code: it steps aside while they are taken,
    // and comes back with the keyboard where it is now.
    WindowAside aside(this);
    m_readingPicture = true;
    updateSources();
    if (m_screenCapture->seesOwnWindows()) {
        auto leaving = aside.leave();
        co_await std::move(leaving);
    }
    ScreenCapture::Shot shot;
    if (guard) {
        auto capturing = m_screenCapture->capture();
        shot = co_await std::move(capturing);
    }
    if (!guard) {
        co_return;
    }
    m_readingPicture = false;
    updateSources();
    aside.comeBack();
    if (!shot.failure.isEmpty()) {
        setError(shot.failure);
        co_return;
    }
    co_await readPictures(QrDecoder::readInBackground(std::move(shot.screens)));
}

void AttendanceScannerScreen::chooseFile()
{
    auto* dialog = new QFileDialog(window(), QStringLiteral("Pilih Gambar"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Gambar (*.png *.jpg *.jpeg)"));
    connect(dialog, &QFileDialog::fileSelected, this, &AttendanceScannerScreen::readFile);
    // open returns at once and the camera keeps running, so a check-in may have begun by the time
    // a file is chosen. That is why readFile checks canReadPicture again.
    dialog->open();
}

void AttendanceScannerScreen::readFile(const QString& path)
{
    if (!canReadPicture()) {
        return;
    }
    AsyncTask::start(readPictures(QrDecoder::readFileInBackground(path)));
}

void AttendanceScannerScreen::readClipboard()
{
    readPasted(QGuiApplication::clipboard()->mimeData());
}

// Serves the clipboard and drops alike. Image data wins over files, and among files the first
// local picture is read. The busy check is needed here too, because the shortcut and drops do not
// go through the disabled buttons.
void AttendanceScannerScreen::readPasted(const QMimeData* data)
{
    if (!canReadPicture()) {
        return;
    }
    if (data && data->hasImage()) {
        AsyncTask::start(readPictures(QrDecoder::readInBackground({qvariant_cast<QImage>(data->imageData())})));
    } else if (const QString path = firstPictureFile(data); !path.isEmpty()) {
        readFile(path);
    } else {
        setError(QStringLiteral("Tidak ada gambar untuk dibaca. Salin gambar QR Code terlebih dahulu."));
    }
}

bool AttendanceScannerScreen::canReadPicture() const
{
    return !m_processing && !m_readingPicture;
}

// Waits for a decoding that the caller has already started and owns the busy flag meanwhile. The
// camera is not paused, so it may start a check-in first; handleCapture then drops the codes found
// here.
QCoro::Task<> AttendanceScannerScreen::readPictures(QCoro::Task<QStringList> reading)
{
    ScreenGuard guard(this);
    m_readingPicture = true;
    updateSources();
    const QStringList codes = co_await std::move(reading);
    if (!guard) {
        co_return;
    }
    m_readingPicture = false;
    updateSources();
    Q_EMIT pictureRead();
    // all_of is true for an empty list, so a picture without codes and one with only blank codes
    // give the same message.
    const bool blank =
        std::all_of(codes.begin(), codes.end(), [](const QString& code) { return code.trimmed().isEmpty(); });
    if (blank) {
        setError(noCodeText());
        co_return;
    }
    handleCapture(codes);
}

void AttendanceScannerScreen::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts just what readPasted can use, an image or a local picture file, so other drags are
    // refused on entry.
    if (event->mimeData()->hasImage() || !firstPictureFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void AttendanceScannerScreen::dropEvent(QDropEvent* event)
{
    readPasted(event->mimeData());
    event->acceptProposedAction();
}
