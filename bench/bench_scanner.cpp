// The attendance scanner's figures: decoding on the worker, the UI thread's share of a 30 frames a second
// feed, memory over the feed, a frame's way to the check-in request, and reading a captured screen.
#include "api_exception.h"
#include "bench_support.h"
#include "qr_pictures.h"
#include "scanner/qr_decoder.h"
#include "scanner/qr_frame_reader.h"
#include "screens/scanner/attendance_scanner_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QVideoSink>

#include <algorithm>
#include <ctime>
#include <optional>

namespace {

// The processor time of the calling thread, in milliseconds: what it spent itself, whatever else runs.
double threadCpuMs()
{
    timespec now{};
    // This clock stands still while the thread sleeps or waits. Two readings can be subtracted
    // only when the same thread took both, which is why the worker takes its own below.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Drawn into the pictures of three of the benchmarks. Where a read is checked, the result must be
// a list of exactly this one string.
const QString code = QStringLiteral("SRVQR1:meeting:12:1767229200:8f14e45fceea167a5a36dedd4bea2543");

void decodingOnTheWorker()
{
    const QVideoFrame frame = QrPictures::frame(QrPictures::scene(QStringList{code}));
    QList<double> times;
    bool allRead = true;
    // The lambda fills times and allRead by reference and without a lock. That holds because
    // wait() ends the thread before this one reads either of them.
    QThread* worker = QThread::create([&] {
        for (int i = 0; i < 200; ++i) {
            const double start = threadCpuMs();
            // The read stands left of && on purpose: with allRead first, one miss would skip the
            // decoding in later rounds and put near-zero times into the figures.
            allRead = QrDecoder::read(frame) == QStringList{code} && allRead;
            times.append(threadCpuMs() - start);
        }
    });
    worker->start();
    worker->wait();
    delete worker;
    std::printf("Decoding a 1280x720 NV12 frame with one code on the worker (thread CPU, 200 frames)%s\n",
                allRead ? "" : " - NOT EVERY FRAME READ");
    Bench::report("median", Bench::percentile(times, 0.5), "ms", 12);
    Bench::report("95th percentile", Bench::percentile(times, 0.95), "ms", 12);
}

QCoro::Task<CheckInResult> refuse(QString)
{
    // The co_return after the throw is never reached, but it makes the function a coroutine. The
    // exception therefore ends up in the task and comes out where the task is awaited, as a failed
    // request's would, not at the call.
    throw ApiException(QStringLiteral("Kode QR tidak valid."));
    co_return CheckInResult();
}

void feedAtThirtyFrames(int seconds)
{
    // Frames with a code whose text is blank: each is read in full and none is sent.
    const QImage picture = QrPictures::scene(QStringList{QStringLiteral("   ")});
    QList<QVideoFrame> frames;
    // Thirty separate frames of one picture, made before the clock runs, so that the feed below
    // measures the scanner and not the drawing.
    for (int i = 0; i < 30; ++i) {
        frames.append(QrPictures::frame(picture));
    }
    AttendanceScannerScreen scanner({QStringLiteral("Scan QR Meeting"), QStringLiteral("Absensi Meeting"),
                                     QStringLiteral("Arahkan kamera ke QR absensi meeting yang ditampilkan admin.")},
                                    &refuse, AttendanceScannerScreen::Retry::restartsCamera);
    scanner.resize(1280, 720);
    scanner.show();
    Bench::idleFor(300);

    QList<double> perFrame;
    double lastCpu = threadCpuMs();
    double startMemory = 0;
    double peakMemory = 0;
    int sent = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    // Whole-number division gives 33 ms, so the feed runs at slightly more than 30 frames a
    // second.
    tick.setInterval(1000 / 30);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = threadCpuMs();
        // Each figure is what the UI thread spent between two ticks: handing over the previous
        // frame and whatever the event loop did for it. The first tick has no frame before it and
        // gives no figure, so 900 ticks give 899.
        if (sent > 0) {
            perFrame.append(now - lastCpu);
        }
        lastCpu = now;
        scanner.videoSink()->setVideoFrame(frames[sent % frames.size()]);
        // The baseline is taken on the thirtieth frame, about 30 x 33 = 990 ms in, when first-use
        // allocations have had time to happen.
        if (++sent == 30) {
            startMemory = Bench::residentMegabytes();
        }
        // Sampled on each tick from the first on, so a peak before the baseline counts too.
        peakMemory = std::max(peakMemory, Bench::residentMegabytes());
    });
    tick.start();
    // The tick fires inside this event loop; without a running loop no frame would be sent.
    Bench::idleFor(seconds * 1000);
    tick.stop();
    const double endMemory = Bench::residentMegabytes();
    std::printf("A %d s feed at 30 frames a second on a 1280x720 scanner (UI thread CPU per frame, %lld frames; "
                "%lld read, %lld dropped by the reader)\n",
                seconds, qlonglong(perFrame.size()), qlonglong(scanner.frameReader()->readFrames()),
                qlonglong(scanner.frameReader()->droppedFrames()));
    Bench::report("median", Bench::percentile(perFrame, 0.5), "ms", 1);
    Bench::report("99th percentile", Bench::percentile(perFrame, 0.99), "ms", 4);
    Bench::report("resident memory growth after the first second", endMemory - startMemory, "MB", 5);
    Bench::report("resident memory peak above the first second", peakMemory - startMemory, "MB", 5);
}

void frameToRequest()
{
    // Has to hold a value before send reads it: the loop below starts it just before it hands a
    // frame to the sink.
    std::optional<QElapsedTimer> shown;
    QList<double> latencies;
    auto send = [&](QString) -> QCoro::Task<CheckInResult> {
        // Taken first in the body, so the figure ends where the request would leave; the refusal
        // that follows is not part of it.
        latencies.append(Bench::milliseconds(*shown));
        throw ApiException(QStringLiteral("Kode QR tidak valid."));
        co_return CheckInResult();
    };
    AttendanceScannerScreen scanner({QStringLiteral("Scan QR Meeting"), QStringLiteral("Absensi Meeting"),
                                     QStringLiteral("Arahkan kamera ke QR absensi meeting yang ditampilkan admin.")},
                                    send, AttendanceScannerScreen::Retry::restartsCamera);
    scanner.resize(1280, 720);
    scanner.show();
    Bench::idleFor(300);
    const QImage picture = QrPictures::scene(QStringList{code});
    for (int i = 0; i < 30; ++i) {
        const QVideoFrame frame = QrPictures::frame(picture);
        // Runs the event loop between rounds, so that the scanner can deal with the refusal of the
        // last request before the next frame comes.
        Bench::idleFor(100);
        const qsizetype before = latencies.size();
        shown.emplace();
        shown->start();
        scanner.videoSink()->setVideoFrame(frame);
        QElapsedTimer wait;
        wait.start();
        // Ends when send has added a figure or after 2 s. A frame that times out adds nothing,
        // which shows as a count below 30 in the printed line.
        while (latencies.size() == before && wait.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
    std::printf("From a frame holding the code to the check-in request leaving (wall time, %lld of 30 frames)\n",
                qlonglong(latencies.size()));
    Bench::report("median", Bench::percentile(latencies, 0.5), "ms", 100);
    // A share of 1.0 picks the last sorted value: with 30 figures the index 30 is cut to 29.
    Bench::report("worst", Bench::percentile(latencies, 1.0), "ms", 100);
}

void screenCaptureAndDecode()
{
    // Offscreen there is no desktop to grab: a 1920x1080 window that shows the code stands in for the screen.
    QLabel screen;
    screen.setPixmap(QPixmap::fromImage(QrPictures::scene(QStringList{code}, QSize(1920, 1080))));
    screen.resize(1920, 1080);
    screen.show();
    Bench::idleFor(200);
    QList<double> wall;
    QList<double> uiCpu;
    bool allRead = true;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        const double cpu = threadCpuMs();
        // Grabbed here because widgets belong to the UI thread, and turned into a QImage because
        // that, unlike a QPixmap, may be used on the worker.
        const QImage grabbed = screen.grab().toImage();
        const double grabCpu = threadCpuMs() - cpu;
        // New in each round, so that a failed read cannot pass with the codes of the round before.
        QStringList codes;
        QThread* worker = QThread::create([&] { codes = QrDecoder::read(grabbed); });
        worker->start();
        worker->wait();
        delete worker;
        wall.append(Bench::milliseconds(clock));
        uiCpu.append(grabCpu);
        allRead = codes == QStringList{code} && allRead;
    }
    std::printf("Grabbing a 1920x1080 window (offscreen stand-in for the screen) and decoding it on a worker%s\n",
                allRead ? "" : " - NOT EVERY GRAB READ");
    Bench::report("median, grab and decode (wall)", Bench::percentile(wall, 0.5), "ms", 150);
    Bench::report("worst, grab and decode (wall)", Bench::percentile(wall, 1.0), "ms", 150);
    Bench::report("median, the grab's UI thread CPU", Bench::percentile(uiCpu, 0.5), "ms", 150);
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to come before the QApplication, which picks its platform plugin as it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // 30 s by the goal; SARVENTO_BENCH_FEED_SECONDS shortens the feed for CI.
    const int seconds = std::max(1, qEnvironmentVariableIntValue("SARVENTO_BENCH_FEED_SECONDS") > 0
                                        ? qEnvironmentVariableIntValue("SARVENTO_BENCH_FEED_SECONDS")
                                        : 30);
    decodingOnTheWorker();
    feedAtThirtyFrames(seconds);
    frameToRequest();
    screenCaptureAndDecode();
    return 0;
}
