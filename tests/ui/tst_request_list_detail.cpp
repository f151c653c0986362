#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card_list_view.h"
#include "kit/list_detail_layout.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/readable_column.h"
#include "screen_harness.h"
#include "screens/requests/approval_dialog.h"
#include "screens/requests/request_card_model.h"
#include "screens/requests/request_detail_screen.h"
#include "screens/requests/requests_screen.h"
#include "session/shell_rules.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using Role = ScreenHarness::Role;

namespace {

constexpr int wideWindow = 1400;
constexpr int narrowWindow = 1000;

QModelIndex cardAt(const CardListView* list, int row)
{
    return list->model()->index(row, 0);
}

qint64 idOf(const QModelIndex& card)
{
    return card.data(RequestCardModel::RequestId).toLongLong();
}

// The rows of the list that show as chosen.
QList<int> chosenRows(const CardListView* list)
{
    QList<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) {
        rows.append(index.row());
    }
    return rows;
}

void clickCard(CardListView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cardAt(list, row)).center());
}

} // namespace

// The activity tab as a list with the chosen request's detail beside it on a wide window, through
// the widgets against the real hub.
class TestRequestListDetail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void wideWindowShowsTheDetailBesideTheList();
    void detailStaysAcrossTheWidth();
    void narrowWindowPushesAndGivesTheKeyboardBack();
    void everyTabStopIsNamed();

private:
    RequestsScreen* openActivity(Role role, int width);
    RequestDetailScreen* shownDetail(RequestsScreen* activity) const;
    NavigationStack* navigation() const { return m_harness->window()->navigation(); }

    std::unique_ptr<ScreenHarness> m_harness;
};

void TestRequestListDetail::initTestCase()
{
    // The program's look, for the picture of the tab.
    AppStyle::apply(*qApp);
    QVERIFY(ScreenHarness::startHub());
}

void TestRequestListDetail::init()
{
    m_harness = std::make_unique<ScreenHarness>();
}

void TestRequestListDetail::cleanup()
{
    m_harness.reset();
}

RequestsScreen* TestRequestListDetail::openActivity(Role role, int width)
{
    StaffMainShell* shell = m_harness->signIn(role);
    if (!shell) {
        return nullptr;
    }
    m_harness->window()->resize(width, 900);
    shell->selectTab(ShellTab::Activity);
    auto* activity = qobject_cast<RequestsScreen*>(shell->page(ShellTab::Activity));
    if (!activity || !ScreenHarness::waitFor(activity->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    QCoreApplication::processEvents();
    return activity;
}

RequestDetailScreen* TestRequestListDetail::shownDetail(RequestsScreen* activity) const
{
    auto* detail = qobject_cast<RequestDetailScreen*>(activity->listDetail()->detail());
    return detail && ScreenHarness::waitFor(detail->page(), LoadablePage::State::Ready) ? detail : nullptr;
}

void TestRequestListDetail::wideWindowShowsTheDetailBesideTheList()
{
    RequestsScreen* activity = openActivity(Role::Leader, wideWindow);
    QVERIFY(activity);
    ListDetailLayout* layout = activity->listDetail();
    QTRY_VERIFY(layout->isWide());
    QVERIFY(layout->detailPane()->isVisible());
    CardListView* list = activity->needActionList();
    QVERIFY(list->model()->rowCount() >= 2);

    // A click shows the request beside the list, marked in it; nothing is pushed.
    clickCard(list, 0);
    RequestDetailScreen* first = shownDetail(activity);
    QVERIFY(first);
    QCOMPARE(first->requestId(), idOf(cardAt(list, 0)));
    QCOMPARE(navigation()->depth(), 1);
    QVERIFY(layout->detailPane()->isAncestorOf(first));
    QVERIFY(first->isVisible() && activity->page()->isVisible());
    QVERIFY(layout->detailPane()->geometry().left() > activity->page()->geometry().right());
    QCOMPARE(chosenRows(list), QList<int>{0});
    // The detail keeps to a readable width.
    auto* body = first->findChild<QWidget*>(QStringLiteral("requestDetailBody"));
    QVERIFY(body && body->width() <= ReadableColumn::maximumWidth);
    m_harness->window()->grab().save(QDir(QStringLiteral(SARVENTO_TEST_OUTPUT)).filePath("activity-list-detail.png"));

    // Down moves the choice and the detail follows; the keyboard stays in the list.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    RequestDetailScreen* second = shownDetail(activity);
    QVERIFY(second && second != first);
    QCOMPARE(second->requestId(), idOf(cardAt(list, 1)));
    QCOMPARE(chosenRows(list), QList<int>{1});
    QCOMPARE(QApplication::focusWidget(), list);

    // Rejecting in the pane: the list loads again and the request, no longer waiting, leaves it; the
    // detail shows what the hub made of it.
    const qint64 rejected = second->requestId();
    QSignalSpy reloaded(activity->page(), &LoadablePage::settled);
    QTest::mouseClick(second->rejectButton(), Qt::LeftButton);
    RejectDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_harness->window()->findChild<RejectDialog*>()) != nullptr);
    QTest::keyClicks(dialog->noteInput(), QStringLiteral("Tidak sesuai plafon."));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmRejectButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!second->isBusy(), 15000);
    QCOMPARE(MessageBar::of(second)->text(), QStringLiteral("Pengajuan berhasil ditolak."));
    QVERIFY(reloaded.count() > 0 || reloaded.wait(15000));
    QCOMPARE(activity->listDetail()->detail(), second);
    QVERIFY(!second->rejectButton()->isVisibleTo(second));
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        QVERIFY(idOf(cardAt(list, row)) != rejected);
    }
    QVERIFY(chosenRows(list).isEmpty());

    // Approving in the pane, through the hub's fields; a request still listed after a reload stays chosen.
    clickCard(list, 0);
    RequestDetailScreen* third = shownDetail(activity);
    QVERIFY(third && third->approveButton()->isVisible());
    reloaded.clear();
    QTest::keyClick(list, Qt::Key_F5);
    QVERIFY(reloaded.wait(15000));
    QCOMPARE(activity->listDetail()->detail(), third);
    QCOMPARE(chosenRows(list), QList<int>{0});
    QTest::mouseClick(third->approveButton(), Qt::LeftButton);
    ApprovalDialog* approval = nullptr;
    QTRY_VERIFY((approval = m_harness->window()->findChild<ApprovalDialog*>()) != nullptr);
    QTest::mouseClick(approval->findChild<QPushButton*>(QStringLiteral("continueApproveButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!third->isBusy(), 15000);
    QCOMPARE(MessageBar::of(third)->text(), QStringLiteral("Pengajuan berhasil disetujui."));
    QTRY_VERIFY(!third->approveButton()->isVisibleTo(third));
}

void TestRequestListDetail::detailStaysAcrossTheWidth()
{
    RequestsScreen* activity = openActivity(Role::Staff, wideWindow);
    QVERIFY(activity);
    ListDetailLayout* layout = activity->listDetail();
    CardListView* list = activity->ownList();
    clickCard(list, 2);
    const QPointer<RequestDetailScreen> detail = shownDetail(activity);
    QVERIFY(detail);

    // Narrower: the same detail stays where it is and the list steps aside; the title bar offers the
    // way back to the list with the detail's title. Nothing is pushed.
    list->setFocus();
    m_harness->window()->resize(narrowWindow, 900);
    QTRY_VERIFY(!layout->isWide());
    QVERIFY(layout->isListAside());
    QCOMPARE(navigation()->depth(), 1);
    QVERIFY(!layout->isDetailPushed());
    QCOMPARE(layout->detail(), detail.data());
    QVERIFY(layout->detailPane()->isAncestorOf(detail));
    QTRY_VERIFY(detail->isVisible());
    QVERIFY(!list->isVisible());
    QVERIFY(detail->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == detail);
    auto* back = m_harness->window()->findChild<QToolButton*>(QStringLiteral("navigationBackButton"));
    QVERIFY(back && back->isVisible());
    QCOMPARE(m_harness->window()->findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(),
             QStringLiteral("Detail Pengajuan"));

    m_harness->window()->grab().save(QDir(QStringLiteral(SARVENTO_TEST_OUTPUT)).filePath("activity-list-aside.png"));

    // With the list aside, F5 is the detail's.
    QSignalSpy detailReloaded(detail->page(), &LoadablePage::settled);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QVERIFY(detailReloaded.wait(15000));

    // Another tab takes the way back along; coming back brings it again.
    auto* shell = qobject_cast<StaffMainShell*>(navigation()->top());
    shell->selectTab(ShellTab::Profile);
    QTRY_VERIFY(!back->isVisible());
    shell->selectTab(ShellTab::Activity);
    QTRY_VERIFY(back->isVisible());

    // Wider again: both show, the detail as it was, and the card still chosen; the way back goes.
    m_harness->window()->resize(wideWindow, 900);
    QTRY_VERIFY(layout->isWide());
    QVERIFY(!layout->isListAside());
    QCOMPARE(layout->detail(), detail.data());
    QTRY_VERIFY(detail->isVisible() && list->isVisible());
    QVERIFY(!back->isVisible());
    QCOMPARE(detail->page()->state(), LoadablePage::State::Ready);
    QCOMPARE(chosenRows(list), QList<int>{2});

    // Narrow again, and Escape goes back to the list, with the keyboard on the card that was open.
    m_harness->window()->resize(narrowWindow, 900);
    QTRY_VERIFY(layout->isListAside());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : detail.data(), Qt::Key_Escape);
    QTRY_VERIFY(!detail);
    QCOMPARE(layout->detail(), nullptr);
    QVERIFY(!layout->isListAside());
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().row(), 2);
    QVERIFY(!back->isVisible());
    QCOMPARE(navigation()->depth(), 1);
}

void TestRequestListDetail::narrowWindowPushesAndGivesTheKeyboardBack()
{
    RequestsScreen* activity = openActivity(Role::Staff, narrowWindow);
    QVERIFY(activity);
    QVERIFY(!activity->listDetail()->isWide());
    CardListView* list = activity->ownList();
    list->setFocus();
    list->setCurrentIndex(cardAt(list, 0));
    QTest::keyClick(list, Qt::Key_Down);
    // Moving the keyboard opens nothing on a narrow window; Enter pushes the detail.
    QCOMPARE(activity->listDetail()->detail(), nullptr);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(navigation()->depth(), 2);
    RequestDetailScreen* detail = shownDetail(activity);
    QVERIFY(detail);
    QCOMPARE(detail->requestId(), idOf(cardAt(list, 1)));
    // A pushed detail keeps to a readable width too.
    m_harness->window()->resize(wideWindow - 300, 900);
    QTRY_VERIFY(detail->findChild<QWidget*>(QStringLiteral("requestDetailBody"))->width() <=
                ReadableColumn::maximumWidth);

    auto* back = m_harness->window()->findChild<QToolButton*>(QStringLiteral("navigationBackButton"));
    QVERIFY(back && back->isVisible());
    QCOMPARE(back->accessibleName(), QStringLiteral("Kembali"));
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(navigation()->depth(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().row(), 1);
}

void TestRequestListDetail::everyTabStopIsNamed()
{
    RequestsScreen* activity = openActivity(Role::Leader, wideWindow);
    QVERIFY(activity);
    clickCard(activity->needActionList(), 0);
    QVERIFY(shownDetail(activity));
    activity->needActionList()->setFocus();

    // Once round the window: every stop in the tab shows, is a control, and is named by what it does.
    QWidget* start = QApplication::focusWidget();
    QVERIFY(start);
    QStringList names{start->accessibleName()};
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        if (focused == start) {
            break;
        }
        if (!activity->isAncestorOf(focused)) {
            continue;
        }
        const QString name = focused->accessibleName();
        QVERIFY2(focused->isVisible(), focused->metaObject()->className());
        QVERIFY2(!name.trimmed().isEmpty(), focused->metaObject()->className());
        // An icon's glyph is a private-use character, never a name.
        QVERIFY2(std::none_of(name.cbegin(), name.cend(),
                              [](QChar c) { return c.isSurrogate() || c.category() == QChar::Other_PrivateUse; }),
                 qPrintable(name));
        QVERIFY2(!qobject_cast<QAbstractScrollArea*>(focused) || qobject_cast<CardListView*>(focused) ||
                     qobject_cast<QPlainTextEdit*>(focused),
                 focused->metaObject()->className());
        names.append(name);
    }
    for (const QString expected :
         {"PIT", "Kasbon Product", "Semua", "Menunggu Tindakan Saya", "Pengajuan Saya", "Reject", "Approve"}) {
        QVERIFY2(names.contains(expected), qPrintable(names.join(u'|')));
    }

    // A new request starts from its tile with the keyboard as with the mouse.
    auto* pit = activity->findChild<QWidget*>(QStringLiteral("newPitButton"));
    QVERIFY(pit && pit->focusPolicy() & Qt::TabFocus);
    pit->setFocus();
    QTest::keyClick(pit, Qt::Key_Return);
    QTRY_COMPARE(navigation()->depth(), 2);
    QCOMPARE(navigation()->top()->title(), QStringLiteral("Buat Pengajuan PIT"));
}

QTEST_MAIN(TestRequestListDetail)
#include "tst_request_list_detail.moc"
