// A list of 10,000 cards: first frame, scrolling, re-layout after a resize, and memory.
#include "bench_support.h"
#include "kit/card_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

using namespace Bench;

namespace {

// Fills a list view with generated cards and times its first frame, 600 scroll steps and four
// window resizes, then reads the memory it takes. To separate the list's share of a resize from
// the window's, main starts its own program again with --bare-resize; that process runs the same
// resizes on an empty window and prints the times, which the parent subtracts width by width. The
// memory baseline is read before the model is built, so both model and view count in the result.
std::unique_ptr<QStandardItemModel> notificationModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int i = 0; i < rows; ++i) {
        auto* item = new QStandardItem(QStringLiteral("Pengajuan PIT #%1 disetujui").arg(i));
        item->setData(QStringLiteral("Pengajuan Anda sebesar Rp 1.500.000 telah disetujui oleh Area Manager."),
                      CardRoles::Subtitle);
        item->setData(QStringLiteral("05 Mar 2025, 14:07"), CardRoles::Caption);
        // Rows 0, 3, 6 and so on are waiting and the rest approved; the colour below uses the same
        // test, so text and colour agree. With the unread mark on every fourth row the mixture
        // repeats after 12 rows.
        item->setData(i % 3 ? QStringLiteral("DISETUJUI") : QStringLiteral("MENUNGGU"), CardRoles::BadgeText);
        item->setData(QColor(i % 3 ? 0xFF16A34A : 0xFFF59E0B), CardRoles::BadgeColor);
        item->setData(int(Icon::wallet), CardRoles::IconName);
        item->setData(QColor(0xFF2563EB), CardRoles::IconColor);
        item->setData(i % 4 == 0, CardRoles::Unread);
        model->appendRow(item);
    }
    return model;
}

// Each width differs from the one before it, and the first from the starting 1280, so every step
// is a real resize.
const QList<int> resizeWidths{900, 1280, 700, 1600};

// Each resize of the window and what follows it: the resize, the view's delayed item layout and the paint.
QList<double> resizeTimes(QWidget& window)
{
    QList<double> times;
    QElapsedTimer timer;
    for (const int width : resizeWidths) {
        timer.restart();
        window.resize(width, 720);
        QCoreApplication::processEvents();
        // The second pass takes up what the first one scheduled, so the delayed layout falls
        // inside the time.
        QCoreApplication::processEvents();
        times.append(milliseconds(timer));
    }
    return times;
}

// The same resizes of an empty window, in a fresh process.
QList<double> bareResizeTimes(const QString& program)
{
    QProcess bare;
    bare.start(program, {QStringLiteral("--bare-resize")});
    QList<double> times;
    // Also false when the program cannot be started. The list is then empty, and main notices that
    // its size does not match.
    if (!bare.waitForFinished(30000)) {
        return times;
    }
    // The child prints a space after every number. Without trimmed() the split would yield a
    // fifth, empty value and the sizes would no longer match.
    for (const QByteArray& value : bare.readAllStandardOutput().trimmed().split(' ')) {
        times.append(value.toDouble());
    }
    return times;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (QCoreApplication::arguments().contains(QStringLiteral("--bare-resize"))) {
        QWidget window;
        // The same starting size as the parent's window, so the pairs of times compare like with
        // like.
        window.resize(1280, 720);
        window.show();
        QCoreApplication::processEvents();
        for (const double time : resizeTimes(window)) {
            std::printf("%.3f ", time);
        }
        return 0;
    }
    std::printf("bench_card_list: 10,000 cards in a list view with a painted delegate\n");

    QWidget window;
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new CardListView(&window);
    layout->addWidget(view);
    window.show();
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    const double emptyMegabytes = residentMegabytes();

    // The data is in memory before the clock starts.
    std::unique_ptr<QStandardItemModel> model = notificationModel(10000);
    const double dataMegabytes = residentMegabytes();

    QElapsedTimer timer;
    timer.start();
    view->setModel(model.get());
    // Setting a model leaves the layout for later; asking for it here puts it inside the measured
    // time.
    view->doItemsLayout();
    view->viewport()->repaint();
    report("first frame", milliseconds(timer), "ms", 100);

    QList<double> steps;
    QScrollBar* bar = view->verticalScrollBar();
    for (int i = 0; i < 600; ++i) {
        timer.restart();
        // As a wheel step does: the view scrolls what it has drawn and paints what came into sight.
        bar->setValue(bar->value() + 120);
        QCoreApplication::processEvents();
        steps.append(milliseconds(timer));
    }
    std::sort(steps.begin(), steps.end());
    // With 600 sorted steps the index is 570, which leaves 29 slower ones above it.
    report("scroll step, 95th percentile", steps[qsizetype(steps.size() * 0.95)], "ms", 4);
    report("scroll step, worst", steps.last(), "ms", 16);

    const QList<double> withList = resizeTimes(window);
    const QList<double> bare = bareResizeTimes(QCoreApplication::applicationFilePath());
    // The loop below reads both lists by one index, so they must be equally long.
    if (bare.size() != withList.size()) {
        std::fprintf(stderr, "the bare window's resizes could not be measured\n");
        return 1;
    }
    double worstWindow = 0;
    double worstBare = 0;
    double worstList = 0;
    for (qsizetype i = 0; i < withList.size(); ++i) {
        worstWindow = std::max(worstWindow, withList[i]);
        worstBare = std::max(worstBare, bare[i]);
        // The largest difference of a pair, not the difference of the two worst. With 20 and 30 ms
        // against 5 and 28 ms for the bare window this gives 15, where the worst values alone
        // would give 2.
        worstList = std::max(worstList, withList[i] - bare[i]);
    }
    std::printf("  window resize with the list, worst                   %10.2f ms\n", worstWindow);
    std::printf("  the same resize of a bare window, worst              %10.2f ms\n", worstBare);
    report("re-layout after a window resize, worst", worstList, "ms", 16);
    report("resident memory over an empty page", residentMegabytes() - emptyMegabytes, "MB", 40);
    std::printf("  (of which the 10,000 items of the model itself: %.1f MB)\n", dataMegabytes - emptyMegabytes);
    return 0;
}
