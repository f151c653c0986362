/*
 * Builds a static page from a title, an icon and a text: an optional heading, then a card with the
 * icon tile above the centred message. The heading is left out when the title bar already shows
 * the title.
 */
#include "kit/upcoming_page.h"

#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/icon_tile.h"
#include "kit/text_label.h"

#include <QVBoxLayout>

UpcomingPage::UpcomingPage(const QString& title, Icon icon, const QString& text, Heading heading, QWidget* parent)
    : Screen(title, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    if (heading == Heading::shown) {
        layout->addWidget(new TextLabel(title, AppStyle::Role::title, this));
    }
    auto* card = new Card(this);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 32, 24, 32);
    cardLayout->setSpacing(12);
    cardLayout->addWidget(new IconTile(icon, Tone::info, 56, card), 0, Qt::AlignHCenter);
    auto* message = new TextLabel(text, AppStyle::Role::body, card);
    message->setObjectName(QStringLiteral("upcomingPageText"));
    message->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(message);
    layout->addWidget(card);
    // Takes the spare height, so the card stays at the top instead of growing with the window.
    layout->addStretch();
}

Screen* UpcomingPage::screen(const QString& title, Icon icon, const QString& text)
{
    // Created without a parent, so whoever opens the screen must take ownership of it.
    return new UpcomingPage(title, icon, text, Heading::inTitleBar);
}
