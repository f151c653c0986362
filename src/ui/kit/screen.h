// A page of the program that the navigation stack shows; it hands a result back when it closes.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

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

    // A step within the screen that the user goes back from without leaving it: a detail shown in
    // place of its list. While one is offered, the title bar shows its title and a back control, and
    // going back (the control, Escape, Alt+Left) takes that step first.
    struct InnerStep
    {
        QString title;
        std::function<void()> back;
    };
    // One step a screen; the owner offers it anew when it changes and it goes with the owner.
    void offerInnerStep(QObject* owner, InnerStep step);
    void withdrawInnerStep(const QObject* owner);
    // The step offered by this screen or by a screen it holds; null while there is none.
    const InnerStep* innerStep() const;

protected:
    // Called once as the screen closes, before `finished` goes out: a screen stops here what it runs
    // (timers, the camera, the window's protection). A screen deleted while open reaches only the base's
    // from the base's destructor, so a screen that overrides it calls `finish()` in its own destructor.
    // (A screen never handles its own `finished`: that would reach a half-destroyed screen.)
    virtual void closing() {}

Q_SIGNALS:
    void titleChanged(const QString& title);
    void titleActionsChanged();
    // Emitted once, when the screen closes, with the result it hands back (nothing for a plain back).
    void finished(const QVariant& result);
    // This screen, or a screen it holds, offered or withdrew an inner step.
    void innerStepChanged();

private:
    void announceInnerStep();

    QString m_title;
    QList<QAction*> m_titleActions;
    bool m_open = true;
    std::optional<InnerStep> m_step;
    QPointer<QObject> m_stepOwner;
    QMetaObject::Connection m_stepOwnerGone;
};
