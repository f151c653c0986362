// The web addresses of a text under the heading "Tautan", one outlined button each; nothing without any.
#pragma once

#include "notifications/notification_records.h"

#include <QWidget>

class Button;

class LinkButtons : public QWidget
{
    Q_OBJECT

public:
    explicit LinkButtons(const QList<NotificationRecords::LinkButton>& links, QWidget* parent = nullptr);

    QList<Button*> buttons() const { return m_buttons; }

    // Hands the address to the browser; "Tautan tidak dapat dibuka." when it cannot be opened.
    static void openExternalUrl(const QWidget* from, const QString& url);

private:
    QList<Button*> m_buttons;
};
