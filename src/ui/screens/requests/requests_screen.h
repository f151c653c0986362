// The "Aktivitas" tab: new requests, the academy summary, and the requests waiting for the user and
// filed by the user, filtered by status.
#pragma once

#include "kit/screen.h"
#include "requests/request_records.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

class AcademyActivityPanel;
class CardListView;
class Chip;
class EmptySectionCard;
class LoadablePage;
class RequestCardModel;
class SectionHeader;

class RequestsScreen : public Screen
{
    Q_OBJECT

public:
    explicit RequestsScreen(QWidget* parent = nullptr);

    LoadablePage* page() const { return m_page; }
    QString statusFilter() const { return m_status; }
    RequestCardModel* needActionModel() const { return m_needAction; }
    RequestCardModel* ownModel() const { return m_own; }
    CardListView* needActionList() const { return m_needActionList; }
    CardListView* ownList() const { return m_ownList; }
    AcademyActivityPanel* academyPanel() const { return m_academy; }

    void loadRequests();
    // Another status: the chips follow at once and the lists load again; the same status does nothing.
    void changeStatus(const QString& key);
    // Opens the request's detail; a request whose id is no whole number cannot be opened.
    void openDetail(const QModelIndex& index);
    void openPitForm();
    void openKasbonForm();
    void openAcademy();

private:
    struct Loaded
    {
        QList<RequestRecords::RequestCard> waiting;
        QList<RequestRecords::RequestCard> own;
        RequestRecords::AcademyActivity academy;
    };
    static QCoro::Task<Loaded> fetch(QString status);
    static Loaded read(const QJsonObject& dashboardReply, const QList<QJsonObject>& ownItems);
    static QCoro::Task<> openForm(QPointer<RequestsScreen> self, bool pit);
    static QCoro::Task<> visitAcademy(QPointer<RequestsScreen> self);
    bool showLoaded(const Loaded& loaded);
    QWidget* createHeader();
    QWidget* createRequestPanel();
    QWidget* createFilter();
    void watchList(CardListView* list);
    void copyTicket(const QModelIndex& index);

    LoadablePage* m_page;
    AcademyActivityPanel* m_academy;
    QList<Chip*> m_chips;
    SectionHeader* m_needActionTitle;
    RequestCardModel* m_needAction;
    CardListView* m_needActionList;
    RequestCardModel* m_own;
    CardListView* m_ownList;
    EmptySectionCard* m_noOwn;
    QString m_status = QStringLiteral("all");
};
