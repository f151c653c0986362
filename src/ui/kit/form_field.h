// A labelled input: the label above, the input with an optional leading icon and trailing action,
// and under it a hint, or an inline error in its place.
#pragma once

#include "icon.h"

#include <QWidget>

class QLineEdit;
class QToolButton;
class TextLabel;

class FormField : public QWidget
{
    Q_OBJECT

public:
    // Without an input of its own the field makes a single-line text input.
    explicit FormField(const QString& label, QWidget* input = nullptr, QWidget* parent = nullptr);

    QWidget* input() const { return m_input; }
    // The input as a text input, or null when it is another kind.
    QLineEdit* lineEdit() const;
    QString label() const;

    // A decoration in front of the text; not focusable, not a button.
    void setLeadingIcon(Icon icon);
    // A small button at the end of a text input, named for screen readers.
    QToolButton* addTrailingAction(Icon icon, const QString& accessibleName);
    // The eye at the end of a password input: an open eye while the password is hidden, a crossed-out
    // eye while it shows.
    QToolButton* addPasswordToggle();

    void setHint(const QString& hint);
    // An error replaces the hint and outlines the input in red; an empty text clears it.
    void setError(const QString& error);
    QString error() const { return m_errorText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeDecorations();
    void updateMessage();

    TextLabel* m_label;
    QWidget* m_input;
    QWidget* m_leading = nullptr;
    QToolButton* m_trailing = nullptr;
    TextLabel* m_message;
    QString m_hint;
    QString m_errorText;
};
