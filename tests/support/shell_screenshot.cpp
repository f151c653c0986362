// Draws the pictures of the shell that the AppStream data shows: the activity tab of a leader with a
// request open beside the list, against the substitute hub, offscreen, in light and in dark.
#include "app/staff_main_shell.h"
#include "kit/app_style.h"
#include "kit/card_list_view.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/theme.h"
#include "screen_harness.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

// Returns false so that a caller can report and leave in one statement.
bool fail(const char* what)
{
    std::fprintf(stderr, "shell_screenshot: %s\n", what);
    return false;
}

// Signs in, opens the first waiting request and saves one picture per theme. Each step needs the
// one before it, so the first failure ends the run, and the harness cleans up on every way out.
bool draw(const QDir& folder)
{
    if (!ScreenHarness::startHub()) {
        return fail("the hub did not start");
    }
    ScreenHarness harness;
    StaffMainShell* shell = harness.signIn(ScreenHarness::Role::Leader);
    if (!shell) {
        return fail("signing in failed");
    }
    // Replaces the 1280 by 720 that open() gave the window, before the tab is laid out.
    harness.window()->resize(1400, 860);
    shell->selectTab(ShellTab::Activity);
    auto* activity = qobject_cast<RequestsScreen*>(shell->page(ShellTab::Activity));
    if (!activity || !ScreenHarness::waitFor(activity->page(), LoadablePage::State::Ready)) {
        return fail("the activity tab did not load");
    }
    CardListView* list = activity->needActionList();
    // The page being ready does not prove that the list has rows, and index(0, 0) below is valid
    // only with at least one.
    if (!QTest::qWaitFor([list] { return list->model()->rowCount() > 0; })) {
        return fail("no request waits for the leader");
    }
    const QModelIndex first = list->model()->index(0, 0);
    // The click goes to the viewport because item views take mouse events there and visualRect()
    // uses its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    auto* detail = qobject_cast<RequestDetailScreen*>(activity->listDetail()->detail());
    if (!detail || !ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready)) {
        return fail("the request did not open");
    }
    for (const auto& [choice, name] : {std::pair{Theme::Choice::light, "sarvento-access-shell.png"},
                                       std::pair{Theme::Choice::dark, "sarvento-access-shell-dark.png"}}) {
        Theme::instance()->setChoice(choice);
        // Gives the event loop time to deliver the style changes before the window is grabbed.
        QTest::qWait(50);
        // The folder is not created here, so saving fails if it does not exist.
        if (!harness.window()->grab().save(folder.filePath(QString::fromLatin1(name)))) {
            return fail("the picture could not be written");
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Checked after QApplication was built, since that removes the options Qt itself understands
    // from argv and lowers argc. The exit code is 2 for wrong usage, 1 for a failed drawing and 0
    // when both pictures are written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_screenshot FOLDER\n");
        return 2;
    }
    AppStyle::apply(app);
    return draw(QDir(QString::fromLocal8Bit(argv[1]))) ? 0 : 1;
}
