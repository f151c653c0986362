// A web service of the organisation, opened in the default browser when the user asks for it.
#pragma once

#include "kit/screen.h"

#include <optional>

class Button;

class WebViewScreen : public Screen
{
    Q_OBJECT

public:
    WebViewScreen(const QString& title, std::optional<QString> url, QWidget* parent = nullptr);

    // Hands the address to the browser; "Link tidak dapat dibuka." when that fails.
    void openExternal();
    // The title bar's action: the same as "Buka Sekarang".
    void reloadPage() { openExternal(); }

    Button* openButton() const { return m_open; }
    const std::optional<QString>& url() const { return m_url; }

private:
    std::optional<QString> m_url;
    Button* m_open;
};
