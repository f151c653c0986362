// A panel laid over the whole window on a dimmed backdrop: the base of sheets and dialogs.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class Overlay : public QWidget
{
    Q_OBJECT

public:
    // Covers the window that holds the widget. The overlay belongs to the screen that holds the
    // widget: when that screen closes, or the widget goes away, the overlay is dismissed.
    explicit Overlay(QWidget* inWindow);
    // Whoever still waits for it learns that it was dismissed.
    ~Overlay() override;

    QWidget* panel() const { return m_panel; }

    // Whether a click beside the panel, or Escape, closes it (with no result).
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }

    void open();
    // Shows the overlay and waits until it closes; its result, or nothing when dismissed. Either way
    // the focus then goes back where it was before the overlay opened.
    QCoro::Task<QVariant> exec();
    bool isOpen() const { return m_open; }
    // Closes with the result; only the first call counts. The overlay deletes itself.
    void finish(const QVariant& result = QVariant());
    // What Escape does: closes a dismissible overlay with no result, and nothing else.
    void escape();

    // The open overlay on top of the window that holds the widget, or null.
    static Overlay* topmostIn(const QWidget* widget);

Q_SIGNALS:
    void finished(const QVariant& result);

protected:
    // Where the panel goes within the overlay's rectangle.
    virtual QRect panelGeometry() const = 0;
    // Called once the overlay shows, with the panel in place.
    virtual void opened() {}
    void placePanel();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round the overlay's own controls, never to the screen under it.
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_panel;
    bool m_dismissible = true;
    bool m_open = false;
    // Where the focus was when the overlay opened; it goes back there when the overlay closes.
    QPointer<QWidget> m_focusBefore;
};
