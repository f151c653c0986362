/*
 * Serves a flat list of request cards to a card list through the roles it paints with, plus two
 * roles of its own for the request's id and ticket. setCards replaces the whole list at once, and
 * the replaced list is handed to OffThread to be freed.
 */
#include "screens/requests/request_card_model.h"

#include "kit/card_list_view.h"
#include "kit/tone_colors.h"
#include "off_thread.h"

#include <utility>

RequestCardModel::RequestCardModel(QObject* parent)
    : QAbstractListModel(parent)
{}

RequestCardModel::~RequestCardModel()
{
    // The last list may be as long as any replaced one, so it is freed the same way.
    OffThread::release(std::move(m_cards));
}

void RequestCardModel::setCards(QList<RequestRecords::RequestCard> cards)
{
    // The swap has to happen between the two reset calls, so that views drop their indexes into
    // the old list before they read the new one.
    beginResetModel();
    // A long list takes a while to free; a worker does it.
    OffThread::release(std::exchange(m_cards, std::move(cards)));
    endResetModel();
}

QString RequestCardModel::shownTicket(const QString& ticket)
{
    return ticket.isEmpty() ? QStringLiteral("-") : ticket;
}

int RequestCardModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a card, and cards have no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant RequestCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size()) {
        return {};
    }
    const RequestRecords::RequestCard& card = m_cards.at(index.row());
    switch (role) {
    case CardRoles::Title:
        return card.title;
    case CardRoles::Subtitle:
        return shownTicket(card.ticket);
    case CardRoles::Caption:
        return card.branch;
    case CardRoles::StatusText:
        return card.status;
    case CardRoles::StatusColor:
    // The icon shares the status's tone, so the two cannot differ in colour.
    case CardRoles::IconColor:
        return ToneColors::color(card.tone);
    case CardRoles::IconName:
        return int(Icon::assignment);
    case CardRoles::Opens:
        return true;
    // Read out as one line, such as "Title, -, Status" for a card with neither ticket nor branch.
    case Qt::AccessibleTextRole: {
        QStringList parts{card.title, shownTicket(card.ticket)};
        if (!card.branch.isEmpty()) {
            parts.append(card.branch);
        }
        parts.append(card.status);
        return parts.join(QStringLiteral(", "));
    }
    case Qt::ToolTipRole:
        return shownTicket(card.ticket);
    case RequestId:
        return card.id ? QVariant(*card.id) : QVariant();
    // The raw ticket, for code that needs the value: where the subtitle shows "-", this role gives
    // an empty string.
    case Ticket:
        return card.ticket;
    default:
        return {};
    }
}
