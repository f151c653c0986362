// The catalogue's cards for the grid, narrowed by what the user types.
#pragma once

#include "apps/app_records.h"

#include <QAbstractListModel>

class AppCardModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int
    {
        Category = Qt::UserRole + 1,
        Description,
        IconName,
        Color,
    };

    explicit AppCardModel(QObject* parent = nullptr);

    void setCards(QList<AppRecords::AppCard> cards);
    // Only the cards whose name, description or category hold the text; empty shows all.
    void setFilter(const QString& filter);
    QString filter() const { return m_filter; }
    int totalCount() const { return int(m_cards.size()); }
    const AppRecords::AppCard& card(const QModelIndex& index) const { return m_cards.at(m_shown.at(index.row())); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void refilter();

    QList<AppRecords::AppCard> m_cards;
    QList<qsizetype> m_shown;
    QString m_filter;
};
