// Keeps a widget's data as fresh as the hub's: when a family it shows changed, it loads again at once
// while on show, or when it is next shown.
#pragma once

#include "app/data_changes.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

class DataFollower : public QObject
{
    Q_OBJECT

public:
    // The widget owns the follower; reload runs on the UI thread, never while the widget is hidden.
    static DataFollower* follow(QWidget* widget, DataChanges::Families families, std::function<void()> reload);

    // A change arrived while the widget was hidden and waits for it to show.
    bool isPending() const { return m_pending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataFollower(QWidget* widget, DataChanges::Families families, std::function<void()> reload);
    void take(DataChanges::Families families, const QObject* source);

    QPointer<QWidget> m_widget;
    DataChanges::Families m_families;
    std::function<void()> m_reload;
    bool m_pending = false;
};
