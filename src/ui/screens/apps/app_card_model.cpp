/*
 * Keeps the full list of cards and, beside it, the positions of those that pass the filter; views
 * see only the latter. Both setters rebuild the positions inside a model reset, so a view never
 * reads them half done.
 */
#include "screens/apps/app_card_model.h"

#include <QColor>

AppCardModel::AppCardModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void AppCardModel::setCards(QList<AppRecords::AppCard> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    refilter();
    endResetModel();
}

void AppCardModel::setFilter(const QString& filter)
{
    if (filter == m_filter) {
        return;
    }
    beginResetModel();
    m_filter = filter;
    refilter();
    endResetModel();
}

// Stores positions, not copies: if cards 1 and 3 of four match, m_shown is {1, 3} and view row 1
// leads to card 3. It must run after every change of m_cards, or the positions point into the old
// list.
void AppCardModel::refilter()
{
    m_shown.clear();
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i].matches(m_filter)) {
            m_shown.append(i);
        }
    }
}

int AppCardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant AppCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size()) {
        return {};
    }
    const AppRecords::AppCard& app = card(index);
    switch (role) {
    case Qt::DisplayRole:
        return app.name;
    case Qt::AccessibleTextRole:
        return app.category.isEmpty() ? app.name : app.name + QStringLiteral(", ") + app.category;
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole:
    case Description:
        return app.description;
    case Category:
        return app.category;
    case IconName:
        return int(app.icon);
    case Color:
        return QColor::fromRgba(app.color);
    default:
        return {};
    }
}
