/*
 * Carries a failure's message as both text and UTF-8 bytes, since what() must return a pointer
 * that stays valid as long as the exception does.
 */
#include "api_exception.h"

// Reads m_message rather than the moved-from parameter, which works because m_message is declared
// before m_utf8.
ApiException::ApiException(QString message, std::optional<int> statusCode, bool isNetworkError)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
    , m_statusCode(statusCode)
    , m_isNetworkError(isNetworkError)
{}

QString displayText(const std::exception& error)
{
    if (const auto* api = dynamic_cast<const ApiException*>(&error)) {
        return api->message();
    }
    QString text = QString::fromUtf8(error.what());
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0) {
        text.remove(at, 11);
    }
    return text;
}

bool mayChangeOnRetry(const std::exception& error)
{
    const auto* api = dynamic_cast<const ApiException*>(&error);
    if (!api || !api->statusCode()) {
        return true;
    }
    const int status = *api->statusCode();
    return status < 400 || status >= 500 || status == 408 || status == 425 || status == 429;
}
