// The "Info" tab: the active management information, the user's notifications under "Belum Dibaca"
// or "Semua" with a search, "Baca Semua", and each notification opened where its kind belongs. On a
// wide page a sheet's content stands beside the list; opened on a narrow one it slides up over it,
// and one on show when the page narrows stays where it is, the list stepping aside.
#pragma once

#include "kit/bottom_sheet.h"
#include "kit/screen.h"
#include "notifications/notification_records.h"
#include "screens/notifications/notification_sheet_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>

class Button;
class Chip;
class EmptySectionCard;
class ListDetailLayout;
class LoadablePage;
class NotificationCardModel;
class NotificationListView;
class PageHeader;
class QLineEdit;
class QVBoxLayout;

class AnnouncementsScreen : public Screen
{
    Q_OBJECT

public:
    explicit AnnouncementsScreen(QWidget* parent = nullptr);
    ~AnnouncementsScreen() override;

    LoadablePage* page() const { return m_page; }
    PageHeader* header() const { return m_header; }
    Button* markAllButton() const { return m_markAll; }
    QLineEdit* searchBox() const { return m_search; }
    const QList<Chip*>& statusTabs() const { return m_tabs; }
    NotificationCardModel* model() const { return m_model; }
    NotificationListView* list() const { return m_list; }
    EmptySectionCard* noMatchCard() const { return m_noMatch; }
    const QList<NotificationRecords::ManagementInfoItem>& managementInfos() const { return m_infos; }
    NotificationRecords::StatusFilter statusFilter() const { return m_filter; }
    bool isMarkingAll() const { return m_marking; }
    // The list on show is another tab's while that tab's list loads: it shows as refreshing, opens
    // nothing, and the header counts none of it.
    bool isListRefreshing() const;
    ListDetailLayout* listDetail() const { return m_layout; }
    bool isWide() const;
    // The sheet's content on show, beside the list or in its bottom sheet; null when none is.
    NotificationSheetView* openSheet() const;
    BottomSheet* bottomSheet() const { return m_sheet; }

    void loadNotifications();
    // Selecting a tab loads again, also when it was selected already.
    void setStatusFilter(NotificationRecords::StatusFilter filter);
    // Ignored while one runs.
    void markAllAsRead();
    // Marks the card's notification read on the hub when it says so, then opens it.
    void openNotification(const QModelIndex& index);
    QCoro::Task<> open(NotificationRecords::NotificationItem item, int row = -1);
    // A toast's body was clicked: the notification opens as if clicked here, once the list is loaded.
    QCoro::Task<> openFromToast(NotificationRecords::NotificationItem item);
    // The notification was marked read (here or from its toast): the card follows, also in a load that
    // left before the hub heard of it.
    void markReadLocally(qint64 id);

    void showManagementInfo(const NotificationRecords::ManagementInfoItem& info);
    // Shows the content beside the list or in a bottom sheet; the screen owns it. The key names what
    // it shows: the same key on show again changes nothing.
    void showSheet(NotificationSheetView* view, const QVariant& key = QVariant());
    void closeSheet();

Q_SIGNALS:
    // Each open settled: routed, or failed with its message.
    void opened();

private:
    struct Loaded
    {
        NotificationRecords::NotificationList list;
        QList<NotificationRecords::ManagementInfoItem> infos;
    };
    static QCoro::Task<Loaded> fetch(NotificationRecords::StatusFilter filter);
    static QCoro::Task<> markAll(QPointer<AnnouncementsScreen> self);
    static QCoro::Task<> openItem(QPointer<AnnouncementsScreen> self, NotificationRecords::NotificationItem item,
                                  int row);
    static QCoro::Task<> openWhenLoaded(QPointer<AnnouncementsScreen> self, NotificationRecords::NotificationItem item);
    bool showLoaded(const Loaded& loaded);
    QWidget* createTop();
    // A detail the narrow layout puts over the list slides up in a bottom sheet.
    bool slideUp(Screen* page);
    void followWidth(bool wide);
    void showInfos();
    void updateHeader();
    void followLoad();
    void updateMatches();
    void route(const NotificationRecords::NotificationItem& item);
    void push(Screen* screen);
    // The session's count follows a read mark at once, then as the hub counts.
    void lowerBadge();
    void clearBadge();

    LoadablePage* m_page;
    PageHeader* m_header;
    Button* m_markAll;
    QLineEdit* m_search;
    QWidget* m_infoSection;
    QVBoxLayout* m_infoCards;
    QList<Chip*> m_tabs;
    NotificationCardModel* m_model;
    NotificationListView* m_list;
    EmptySectionCard* m_noMatch;
    ListDetailLayout* m_layout;
    QPointer<BottomSheet> m_sheet;
    QPointer<Screen> m_slidPage;
    // Keys of sheets that stand for nothing the list holds.
    quint64 m_looseKeys = 0;

    NotificationRecords::StatusFilter m_filter = NotificationRecords::StatusFilter::unread;
    // The tab whose list the model holds.
    std::optional<NotificationRecords::StatusFilter> m_listFilter;
    QList<NotificationRecords::ManagementInfoItem> m_infos;
    // Read here or from a toast: a load that left before the hub heard of it still shows them read.
    QSet<qint64> m_readHere;
    bool m_marking = false;
};
