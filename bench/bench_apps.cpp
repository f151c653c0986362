// The application catalogue against the demo hub with 300 more applications: the first frame, a
// filter keystroke, and a launch from the click to the address handed to the browser, without the
// time the hub takes to answer.
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "bench_hub.h"
#include "bench_support.h"
#include "desktop_services.h"
#include "kit/button.h"
#include "kit/screen.h"
#include "screens/apps/app_card_model.h"
#include "screens/apps/my_apps_screen.h"
#include "screens/default_shell_pages.h"
#include "screens/web/web_view_screen.h"
#include "timed_application.h"
#include "url_opener.h"

#include <QLineEdit>
#include <QNetworkReply>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace Bench;

namespace {

// Runs the catalogue screen in a main window against a started hub and times three things in turn:
// the first frame, each letter typed into the filter, and two launches chosen by name. The steps
// share one window and one model, so the filter is cleared again before the launches look up their
// rows. A launch goes from a model index through the navigation stack to a web page screen, whose
// button hands an address to the opener; the opener's count tells main that it arrived.
constexpr int extraApps = 300;

// Notes when the address reached it, as the browser would.
class TimingOpener : public UrlOpener
{
public:
    bool open(const QUrl&) override
    {
        handed.restart();
        ++count;
        return true;
    }
    QElapsedTimer handed;
    int count = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    std::printf("bench_apps: the application catalogue with %d more applications, against sarvento_hub\n", extraApps);

    BenchHub hub;
    if (!hub.start({QStringLiteral("--bulk-apps"), QString::number(extraApps)})) {
        return 1;
    }
    hub.signIn(QStringLiteral("staff@sarvento.co.id"));
    QNetworkAccessManager& network = hub.network;
    TimingOpener opener;
    DesktopServices::setUrlOpener(&opener);

    auto* catalogue = new MyAppsScreen;
    MainWindow window(catalogue, DefaultShellPages::factory());
    window.resize(1280, 800);
    window.show();
    report("catalogue: first frame after the reply", settleAndPaint(catalogue->page(), &window, network), "ms", 60);
    std::printf("  (%d cards)\n", catalogue->model()->rowCount());

    QList<double> keystrokes;
    QElapsedTimer timer;
    for (int round = 0; round < 10; ++round) {
        // Clearing the field and the work that follows stay outside the timed part. Ten rounds of
        // the ten characters give 100 samples.
        catalogue->searchField()->clear();
        QCoreApplication::processEvents();
        for (const QChar letter : QStringLiteral("aplikasi 2")) {
            timer.restart();
            QTest::keyClick(catalogue->searchField(), letter.toLatin1());
            // Delivers the pending layout requests of all objects, so the repaint below draws the
            // new arrangement and its cost falls inside the sample.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            window.repaint();
            keystrokes.append(milliseconds(timer));
        }
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    report("catalogue: filter keystroke redrawn, worst", keystrokes.last(), "ms", 16);
    catalogue->searchField()->clear();
    QCoreApplication::processEvents();

    // Both kinds of launch; the hub's own answer is taken out of the figure.
    for (const QString& name : {QStringLiteral("Aplikasi 2"), QStringLiteral("Aplikasi 1")}) {
        NavigationStack* navigation = window.navigation();
        QModelIndex index;
        // Rows are found by their exact display name, so the order of the cards does not matter.
        for (int row = 0; row < catalogue->model()->rowCount(); ++row) {
            if (catalogue->model()->index(row, 0).data().toString() == name) {
                index = catalogue->model()->index(row, 0);
            }
        }
        QElapsedTimer hubAnswer;
        double hubTime = 0;
        // Every finished reply overwrites hubTime, so it ends as the time from the click to the
        // last reply. With a total of 45 ms and the last reply at 38 ms, 7 ms are reported.
        const auto started = QObject::connect(&network, &QNetworkAccessManager::finished, &network,
                                              [&](QNetworkReply*) { hubTime = milliseconds(hubAnswer); });
        hubAnswer.start();
        QElapsedTimer click;
        click.start();
        catalogue->open(index);
        while (!qobject_cast<WebViewScreen*>(navigation->top()) && click.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        auto* page = qobject_cast<WebViewScreen*>(navigation->top());
        if (!page) {
            std::fprintf(stderr, "the launch did not open the web page screen\n");
            return 1;
        }
        // A posted page is launched anew for the press; the address reaches the browser after that answer.
        const int handed = opener.count;
        page->openButton()->click();
        // The count was taken before the click, so an address handed over inside click() ends this
        // wait at once. The 10 seconds run from the launch and are shared with the wait above.
        while (opener.count == handed && click.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        const double total = milliseconds(click);
        QObject::disconnect(started);
        const bool posted = page->opensFreshAddresses();
        report(posted ? "launch (posted page): click to address, without the hub"
                      : "launch (address): click to address, without the hub",
               total - hubTime, "ms", 20);
        navigation->back();
        QCoreApplication::processEvents();
    }
    // Two launches must hand over exactly one address each; a wait that ran out leaves the count
    // short and the run ends with 1.
    return opener.count == 2 ? 0 : 1;
}
