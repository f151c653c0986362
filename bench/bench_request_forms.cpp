// The PIT form against the demo hub: what a keystroke in the amount costs, and sending two 10 MB
// documents: the client's memory while they stream and the longest the window could not react.
#include "app/main_window.h"
#include "bench_hub.h"
#include "bench_support.h"
#include "kit/drop_down.h"
#include "kit/file_picker_row.h"
#include "kit/loadable_page.h"
#include "screens/default_shell_pages.h"
#include "screens/forms/pit_request_form_screen.h"
#include "timed_application.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Bench;

namespace {

// Types into the amount field of a request form, fills in the rest, attaches two generated files
// and submits them to a hub started for the run. The hub must be running and signed in before the
// form is made, and the form's page has to settle before typing starts. The memory baseline is
// taken only after both files are chosen, so the reported growth belongs to the sending.
constexpr qint64 documentSize = 10 * 1024 * 1024;

// Writes the file as ten blocks of 1 MiB, so its full content is never in memory at once. Returns
// an empty path if the file cannot be opened. The folder deletes its files when it is destroyed,
// so it has to outlive the upload.
QString writeDocument(const QTemporaryDir& folder, const QString& name, const QByteArray& head)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    QByteArray block(1024 * 1024, 'x');
    block.replace(0, head.size(), head);
    for (qint64 written = 0; written < documentSize; written += block.size()) {
        file.write(block);
        // Overwrites the head after the first block, so the file signature appears only at the
        // start.
        block.fill('y');
    }
    return file.fileName();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    std::printf("bench_request_forms: the PIT form with two 10 MB documents, against sarvento_hub\n");

    BenchHub hub;
    QTemporaryDir folder;
    if (!hub.start() || !folder.isValid()) {
        return 1;
    }
    hub.signIn(QStringLiteral("staff@sarvento.co.id"));

    auto* form = new PitRequestFormScreen;
    MainWindow window(form, DefaultShellPages::factory());
    window.resize(1100, 800);
    window.show();
    QSignalSpy loaded(form->page(), &LoadablePage::settled);
    loaded.wait(15000);

    QList<double> keystrokes;
    QElapsedTimer timer;
    // The first round polishes the document section the first time it shows; it is not counted.
    for (int round = 0; round < 21; ++round) {
        form->amount()->clear();
        // Eight digits in each of 20 counted rounds give 160 samples. Clearing the field happens
        // before the clock starts. The byte array matters: looping over a bare string literal
        // would also type its closing zero byte.
        for (const char digit : QByteArrayLiteral("12500000")) {
            timer.restart();
            // The digit's distance from '0' picks the key: '5' - '0' is 5, which gives Qt::Key_5.
            QTest::keyClick(form->amount(), Qt::Key(Qt::Key_0 + (digit - '0')));
            if (round > 0) {
                keystrokes.append(milliseconds(timer));
            }
        }
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    report("amount keystroke with fee and instalment, median", keystrokes[keystrokes.size() / 2], "ms", 1);
    report("amount keystroke with fee and instalment, worst", keystrokes.last(), "ms", 1);

    QTest::keyClicks(form->bankName(), QStringLiteral("BCA"));
    QTest::keyClicks(form->accountNumber(), QStringLiteral("1234567890"));
    QTest::keyClicks(form->reason(), QStringLiteral("Renovasi rumah"));
    QTest::keyClicks(form->guarantee(), QStringLiteral("Sertifikat rumah"));
    form->ownershipDocument()->choosePath(writeDocument(folder, QStringLiteral("sertifikat.pdf"), "%PDF-1.4\n"));
    form->guaranteePhoto()->choosePath(
        writeDocument(folder, QStringLiteral("rumah.png"), QByteArray("\x89PNG\r\n\x1a\n", 8)));
    // Handles events the two choices have posted before the memory baseline is read.
    QCoreApplication::processEvents();

    const double before = residentMegabytes();
    // Starting from the baseline keeps the growth at zero or above, even if every sample is lower.
    double highest = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&highest] { highest = std::max(highest, residentMegabytes()); });
    // The timer fires on the UI thread, so memory is sampled between tasks, at most every 5 ms.
    sampler.start(5);
    bool closed = false;
    QObject::connect(form, &Screen::finished, [&closed] { closed = true; });
    form->submit();
    // Waits for the screen to finish or for submitting to stop, so a failed send ends the wait
    // before the two-minute limit. The closed flag then tells the two apart.
    const double longest = app.longestTaskUntil([&] { return closed || !form->isSubmitting(); }, 120000);
    sampler.stop();
    std::printf("  (sent: %s)\n", closed ? "yes" : "no");
    report("upload of 2 x 10 MB: client memory growth", highest - before, "MB", 5);
    report("upload of 2 x 10 MB: longest UI-thread task", longest, "ms", 16);
    return 0;
}
