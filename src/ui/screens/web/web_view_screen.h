// A web service of the organisation, opened in the default browser when the user asks for it.
#pragma once

#include "kit/screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

class Button;
class SendAction;

class WebViewScreen : public Screen
{
    Q_OBJECT

public:
    // Gives a new address for each opening, such as a page that the browser may fetch only once.
    using AddressSource = std::function<QCoro::Task<QString>()>;

    WebViewScreen(const QString& title, std::optional<QString> url, QWidget* parent = nullptr);
    // Each opening asks the source for its address; a failure of the source shows in red.
    WebViewScreen(const QString& title, AddressSource source, QWidget* parent = nullptr);

    // Hands the address to the browser; "Link tidak dapat dibuka." when the system cannot open it.
    void openExternal();
    // The title bar's action: the same as "Buka Sekarang".
    void reloadPage() { openExternal(); }

    Button* openButton() const { return m_open; }
    // The fixed address; none for a screen whose address comes fresh for each opening.
    const std::optional<QString>& url() const { return m_url; }
    bool opensFreshAddresses() const { return bool(m_source); }
    // What the card says: the service opens in the default browser of the platform the program runs on.
    static QString explanationText();

private:
    explicit WebViewScreen(const QString& title, QWidget* parent);
    static QCoro::Task<QString> openFresh(QPointer<WebViewScreen> self, AddressSource source);
    // False, with the message shown, when the address does not parse or the system did not open it.
    bool open(const QString& address);

    std::optional<QString> m_url;
    AddressSource m_source;
    Button* m_open;
    SendAction* m_send;
};
