// The road under every hub operation: requests bounded by their time limits, one retry of a GET, the bearer token
// and its secret store, and each reply read into an ApiReply.
#pragma once

#include "api_reply.h"
#include "forms/chosen_file.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <optional>

class Clock;
class CredentialStore;
class QNetworkAccessManager;

class HubTransport
{
public:
    HubTransport() = delete;

    struct Timeouts
    {
        std::chrono::milliseconds connect{8000};
        std::chrono::milliseconds send{15000};
        std::chrono::milliseconds receive{15000};
        std::chrono::milliseconds multipartSend{60000};
        std::chrono::milliseconds multipartReceive{60000};
    };

    // What the transport works with. Anything left null gets the platform default on first use.
    // None of the pointers is owned; each must outlive the transport's use of it.
    struct Environment
    {
        QString baseAddress;
        QNetworkAccessManager* network = nullptr;
        CredentialStore* credentials = nullptr;
        Clock* clock = nullptr;
        Timeouts timeouts;
    };

    using Query = QList<QPair<QString, QString>>;
    using FormFields = QList<QPair<QString, QString>>;
    using FileParts = QList<QPair<QString, ChosenFile>>;

    // Whether a request carries the session's token; sign-in sends none.
    enum class Authorization
    {
        bearer,
        none,
    };

    // Replaces the environment and starts over signed out and not initialised.
    static void configure(Environment environment);
    static QString baseAddress();
    // The path without surrounding blanks and leading slashes, as it follows the base address.
    static QString apiPath(const QString& path);

    // The session's token, read from the secret store on first use.
    static QCoro::Task<std::optional<QString>> token();
    // Stores a new session's token and sends it from the next request on.
    static QCoro::Task<> keepToken(QString token);
    // Forgets the token, here and in the secret store.
    static QCoro::Task<> clearLocalSession();
    // Deletes every entry of the secret store; a failure is ignored.
    static QCoro::Task<> resetSecureStorage();

    // The raw reply. A GET is sent once more after a gateway status or a connection failure; writes never are.
    static QCoro::Task<ApiReply> get(QString path, Query queryParameters = {});
    static QCoro::Task<ApiReply> post(QString path, std::optional<QJsonObject> body = std::nullopt,
                                      Authorization authorization = Authorization::bearer);
    static QCoro::Task<ApiReply> put(QString path, std::optional<QJsonObject> body = std::nullopt);
    // The checked reply of a form with text fields and files.
    static QCoro::Task<QJsonObject> multipartPost(QString path, FormFields fields,
                                                  std::optional<ChosenFile> file = std::nullopt,
                                                  QString fileField = QString(), FileParts files = {});

    // Aborts every request in flight; each fails with "Request dibatalkan.".
    static void cancelPendingRequests();
};
