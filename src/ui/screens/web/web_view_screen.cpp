#include "screens/web/web_view_screen.h"

#include "desktop_services.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/message_bar.h"
#include "kit/readable_column.h"
#include "kit/send_action.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "url_opener.h"

#include <QAction>
#include <QVBoxLayout>

namespace {

constexpr int cardWidth = 520;
constexpr int globeSize = 64;

} // namespace

QString WebViewScreen::explanationText()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Versi Windows akan membuka layanan internal melalui browser default agar login dan seluruh "
                          "fungsi tetap stabil.");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("Versi macOS akan membuka layanan internal melalui browser default macOS agar login dan "
                          "seluruh fungsi tetap stabil.");
#else
    return QStringLiteral("Versi Linux akan membuka layanan internal melalui browser default desktop Linux agar login "
                          "dan seluruh fungsi tetap stabil.");
#endif
}

WebViewScreen::WebViewScreen(const QString& title, std::optional<QString> url, QWidget* parent)
    : WebViewScreen(title, parent)
{
    // Set after the widgets are built, which is early enough because the address is read at the
    // click.
    m_url = std::move(url);
}

WebViewScreen::WebViewScreen(const QString& title, AddressSource source, QWidget* parent)
    : WebViewScreen(title, parent)
{
    m_source = std::move(source);
}

WebViewScreen::WebViewScreen(const QString& title, QWidget* parent)
    : Screen(title, parent)
    , m_open(new Button(QStringLiteral("Buka Sekarang"), Button::Variant::Primary))
    , m_send(new SendAction(m_open))
{
    setObjectName(QStringLiteral("webViewScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);

    auto* openInBrowser =
        new QAction(IconFont::icon(Icon::openInNew, Tone::info), QStringLiteral("Buka di browser"), this);
    openInBrowser->setObjectName(QStringLiteral("openInBrowserAction"));
    connect(openInBrowser, &QAction::triggered, this, &WebViewScreen::reloadPage);
    addTitleAction(openInBrowser);

    auto* card = new Card;
    card->setObjectName(QStringLiteral("externalBrowserCard"));
    QVBoxLayout* cardLayout = card->column(Card::Padding::roomy);
    cardLayout->setSpacing(Spacing::item);
    auto* globe = new IconLabel(Icon::web, Tone::info, globeSize, card);
    globe->setObjectName(QStringLiteral("browserIcon"));
    cardLayout->addWidget(globe, 0, Qt::AlignHCenter);
    auto* heading = new TextLabel(QStringLiteral("Buka layanan di browser"), AppStyle::Role::title, card);
    heading->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(heading);
    auto* explanation = new TextLabel(explanationText(), AppStyle::Role::secondary, card);
    explanation->setObjectName(QStringLiteral("browserExplanation"));
    explanation->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(explanation);
    m_open->setParent(card);
    m_open->setObjectName(QStringLiteral("openNowButton"));
    m_open->setIcon(IconFont::iconOnBlue(Icon::openInNew));
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, &WebViewScreen::openExternal);
    cardLayout->addWidget(m_open);

    layout->addStretch();
    layout->addWidget(new ReadableColumn(card, cardWidth));
    layout->addStretch(2);
    setFocusProxy(m_open);
}

void WebViewScreen::openExternal()
{
    // A source takes precedence over a fixed address. The lambda holds a guarded pointer and its
    // own copy of the source, so the request does not depend on the screen staying alive.
    if (m_source) {
        m_send->trigger([self = QPointer<WebViewScreen>(this), source = m_source] { return openFresh(self, source); });
        return;
    }
    // With no address or an empty one the click does nothing and shows no message.
    if (m_url && !m_url->isEmpty()) {
        open(*m_url);
    }
}

// Static and with parameters by value, because a coroutine keeps those in its own frame: they
// outlive the lambda that started it and the screen itself.
QCoro::Task<QString> WebViewScreen::openFresh(QPointer<WebViewScreen> self, AddressSource source)
{
    auto fetching = source();
    const QString address = co_await std::move(fetching);
    // The screen may have been deleted or closed while the address was on its way; the address is
    // then dropped and no browser opens.
    if (self && self->isOpen()) {
        self->open(address);
    }
    co_return QString();
}

bool WebViewScreen::open(const QString& address)
{
    const QUrl parsed(address, QUrl::StrictMode);
    const auto cannotOpen = [self = QPointer<WebViewScreen>(this)] {
        if (self && self->isOpen()) {
            MessageBar::post(self, QStringLiteral("Link tidak dapat dibuka."));
        }
    };
    if (parsed.isValid() && DesktopServices::urlOpener().openWatched(parsed, cannotOpen)) {
        return true;
    }
    cannotOpen();
    return false;
}
