// The "Aktivitas" tab: new requests, the academy summary, and the requests waiting for the user and
// filed by the user, filtered by status; a chosen request's detail beside them on a wide page.
#pragma once

#include "kit/screen.h"
#include "requests/request_records.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class AcademyActivityPanel;
class CardListView;
class Chip;
class EmptySectionCard;
class ListDetailLayout;
class LoadablePage;
class NoticeBox;
class QModelIndex;
class RequestCardModel;
class SectionHeader;

class RequestsScreen : public Screen
{
    Q_OBJECT

public:
    explicit RequestsScreen(QWidget* parent = nullptr);

    LoadablePage* page() const { return m_page; }
    ListDetailLayout* listDetail() const { return m_layout; }
    QString statusFilter() const { return m_status; }
    RequestCardModel* needActionModel() const { return m_needAction; }
    RequestCardModel* ownModel() const { return m_own; }
    CardListView* needActionList() const { return m_needActionList; }
    CardListView* ownList() const { return m_ownList; }
    AcademyActivityPanel* academyPanel() const { return m_academy; }
    // The new-request tiles, hidden for an account that has no employee record to file them with.
    QWidget* createTiles() const { return m_createTiles; }
    NoticeBox* noStaffProfileNotice() const { return m_noStaffProfile; }

    void loadRequests();
    // Another status: the chips follow at once and the lists load again; the same status does nothing.
    void changeStatus(const QString& key);
    // Opens the request's detail, beside the lists on a wide page and over them on a narrow one; a
    // request whose id is no whole number cannot be opened.
    void openDetail(const QModelIndex& index);
    void openPitForm();
    void openKasbonForm();
    void openAcademy();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<> openForm(QPointer<RequestsScreen> self, bool pit);
    static QCoro::Task<> visitAcademy(QPointer<RequestsScreen> self);
    bool showLoaded(const RequestRecords::Activity& activity);
    QWidget* createRequestPanel();
    void updateCreateTiles();
    QWidget* createFilter();
    void watchList(CardListView* list);
    void copyTicket(const QModelIndex& index);
    // Marks the card of the detail on show, in the list it was chosen from when it is in both.
    void markChoice();
    // The card of the request in the list, or an invalid index.
    QModelIndex cardOf(const CardListView* list, const QVariant& id) const;
    void returnTo(const QVariant& id);
    void moveAcross(CardListView* from, bool downwards);

    LoadablePage* m_page;
    ListDetailLayout* m_layout;
    AcademyActivityPanel* m_academy;
    QWidget* m_createTiles = nullptr;
    NoticeBox* m_noStaffProfile = nullptr;
    QList<Chip*> m_chips;
    SectionHeader* m_needActionTitle;
    RequestCardModel* m_needAction;
    CardListView* m_needActionList;
    RequestCardModel* m_own;
    CardListView* m_ownList;
    EmptySectionCard* m_noOwn;
    // The list the detail on show was chosen from.
    QPointer<CardListView> m_chosenFrom;
    QString m_status = QStringLiteral("all");
};
