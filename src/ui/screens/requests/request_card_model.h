// The cards of a request list, for a CardListView.
#pragma once

#include "requests/request_records.h"

#include <QAbstractListModel>

class RequestCardModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int
    {
        // qint64, or nothing when the request cannot be opened.
        RequestId = Qt::UserRole + 100,
        // The ticket number, empty when the hub gave none.
        Ticket,
    };

    // The ticket number as the request screens show it: "-" when there is none.
    static QString shownTicket(const QString& ticket);

    explicit RequestCardModel(QObject* parent = nullptr);
    ~RequestCardModel() override;

    void setCards(QList<RequestRecords::RequestCard> cards);
    const QList<RequestRecords::RequestCard>& cards() const { return m_cards; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<RequestRecords::RequestCard> m_cards;
};
