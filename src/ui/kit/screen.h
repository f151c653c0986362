// A page of the program that the navigation stack shows; it hands a result back when it closes.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QWidget>

class QAction;

class Screen : public QWidget
{
    Q_OBJECT

public:
    explicit Screen(QString title, QWidget* parent = nullptr);
    ~Screen() override;

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);

    // False once the screen, or a screen that holds it (a shell holds its tab pages), was closed; a
    // reply that arrives later is dropped.
    bool isOpen() const;
    // Whether every screen that holds the widget is open; true for a widget outside any screen.
    static bool isOpenAt(const QWidget* widget);
    // The nearest screen that holds the widget, or null.
    static Screen* of(const QWidget* widget);

    // Closes the screen and hands the result to whoever pushed it; only the first call counts.
    void finish(const QVariant& result = QVariant());

    // Buttons at the right end of the title bar while the screen is on top; the screen owns them.
    void addTitleAction(QAction* action);
    const QList<QAction*>& titleActions() const { return m_titleActions; }

    // Asked before the user leaves the screen by going back; a form with typed data asks first.
    virtual QCoro::Task<bool> mayLeave();

Q_SIGNALS:
    void titleChanged(const QString& title);
    void titleActionsChanged();
    // Emitted once, when the screen closes, with the result it hands back (nothing for a plain back).
    void finished(const QVariant& result);

private:
    QString m_title;
    QList<QAction*> m_titleActions;
    bool m_open = true;
};
