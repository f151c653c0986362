#include "screens/web/web_view_screen.h"

#include "desktop_services.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/icon_font.h"
#include "kit/message_bar.h"
#include "kit/text_label.h"
#include "palette.h"
#include "url_opener.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

WebViewScreen::WebViewScreen(const QString& title, std::optional<QString> url, QWidget* parent)
    : Screen(title, parent)
    , m_url(std::move(url))
    , m_open(new Button(QStringLiteral("Buka Sekarang"), Button::Variant::Primary))
{
    setObjectName(QStringLiteral("webViewScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 24);

    auto* openInBrowser = new QAction(IconFont::icon(Icon::openInNew, QColor::fromRgba(Palette::blue)),
                                      QStringLiteral("Buka di browser"), this);
    openInBrowser->setObjectName(QStringLiteral("openInBrowserAction"));
    connect(openInBrowser, &QAction::triggered, this, &WebViewScreen::reloadPage);
    addTitleAction(openInBrowser);

    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("externalBrowserCard"));
    card->setMaximumWidth(520);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(28, 32, 28, 28);
    cardLayout->setSpacing(12);
    auto* icon = new QLabel(card);
    icon->setPixmap(IconFont::icon(Icon::web, QColor::fromRgba(Palette::blue), 64).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(icon);
    auto* heading = new TextLabel(QStringLiteral("Buka layanan di browser"), AppStyle::Role::title, card);
    heading->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(heading);
    auto* explanation = new TextLabel(QStringLiteral("Versi Windows akan membuka layanan internal melalui browser "
                                                     "default agar login dan seluruh fungsi tetap stabil."),
                                      AppStyle::Role::secondary, card);
    explanation->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(explanation);
    m_open->setParent(card);
    m_open->setObjectName(QStringLiteral("openNowButton"));
    m_open->setIcon(IconFont::icon(Icon::openInNew, Qt::white));
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, &WebViewScreen::openExternal);
    cardLayout->addWidget(m_open);

    layout->addStretch();
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    setFocusProxy(m_open);
}

void WebViewScreen::openExternal()
{
    if (!m_url || m_url->isEmpty()) {
        return;
    }
    const QUrl address(*m_url, QUrl::StrictMode);
    if (address.isValid() && DesktopServices::urlOpener().open(address)) {
        return;
    }
    if (MessageBar* bar = MessageBar::of(this); bar && isOpen()) {
        bar->showMessage(QStringLiteral("Link tidak dapat dibuka."));
    }
}
