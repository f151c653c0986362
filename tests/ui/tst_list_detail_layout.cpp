#include "kit/list_detail_layout.h"
#include "kit/screen.h"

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

} // namespace

// The list-detail layout with a stand-in for the navigation stack: which pane shows what, and when
// a detail moves between the pane and a pushed page.
class TestListDetailLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wideShowsTheDetailBesideTheList();
    void narrowPushesAndTheDetailFollowsTheWidth();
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

    // Narrow again: pushed again, the same one; going back closes it and says which key it had.
    window.resize(ListDetailLayout::wideWidth - 200, 600);
    QTRY_VERIFY(split->isDetailPushed());
    QCOMPARE(split->detail(), detail.data());
    QSignalSpy returned(split, &ListDetailLayout::returnedToList);
    window.pushed->finish();
    QVERIFY(returned.wait(1000));
    QCOMPARE(returned.first().first(), QVariant(1));
    QCOMPARE(split->detail(), nullptr);
    QTRY_VERIFY(!detail);
}

QTEST_MAIN(TestListDetailLayout)
#include "tst_list_detail_layout.moc"
