// A list and the detail of what was chosen in it, as Material's list-detail layout and libadwaita's
// navigation split view arrange them: on a wide page side by side, the chosen item marked in the list;
// on a narrow one the list fills the page. A detail opened on a narrow page is pushed over it; one on
// show when the page narrows stays where it is and the list steps aside, the title bar offering the
// way back to the list (the control and Escape). The detail is never moved out of its place for a
// change of width: moving a widget has Qt restyle all it holds. Beside the list, the detail's
// window-wide shortcuts that the list has too (F5) are the list's.
#pragma once

#include "icon.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class IconLabel;
class PushedDetail;
class QVBoxLayout;
class Screen;
class TextLabel;

class ListDetailLayout : public QWidget
{
    Q_OBJECT

public:
    // Shows a screen over the window, which owns it from then on (the navigation stack pushes it);
    // false when there is nowhere to show it.
    using Push = std::function<bool(Screen*)>;
    // Makes the detail screen of a key.
    using MakeDetail = std::function<Screen*()>;

    // The list's width on a wide page: three eighths of the layout, within these bounds.
    static constexpr int listMinimumWidth = 380;
    static constexpr int listMaximumWidth = 480;
    // The narrowest detail pane: a readable column of cards within its page margins.
    static constexpr int detailMinimumWidth = 720;
    // From this width of the layout on, the list and the detail show side by side.
    static constexpr int wideWidth = listMinimumWidth + detailMinimumWidth;

    // Takes the list over: a page that scrolls on its own (cards, sections, a header).
    explicit ListDetailLayout(QWidget* list, QWidget* parent = nullptr);
    ~ListDetailLayout() override;

    // How a detail goes over the window while the layout is narrow.
    void setPush(Push push);
    // What the detail pane shows while nothing is chosen.
    void setPlaceholder(const QString& text, Icon icon = Icon::inbox);

    QWidget* list() const { return m_list; }
    QWidget* detailPane() const { return m_pane; }
    bool isWide() const { return m_state == State::beside; }
    // The detail shows alone in place of the list, which stepped aside for it on a narrow page.
    bool isListAside() const { return m_state == State::detailAlone || m_state == State::askingToLeave; }
    // The detail on show, beside the list or pushed over it; null while there is none.
    Screen* detail() const { return m_detail; }
    // The key the detail on show was opened with (a request's id); null while there is none.
    QVariant detailKey() const { return m_key; }
    bool isDetailPushed() const;

    // Shows the key's detail: beside the list when wide, pushed over it when narrow. The detail on
    // show closes for it without being asked (going back to the list asks it, mayLeave); for
    // the key already on show nothing is made and nothing changes. The layout owns the detail; a
    // detail that finishes itself closes.
    void openDetail(const QVariant& key, const MakeDetail& make);
    // Closes the detail on show: the pane shows its placeholder again, a pushed detail goes back.
    void closeDetail();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The detail on show changed: opened, replaced, or closed (with a null key).
    void detailChanged(const QVariant& key);
    // The user went back from a detail to the list (from a pushed one, or from one the list stepped
    // aside for), which should give the keyboard back to what the key names. Emitted after the
    // navigation settled.
    void returnedToList(const QVariant& key);
    void wideChanged(bool wide);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class PushedDetail;

    // What the layout shows, and what it waits for.
    enum class State
    {
        listAlone,     // narrow: the list fills the page (a detail chosen in it is pushed over it)
        beside,        // wide: the list and the detail side by side
        detailAlone,   // narrow: the detail on show in the list's place, the list stepped aside
        askingToLeave, // as detailAlone, while the detail is asked whether it may go back to the list
    };

    int listWidth() const;
    // Follows the width: side by side, the list alone, or the detail alone with the list aside.
    void place(bool wide);
    void setState(State state);
    // The way back to the list, offered to the screen's title bar while the list is aside and shown.
    void updateInnerStep();
    static QCoro::Task<> stepBack(QPointer<ListDetailLayout> self);
    // Tells, once the navigation settled, that the user went back to the list from the key's detail.
    void announceReturn(const QVariant& key);
    // Beside the list, the detail's shortcuts that the list has too are the list's.
    void showInPane(Screen* detail, bool beside);
    bool push(Screen* detail);
    // The pushed detail's page changed width: when the layout would be wide again, it takes it back.
    void pushedResized();
    void takeBack();
    void pushedClosed();
    // The detail on show goes without a word (another takes its place).
    void discard();

    QWidget* m_list;
    QWidget* m_pane;
    QVBoxLayout* m_paneLayout;
    QWidget* m_placeholder;
    IconLabel* m_placeholderIcon;
    TextLabel* m_placeholderText;
    QPointer<Screen> m_detail;
    QPointer<PushedDetail> m_pushed;
    QVariant m_key;
    Push m_push;
    State m_state = State::listAlone;
    QPointer<Screen> m_stepScreen;
    // Where the keyboard was in the list when the list stepped aside.
    QPointer<QWidget> m_listFocus;
    // How much narrower than its window the layout was when last seen on show.
    int m_besideWidth = 0;
};
