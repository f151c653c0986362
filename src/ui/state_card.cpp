/*
 * Makes the card that stands in for content while it loads, when there is none, or when loading
 * failed. Each static function builds one of these forms on the column that the shared constructor
 * lays out, and names the card and its parts so that they can be found by object name. The error
 * form passes a click on its button on as the card's own signal, so its owner decides what to load
 * again.
 */
#include "state_card.h"

#include "palette.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

StateCard::StateCard(QWidget* parent)
    : Card(parent)
{
    // Has to exist before the static functions go on, since they add their widgets through
    // layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
}

StateCard* StateCard::loading(QWidget* parent)
{
    auto* card = new StateCard(parent);
    card->setObjectName(QStringLiteral("loadingCard"));
    auto* spinner = new QProgressBar(card);
    spinner->setObjectName(QStringLiteral("loadingIndicator"));
    spinner->setAccessibleName(QStringLiteral("Memuat"));
    // An empty range turns the progress bar into a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    card->layout()->addWidget(spinner);
    card->layout()->setAlignment(spinner, Qt::AlignCenter);
    return card;
}

StateCard* StateCard::empty(const QString& text, QWidget* parent)
{
    auto* card = new StateCard(parent);
    card->setObjectName(QStringLiteral("emptyCard"));
    card->m_text = new QLabel(text, card);
    card->m_text->setWordWrap(true);
    card->m_text->setAlignment(Qt::AlignCenter);
    // QColor::name() gives #rrggbb without the alpha part, a form that the style sheet reads.
    card->m_text->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Palette::grey).name()));
    card->layout()->addWidget(card->m_text);
    return card;
}

StateCard* StateCard::error(const QString& text, const QString& retryText, QWidget* parent)
{
    auto* card = new StateCard(parent);
    card->setObjectName(QStringLiteral("errorCard"));
    card->m_text = new QLabel(text, card);
    card->m_text->setObjectName(QStringLiteral("errorText"));
    card->m_text->setWordWrap(true);
    card->m_text->setAlignment(Qt::AlignCenter);
    card->m_text->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Palette::red).name()));
    auto* retry = new QPushButton(retryText, card);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setAccessibleName(retryText);
    retry->setDefault(true);
    connect(retry, &QPushButton::clicked, card, &StateCard::retryRequested);
    card->layout()->addWidget(card->m_text);
    card->layout()->addWidget(retry);
    card->layout()->setAlignment(retry, Qt::AlignCenter);
    return card;
}

QString StateCard::text() const
{
    // A card without a text label, such as the loading one, answers with an empty string.
    return m_text ? m_text->text() : QString();
}
