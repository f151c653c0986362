// The card a page shows instead of its content while loading, when empty, or after a failure.
#pragma once

#include "kit/card.h"

class Button;
class TextLabel;

class StateCard : public Card
{
    Q_OBJECT

public:
    static StateCard* loading(QWidget* parent = nullptr);
    static StateCard* empty(const QString& text, QWidget* parent = nullptr);
    // The failure's text in red and, unless the retry text is empty, a button that asks to load again.
    static StateCard* error(const QString& text, const QString& retryText = QStringLiteral("Coba Lagi"),
                            QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    Button* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

private:
    explicit StateCard(QWidget* parent);
    TextLabel* m_text = nullptr;
    Button* m_retry = nullptr;
};
