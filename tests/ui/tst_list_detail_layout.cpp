#include "kit/list_detail_layout.h"
#include "kit/screen.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window of stacked screens: what the program's navigation stack does for the layout.
class StackWindow : public QStackedWidget
{
public:
    StackWindow()
    {
        auto* root = new Screen(QStringLiteral("Daftar"));
        auto* layout = new QVBoxLayout(root);
        layout->setContentsMargins(0, 0, 0, 0);
        list = new QWidget;
        list->setObjectName(QStringLiteral("list"));
        split = new ListDetailLayout(list);
        layout->addWidget(split);
        addWidget(root);
        split->setPush([this](Screen* page) {
            if (!pushes) {
                return false;
            }
            addWidget(page);
            setCurrentWidget(page);
            pushed = page;
            connect(page, &Screen::finished, this, [this, page] {
                removeWidget(page);
                page->deleteLater();
            });
            return true;
        });
    }

    QWidget* list;
    ListDetailLayout* split;
    QPointer<Screen> pushed;
    bool pushes = true;
};

Screen* detailNamed(const QString& name, int* made = nullptr)
{
    if (made) {
        ++*made;
    }
    return new Screen(name);
}

// A detail that asks before it is left, and answers as told.
class StayingScreen : public Screen
{
public:
    StayingScreen()
        : Screen(QStringLiteral("formulir"))
    {}

    QCoro::Task<bool> mayLeave() override
    {
        ++asked;
        co_return leaves;
    }

    int asked = 0;
    bool leaves = false;
};

} // namespace

// The list-detail layout with a stand-in for the navigation stack: which pane shows what, and when
// a detail moves between the pane and a pushed page.
class TestListDetailLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wideShowsTheDetailBesideTheList();
    void narrowPushesAndTheDetailFollowsTheWidth();
    void stepBackAsksTheDetail();
    void keyboardComesBackToTheList();
    void pushedDetailClosesWithItsPageAfterTheLayoutWent();
};

void TestListDetailLayout::wideShowsTheDetailBesideTheList()
{
    StackWindow window;
    window.resize(ListDetailLayout::wideWidth + 100, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ListDetailLayout* split = window.split;
    QVERIFY(split->isWide());
    QVERIFY(split->detailPane()->isVisible());
    QVERIFY(split->list()->geometry().width() >= ListDetailLayout::listMinimumWidth);
    QVERIFY(split->detailPane()->width() >= ListDetailLayout::detailMinimumWidth);

    QSignalSpy changed(split, &ListDetailLayout::detailChanged);
    int made = 0;
    split->openDetail(1, [&made] { return detailNamed(QStringLiteral("satu"), &made); });
    const QPointer<Screen> first = split->detail();
    QVERIFY(first && first->isVisible() && split->detailPane()->isAncestorOf(first));
    QCOMPARE(changed.count(), 1);
    // The same key again makes nothing.
    split->openDetail(1, [&made] { return detailNamed(QStringLiteral("lagi"), &made); });
    QCOMPARE(made, 1);
    QCOMPARE(split->detail(), first.data());

    // Another key takes the place; the one before is closed.
    split->openDetail(2, [] { return detailNamed(QStringLiteral("dua")); });
    QVERIFY(!first || !first->isOpen());
    QCOMPARE(split->detailKey(), QVariant(2));
    QCOMPARE(changed.last().first(), QVariant(2));
    QVERIFY(!window.pushed);

    // A detail that finishes itself closes, and the pane shows its placeholder.
    split->detail()->finish();
    QCOMPARE(split->detail(), nullptr);
    QCOMPARE(changed.last().first(), QVariant());
    QVERIFY(split->detailPane()->findChild<QWidget*>(QStringLiteral("detailPlaceholder"))->isVisible());
}

void TestListDetailLayout::narrowPushesAndTheDetailFollowsTheWidth()
{
    StackWindow window;
    window.resize(ListDetailLayout::wideWidth - 200, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ListDetailLayout* split = window.split;
    QVERIFY(!split->isWide());
    QVERIFY(!split->detailPane()->isVisible());

    // Nowhere to push: nothing opens.
    window.pushes = false;
    split->openDetail(1, [] { return detailNamed(QStringLiteral("satu")); });
    QCOMPARE(split->detail(), nullptr);
    window.pushes = true;

    split->openDetail(1, [] { return detailNamed(QStringLiteral("satu")); });
    const QPointer<Screen> detail = split->detail();
    QVERIFY(detail && split->isDetailPushed());
    QVERIFY(window.pushed && window.pushed->isAncestorOf(detail));
    QCOMPARE(window.pushed->title(), QStringLiteral("satu"));
    detail->setTitle(QStringLiteral("satu lagi"));
    QCOMPARE(window.pushed->title(), QStringLiteral("satu lagi"));

    // Wide enough again: the same detail comes beside the list and its page goes.
    QPointer<Screen> page = window.pushed;
    window.resize(ListDetailLayout::wideWidth + 100, 600);
    QTRY_VERIFY(!page);
    QVERIFY(split->isWide());
    QCOMPARE(split->detail(), detail.data());
    QVERIFY(split->detailPane()->isAncestorOf(detail));
    QTRY_VERIFY(detail->isVisible());

    // Narrow again: the detail stays in its pane and the list steps aside; the screen offers the way
    // back with the detail's title, and only while the layout shows.
    auto* root = qobject_cast<Screen*>(window.widget(0));
    QSignalSpy stepChanged(root, &Screen::innerStepChanged);
    window.resize(ListDetailLayout::wideWidth - 200, 600);
    QTRY_VERIFY(split->isListAside());
    QVERIFY(!split->isDetailPushed());
    QCOMPARE(window.currentWidget(), root);
    QCOMPARE(split->detail(), detail.data());
    QVERIFY(split->detailPane()->isAncestorOf(detail));
    QVERIFY(!window.list->isVisible());
    QCOMPARE(split->detailPane()->geometry(), split->rect());
    QVERIFY(stepChanged.count() > 0);
    QVERIFY(root->innerStep());
    QCOMPARE(root->innerStep()->title, QStringLiteral("satu lagi"));
    detail->setTitle(QStringLiteral("satu"));
    QCOMPARE(root->innerStep()->title, QStringLiteral("satu"));
    split->hide();
    QVERIFY(!root->innerStep());
    split->show();
    QVERIFY(root->innerStep());

    // Another key with the list aside takes the place of the detail on show.
    split->openDetail(2, [] { return detailNamed(QStringLiteral("dua")); });
    QTRY_VERIFY(!detail);
    const QPointer<Screen> second = split->detail();
    QVERIFY(second && split->isListAside() && split->detailPane()->isAncestorOf(second));
    QCOMPARE(root->innerStep()->title, QStringLiteral("dua"));

    // Taking the step back closes the detail, shows the list and says which key it had.
    QSignalSpy returned(split, &ListDetailLayout::returnedToList);
    const std::function<void()> back = root->innerStep()->back;
    back();
    QVERIFY(returned.wait(1000));
    QCOMPARE(returned.first().first(), QVariant(2));
    QCOMPARE(split->detail(), nullptr);
    QVERIFY(!split->isListAside());
    QVERIFY(window.list->isVisible());
    QVERIFY(!root->innerStep());
    QTRY_VERIFY(!second);
}

// A detail that would rather stay (typed data the user keeps) is not closed by the step back.
void TestListDetailLayout::stepBackAsksTheDetail()
{
    StackWindow window;
    window.resize(ListDetailLayout::wideWidth + 100, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ListDetailLayout* split = window.split;
    auto* stays = new StayingScreen;
    split->openDetail(1, [stays] { return stays; });
    window.resize(ListDetailLayout::wideWidth - 200, 600);
    QTRY_VERIFY(split->isListAside());
    auto* root = qobject_cast<Screen*>(window.widget(0));
    const std::function<void()> back = root->innerStep()->back;
    back();
    QTRY_COMPARE(stays->asked, 1);
    QCOMPARE(split->detail(), stays);
    QVERIFY(split->isListAside());
    stays->leaves = true;
    back();
    QTRY_COMPARE(split->detail(), nullptr);
    QCOMPARE(stays->asked, 2);
}

// The keyboard goes into the detail when the list steps aside, and back where it was in the list
// when the detail goes: by the step back, and when the detail closes itself.
void TestListDetailLayout::keyboardComesBackToTheList()
{
    StackWindow window;
    auto* listLayout = new QVBoxLayout(window.list);
    auto* first = new QPushButton(QStringLiteral("satu"), window.list);
    auto* second = new QPushButton(QStringLiteral("dua"), window.list);
    listLayout->addWidget(first);
    listLayout->addWidget(second);
    window.resize(ListDetailLayout::wideWidth + 100, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ListDetailLayout* split = window.split;
    auto* root = qobject_cast<Screen*>(window.widget(0));
    QSignalSpy returned(split, &ListDetailLayout::returnedToList);

    for (const bool byStep : {true, false}) {
        split->openDetail(byStep ? 1 : 2, [] { return detailNamed(QStringLiteral("rinci")); });
        const QPointer<Screen> detail = split->detail();
        second->setFocus();
        window.resize(ListDetailLayout::wideWidth - 200, 600);
        QTRY_VERIFY(split->isListAside());
        QVERIFY(detail->hasFocus() || detail->isAncestorOf(QApplication::focusWidget()));
        if (byStep) {
            const std::function<void()> back = root->innerStep()->back;
            back();
        } else {
            detail->finish();
        }
        QTRY_VERIFY(!split->detail());
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(returned.wait(1000));
        QCOMPARE(returned.last().first(), QVariant(byStep ? 1 : 2));
        window.resize(ListDetailLayout::wideWidth + 100, 600);
        QTRY_VERIFY(split->isWide());
    }
}

void TestListDetailLayout::pushedDetailClosesWithItsPageAfterTheLayoutWent()
{
    StackWindow window;
    window.resize(ListDetailLayout::wideWidth - 200, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.split->openDetail(1, [] { return detailNamed(QStringLiteral("satu")); });
    const QPointer<Screen> detail = window.split->detail();
    const QPointer<Screen> page = window.pushed;
    QVERIFY(detail && page);
    int closed = 0;
    bool pageWhole = false;
    connect(detail, &Screen::finished, &window, [&closed, &pageWhole, page = page.data()] {
        ++closed;
        pageWhole = qobject_cast<Screen*>(page) != nullptr;
    });

    // The layout goes first (its list closed under the page); the page closes on its own, and the
    // detail with it while the page is still whole.
    delete window.split;
    QVERIFY(!page->isOpen());
    QTRY_VERIFY(!page);
    QVERIFY(!detail);
    QCOMPARE(closed, 1);
    QVERIFY(pageWhole);
}

QTEST_MAIN(TestListDetailLayout)
#include "tst_list_detail_layout.moc"
