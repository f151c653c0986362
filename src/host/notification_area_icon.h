// The program's icon in the desktop's notification area: its tip, and what the user asks of it.
#pragma once

#include <QObject>

class QMenu;

class NotificationAreaIcon : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the desktop has a notification area to put the icon in.
    virtual bool isAvailable() const = 0;
    // Puts the icon there, with its menu.
    virtual void show() = 0;
    virtual void setToolTip(const QString& text) = 0;

    static inline const QString openText = QStringLiteral("Buka Sarvento Access");
    static inline const QString quitText = QStringLiteral("Keluar");

Q_SIGNALS:
    // A click on the icon, or "Buka Sarvento Access".
    void openRequested();
    // "Keluar".
    void quitRequested();

protected:
    // The icon's menu: "Buka Sarvento Access" and "Keluar".
    void fillMenu(QMenu* menu);
};
