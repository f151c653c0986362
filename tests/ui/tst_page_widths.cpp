/*
 * Signs demo accounts in against the test hub, lays the window out at three widths and describes
 * as text whatever does not fit. The main test walks the shell's tabs, then hands the screens laid
 * over the shell to check(); both get their findings from problems(). settle() has to come before
 * each measurement, because a page still loading has little to measure. Findings are collected and
 * judged at the end, so one run shows them together. A second test compares the colour of thin
 * rules in a training's detail with the theme's palette.
 */
#include "academy/academy_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "kit/app_style.h"
#include "kit/card_list_view.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/theme.h"
#include "palette.h"
#include "screen_harness.h"
#include "screens/academy/academy_screens.h"
#include "screens/forms/kasbon_product_request_form_screen.h"
#include "screens/forms/pit_request_form_screen.h"
#include "screens/meetings/meeting_screens.h"
#include "screens/profile/profile_screen.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTest>

using Role = ScreenHarness::Role;

namespace {

// The class name, with the object name after a hash when there is one: a QLabel named "title"
// gives "QLabel#title", an unnamed one just "QLabel". A class without Q_OBJECT shows as its
// nearest base that has it.
QString nameOf(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        name += u'#' + widget->objectName();
    }
    return name;
}

// Walks up the parents and keeps only the named ones, outermost first, because generated
// containers without a name would not help to find the widget. The window itself is left out, and
// the widget always ends the path, named or not.
QString pathOf(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* each = widget; each && !each->isWindow(); each = each->parentWidget()) {
        if (!each->objectName().isEmpty()) {
            path.prepend(nameOf(each));
        }
    }
    return path.join(QStringLiteral(" > ")) + QStringLiteral(" > ") + nameOf(widget);
}

// The text a label or a button shows on one line, and the room it has for it; none for what wraps or is
// not plain text.
std::optional<std::pair<QString, int>> oneLineText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Rich text is left out because its markup would be measured as if it were letters, and a
        // label with a pixmap shows no text to measure.
        if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().isEmpty() ||
            !label->pixmap().isNull()) {
            return std::nullopt;
        }
        // The margin counts on both sides, the indent once. A contents width of 120 with margin 4
        // and QLabel's default indent of -1 gives 120 - 8 + 1 = 113.
        return std::pair{label->text(), label->contentsRect().width() - 2 * label->margin() - label->indent()};
    }
    // The size hint less the text's own width is what the button needs around the text. With a
    // hint of 120 for a text of 80 that is 40, so a button laid out 100 wide has room for 60 and
    // the text is cut.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty()) {
        // What a button's padding and icon leave of it, as its size hint asks.
        const int room =
            button->width() - (button->sizeHint().width() - button->fontMetrics().horizontalAdvance(button->text()));
        return std::pair{button->text(), room};
    }
    return std::nullopt;
}

// What is wrong with the widths of what the window shows: a scroll bar sideways, content wider than the
// pane that holds it, a text cut without its whole text as tool tip, a status that wraps, or a card
// higher than what it shows.
int labelsSeen = 0;

// The height the card's layout asks for at the width the card has now. Wrapped labels grow taller
// as they get narrower, so the plain size hint would answer for another width. The card must have
// a layout; it is used unchecked.
int contentHeight(const QWidget* card)
{
    const QLayout* layout = card->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(card->width()) : layout->totalSizeHint().height();
}

// Takes two passes over the window: scroll areas first, then each visible widget of some width. It
// reads the geometry as it stands, so pending resizes and loads must be done before the call. An
// empty list means nothing was found; labelsSeen grows as a side effect.
QStringList problems(QWidget* window)
{
    QStringList found;
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible()) {
            continue;
        }
        const QScrollBar* sideways = area->horizontalScrollBar();
        // A maximum above zero counts even with the bar hidden by its policy, since the content is
        // then still wider than the viewport.
        if (sideways->isVisible() || sideways->maximum() > 0) {
            found.append(QStringLiteral("%1 scrolls sideways by %2").arg(pathOf(area)).arg(sideways->maximum()));
            // The variable's number is also the threshold: set to 700, it prints the visible
            // children whose minimum hint is 701 to 4999 px wide, which are the ones that can
            // force the area to scroll.
            if (qEnvironmentVariableIsSet("WIDTHS_DEBUG")) {
                for (QWidget* each : area->findChildren<QWidget*>()) {
                    if (each->isVisible() &&
                        each->minimumSizeHint().width() > qEnvironmentVariableIntValue("WIDTHS_DEBUG") &&
                        each->minimumSizeHint().width() < 5000) {
                        qWarning("  %s min %d hint %d", qPrintable(pathOf(each)), each->minimumSizeHint().width(),
                                 each->sizeHint().width());
                    }
                }
            }
        }
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() <= 0) {
            continue;
        }
        // The position just past the widget's right edge, in window coordinates. A widget at x 20
        // that is 780 wide gives 800, which still fits a window of 800.
        const int right = widget->mapTo(window, QPoint(widget->width(), 0)).x();
        if (right > window->width() && !widget->parentWidget()->inherits("QAbstractScrollArea")) {
            bool clipped = false;
            for (QWidget* parent = widget->parentWidget(); parent && parent != window;
                 parent = parent->parentWidget()) {
                // Qt gives this name to the viewport of a scroll area. What lies inside one may
                // reach past the window because the viewport clips it; the first pass judges such
                // content by its scroll bar.
                clipped = clipped || parent->objectName() == QLatin1String("qt_scrollarea_viewport");
            }
            if (!clipped) {
                found.append(QStringLiteral("%1 reaches %2 in a window %3 wide")
                                 .arg(pathOf(widget))
                                 .arg(right)
                                 .arg(window->width()));
            }
        }
        if (widget->inherits("Card") && widget->layout()) {
            // A card in a row of a grid is as high as the highest of the row.
            int content = 0;
            // Cards with the same parent and the same y count as one row. If two of them ask for
            // 90 and 140 px and the grid stretches both to 140, each is held against 140 and
            // passes.
            for (QObject* sibling : widget->parentWidget()->children()) {
                auto* mate = qobject_cast<QWidget*>(sibling);
                if (mate && mate->isVisible() && mate->inherits("Card") && mate->layout() && mate->y() == widget->y()) {
                    content = std::max(content, contentHeight(mate));
                }
            }
            // Eight pixels of slack: for 140 px of content a card may be 148 high, and 149 is
            // reported.
            if (widget->height() > content + 8) {
                found.append(QStringLiteral("%1 is %2 px high for %3 px of content")
                                 .arg(pathOf(widget))
                                 .arg(widget->height())
                                 .arg(content));
            }
        }
        // Matched by class name, so the cast holds only as long as Badge derives from QLabel.
        if (widget->inherits("Badge") && static_cast<QLabel*>(widget)->wordWrap()) {
            found.append(QStringLiteral("%1 wraps").arg(pathOf(widget)));
        }
        const auto text = oneLineText(widget);
        if (!text) {
            continue;
        }
        // Counts the texts measured, so the test can tell a window without problems from a walk
        // that met no text.
        ++labelsSeen;
        const auto& [shown, room] = *text;
        const QString full = widget->toolTip().isEmpty() ? shown : widget->toolTip();
        // One pixel of tolerance: in a room of 100 a text 101 wide passes and one of 102 is cut.
        const bool cut = widget->fontMetrics().horizontalAdvance(shown) > room + 1;
        // A text already shortened with an ellipsis fits its room and would never count as cut. It
        // must instead have a tool tip, and the accessible name must equal that tool tip.
        const bool elided = shown.contains(QChar(0x2026));
        if (cut) {
            found.append(QStringLiteral("%1 cuts \"%2\" (%3 of %4 px)")
                             .arg(pathOf(widget), shown)
                             .arg(room)
                             .arg(widget->fontMetrics().horizontalAdvance(shown)));
        } else if (elided && (widget->toolTip().isEmpty() || widget->accessibleName() != full)) {
            found.append(QStringLiteral("%1 elides \"%2\" without its whole text").arg(pathOf(widget), shown));
        }
    }
    return found;
}

// Waits up to 15 seconds until no visible LoadablePage below the page is loading. Any other state
// ends the wait, an error included, and a page that holds no LoadablePage is settled at once.
bool settle(QWidget* page)
{
    // Looks the pages up afresh at each poll, so one created or replaced during the wait is
    // noticed too.
    const auto loading = [page] {
        for (LoadablePage* each : page->findChildren<LoadablePage*>()) {
            if (each->isVisible() && each->state() == LoadablePage::State::Loading) {
                return true;
            }
        }
        return false;
    };
    const bool settled = QTest::qWaitFor([&] { return !loading(); }, 15000);
    // Runs the event loop a little longer, so layouts asked for by the arriving content are done
    // before anything is measured.
    QTest::qWait(30);
    return settled;
}

} // namespace

// Every page of every demo account at the widths of a small laptop, a common window and a wide screen:
// nothing scrolls sideways, nothing is wider than its pane, and a text cut short says what it holds.
class TestPageWidths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void nothingScrollsSideways_data();
    void nothingScrollsSideways();
    void rulesInCardsTakeTheDividerColour_data();
    void rulesInCardsTakeTheDividerColour();

private:
    // The screen over the shell at each width; what is wrong, each problem said once.
    QStringList check(Screen* screen, const QString& name);

    std::unique_ptr<ScreenHarness> m_harness;
};

void TestPageWidths::initTestCase()
{
    // Goes on before the first harness window exists, as the style has a say in the paddings and
    // fonts being measured.
    AppStyle::apply(*qApp);
    QVERIFY(ScreenHarness::startHub());
}

// Runs after each data row, also when a failed check left the test early, so no window is carried
// into the next row.
void TestPageWidths::cleanup()
{
    m_harness.reset();
}

void TestPageWidths::nothingScrollsSideways_data()
{
    QTest::addColumn<Role>("role");
    QTest::newRow("staff") << Role::Staff;
    QTest::newRow("area manager") << Role::Leader;
    QTest::newRow("hrd") << Role::Hrd;
    QTest::newRow("trainee") << Role::Trainee;
    QTest::newRow("trainer") << Role::Trainer;
    QTest::newRow("evaluator") << Role::Evaluator;
}

void TestPageWidths::nothingScrollsSideways()
{
    QFETCH(Role, role);
    m_harness = std::make_unique<ScreenHarness>();
    StaffMainShell* shell = m_harness->signIn(role);
    QVERIFY(shell);
    MainWindow* window = m_harness->window();
    QStringList found;
    const QSize sizes[] = {{800, 600}, {1100, 800}, {1400, 900}};
    for (const ShellTab tab : {ShellTab::Home, ShellTab::Apps, ShellTab::Activity, ShellTab::Info, ShellTab::Profile}) {
        shell->selectTab(tab);
        for (const QSize& size : sizes) {
            window->resize(size);
            // A resize only reaches the nested layouts once its events are delivered; measuring
            // before that would read the old geometry.
            QCoreApplication::processEvents();
            QVERIFY(settle(shell->page(tab)));
            const QString where = QStringLiteral("tab %1 at %2 px: ").arg(int(tab)).arg(size.width());
            // A minimum size can hold the window wider than asked. That is a finding of its own,
            // because the checks that follow then run at the wider size.
            if (window->width() != size.width()) {
                found.append(where + QStringLiteral("the window will not be narrower than %1").arg(window->width()));
            }
            for (const QString& problem : problems(window)) {
                found.append(where + problem);
            }
        }
        // A detail beside the list on the wide window, opened by a click as the user would.
        auto* list = qobject_cast<CardListView*>(shell->page(tab)->findChild<CardListView*>());
        ListDetailLayout* split = shell->page(tab)->findChild<ListDetailLayout*>();
        if (split && list && list->isVisible() && list->model() && list->model()->rowCount() > 0) {
            window->resize(sizes[2]);
            QCoreApplication::processEvents();
            // visualRect() is in viewport coordinates, which is why the click goes to the viewport
            // and not to the list.
            const QRect first = list->visualRect(list->model()->index(0, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
            QVERIFY(QTest::qWaitFor([split] { return split->detail() != nullptr; }, 10000));
            QVERIFY(settle(split->detail()));
            for (const QString& problem : problems(window)) {
                found.append(QStringLiteral("tab %1 with a detail: ").arg(int(tab)) + problem);
            }
            split->closeDetail();
        }
    }
    // The screens the tabs open.
    shell->selectTab(ShellTab::Home);
    found += check(AcademyScreens::overview(), QStringLiteral("academy"));
    found += check(MeetingScreens::list(), QStringLiteral("meetings"));
    // The two request forms are measured for the staff account only; the academy and meeting
    // screens above for each role.
    if (role == Role::Staff) {
        found += check(new PitRequestFormScreen, QStringLiteral("PIT form"));
        found += check(new KasbonProductRequestFormScreen, QStringLiteral("kasbon form"));
    }
    shell->selectTab(ShellTab::Profile);
    auto* profile = qobject_cast<ProfileScreen*>(shell->page(ShellTab::Profile));
    QVERIFY(profile);
    for (void (ProfileScreen::*open)() : {&ProfileScreen::openEmployeeData, &ProfileScreen::openSecurity,
                                          &ProfileScreen::openAppSettings, &ProfileScreen::openHelp}) {
        // These methods put their screen on the stack themselves, so a change of the top tells
        // when it is there. check() then finds it on top and does not push it again.
        Screen* before = window->navigation()->top();
        (profile->*open)();
        QVERIFY(QTest::qWaitFor([&] { return window->navigation()->top() != before; }, 5000));
        found += check(window->navigation()->top(), window->navigation()->top()->title());
    }
    // Without a floor an empty window would pass, having no problems to report. The count adds up
    // over the data rows.
    QVERIFY2(labelsSeen > 200, qPrintable(QString::number(labelsSeen)));
    // Each text names its place and width, so this folds only identical findings, such as two
    // unnamed labels with the same text under the same parents.
    found.removeDuplicates();
    // Each on a line of its own: the test's own message is cut short.
    for (const QString& problem : std::as_const(found)) {
        qWarning("%s", qPrintable(problem));
    }
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 problems").arg(found.size())));
}

void TestPageWidths::rulesInCardsTakeTheDividerColour_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<int>("choice");
    QTest::newRow("trainee, light") << Role::Trainee << int(Theme::Choice::light);
    QTest::newRow("trainee, dark") << Role::Trainee << int(Theme::Choice::dark);
    QTest::newRow("trainer, dark") << Role::Trainer << int(Theme::Choice::dark);
}

void TestPageWidths::rulesInCardsTakeTheDividerColour()
{
    QFETCH(Role, role);
    QFETCH(int, choice);
    // The trainee's training, which the trainer teaches.
    m_harness = std::make_unique<ScreenHarness>();
    // This first sign-in only serves to read the id of a training from the trainee's overview. The
    // harness is then replaced, so the row's own role starts with a fresh window.
    QVERIFY(m_harness->signIn(Role::Trainee));
    const QList<AcademyRecords::TrainingCard> trainings = runSync(AcademyService::overview()).trainings;
    QVERIFY(!trainings.isEmpty());
    m_harness.reset();
    m_harness = std::make_unique<ScreenHarness>();
    QVERIFY(m_harness->signIn(role));
    // The theme is one shared object. It is set before the detail is built, and goes back to light
    // ahead of the final check, which would leave the test on failure.
    Theme::instance()->setChoice(Theme::Choice(choice));
    Screen* detail = m_harness->push(AcademyScreens::trainingDetail(trainings.first().link.id));
    QVERIFY(settle(detail));
    int rules = 0;
    // A thin rule inside a card is in the divider colour, never in the text's.
    for (const QFrame* frame : detail->findChildren<QFrame*>()) {
        if (frame->isVisible() && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)) {
            ++rules;
            // WindowText is the palette colour a plain QFrame line is drawn with.
            QCOMPARE(frame->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::current().divider));
        }
    }
    Theme::instance()->setChoice(Theme::Choice::light);
    // Guards the loop above, which would pass without comparing anything if the detail had no
    // visible rule.
    QVERIFY(rules > 0);
}

QStringList TestPageWidths::check(Screen* screen, const QString& name)
{
    MainWindow* window = m_harness->window();
    // Callers pass either a new screen, pushed here, or one that is already on top. Either way it
    // is taken off again at the end, so the caller must not use it afterwards.
    if (window->navigation()->top() != screen) {
        m_harness->push(screen);
    }
    QStringList found;
    for (const QSize& size : {QSize(800, 600), QSize(1100, 800), QSize(1400, 900)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        // A page that does not finish loading becomes a finding and not a failure, so the
        // remaining widths and screens are still measured.
        if (!settle(screen)) {
            found.append(name + QStringLiteral(" did not load"));
        }
        for (const QString& problem : problems(window)) {
            found.append(QStringLiteral("%1 at %2 px: %3").arg(name).arg(size.width()).arg(problem));
        }
    }
    window->navigation()->back();
    // Lets the events that going back has posted run before the next screen is pushed.
    QTest::qWait(50);
    return found;
}

QTEST_MAIN(TestPageWidths)
#include "tst_page_widths.moc"
