// The error every hub operation raises: a message ready to show, plus where it came from.
#pragma once

#include <QString>

#include <exception>
#include <optional>

class ApiException : public std::exception
{
public:
    explicit ApiException(QString message, std::optional<int> statusCode = std::nullopt, bool isNetworkError = false);

    const QString& message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    bool isNetworkError() const { return m_isNetworkError; }

    // The text form of the error is its message alone.
    QString toString() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    std::optional<int> m_statusCode;
    bool m_isNetworkError;
};

// The text a screen shows for any caught error: its text form without the first "Exception: ".
QString displayText(const std::exception& error);
// Whether asking the same again may bring another answer: not when the hub refused the request itself
// (a 4xx status other than a timeout or too many requests).
bool mayChangeOnRetry(const std::exception& error);
