// A modal dialog inside the window: a title, content and buttons that close it with a result.
#pragma once

#include "kit/overlay.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class Dialog : public Overlay
{
    Q_OBJECT

public:
    // A dialog built with setDismissible(false) closes only through its buttons.
    Dialog(QWidget* inWindow, const QString& title, const QString& message = QString());

    QVBoxLayout* contentLayout() const { return m_content; }
    // A button that closes the dialog with the result; the default one answers Enter. A destructive
    // one (it throws something away, rejects, signs out) is red.
    QPushButton* addButton(const QString& text, const QVariant& result, bool isDefault = false,
                           bool destructive = false);
    // A form dialog grows with the window up to the readable width, then stays centred; a plain one
    // (a message, a question) keeps a compact width.
    void setWide(bool wide) { m_wide = wide; }
    static constexpr int compactWidth = 480;

protected:
    QRect panelGeometry() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_content;
    QHBoxLayout* m_buttons;
    QPushButton* m_default = nullptr;
    bool m_wide = false;
};
