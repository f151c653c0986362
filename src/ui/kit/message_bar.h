// The short message at the bottom of the window; it belongs to the window, not to a screen.
#pragma once

#include <QTimer>
#include <QWidget>

#include <chrono>

class QLabel;

class MessageBar : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        Plain,
        Success, // green
        Failure, // red
        Warning, // amber
    };

    // Lays itself over the bottom of the given window.
    explicit MessageBar(QWidget* window);

    // The bar of the window that holds the widget, or nothing.
    static MessageBar* of(const QWidget* widget);
    // Shows the text in the bar of the widget's window; nothing happens where there is none.
    static void post(const QWidget* from, const QString& text, Kind kind = Kind::Plain);
    static void post(MessageBar* bar, const QString& text, Kind kind = Kind::Plain);

    // Shows the text for the duration (4 seconds unless set); a newer message replaces it.
    void showMessage(const QString& text, Kind kind = Kind::Plain);
    QString text() const;
    Kind kind() const { return m_kind; }
    void setDuration(std::chrono::milliseconds duration) { m_duration = duration; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QLabel* m_label;
    QTimer m_timer;
    Kind m_kind = Kind::Plain;
    std::chrono::milliseconds m_duration{4000};
};
