// Paints one notification card: the source tile with its unread dot, the title and message in up to
// two lines each, and the badges; unread cards on the brand's soft look.
#pragma once

#include <QStyledItemDelegate>

class NotificationCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit NotificationCardDelegate(QObject* parent = nullptr);

    static constexpr int cardHeight = 128;
    static constexpr int gap = 10;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
