/*
 * Builds the three variants of one card through static factories, on a padded vertical layout that
 * the private constructor makes. A factory sets only the members its variant has: m_text stays
 * null on a loading card, and m_retry exists only on an error card with a retry text. A click on
 * that button leaves the card as retryRequested(), and the owner of the card does the loading.
 */
#include "kit/state_card.h"

#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/spinner.h"
#include "kit/text_label.h"

#include <QVBoxLayout>

StateCard::StateCard(QWidget* parent)
    : Card(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
}

StateCard* StateCard::loading(QWidget* parent)
{
    auto* card = new StateCard(parent);
    card->setObjectName(QStringLiteral("loadingCard"));
    auto* spinner = new Spinner(32, card);
    spinner->setObjectName(QStringLiteral("loadingIndicator"));
    card->layout()->addWidget(spinner);
    card->layout()->setAlignment(spinner, Qt::AlignCenter);
    return card;
}

StateCard* StateCard::empty(const QString& text, QWidget* parent)
{
    auto* card = new StateCard(parent);
    card->setObjectName(QStringLiteral("emptyCard"));
    card->m_text = new TextLabel(text, AppStyle::Role::secondary, card);
    card->m_text->setObjectName(QStringLiteral("emptyText"));
    card->m_text->setAlignment(Qt::AlignCenter);
    card->layout()->addWidget(card->m_text);
    return card;
}

StateCard* StateCard::error(const QString& text, const QString& retryText, QWidget* parent)
{
    auto* card = new StateCard(parent);
    card->setObjectName(QStringLiteral("errorCard"));
    card->m_text = new TextLabel(text, AppStyle::Role::error, card);
    card->m_text->setObjectName(QStringLiteral("errorText"));
    card->m_text->setAlignment(Qt::AlignCenter);
    card->layout()->addWidget(card->m_text);
    // Leaves m_retry null, so a caller of retryButton() has to expect null for such a card as well
    // as for the other two variants.
    if (retryText.isEmpty()) {
        return card;
    }
    card->m_retry = new Button(retryText, Button::Variant::Primary, card);
    card->m_retry->setObjectName(QStringLiteral("retryButton"));
    card->m_retry->setIcon(IconFont::icon(Icon::refresh, Qt::white, 18));
    card->m_retry->setDefault(true);
    connect(card->m_retry, &QPushButton::clicked, card, &StateCard::retryRequested);
    card->layout()->addWidget(card->m_retry);
    card->layout()->setAlignment(card->m_retry, Qt::AlignCenter);
    return card;
}

// Gives a null string for a loading card, which has no label.
QString StateCard::text() const
{
    return m_text ? m_text->text() : QString();
}

// Has no effect on a loading card: the label is made by the factory and not added later.
void StateCard::setText(const QString& text)
{
    if (m_text) {
        m_text->setText(text);
    }
}
