/*
 * Turns a failed request into the ApiException that screens show, preferring what the hub said
 * over a general text for the kind of failure.
 */
#include "client_failure.h"

#include "api_exception.h"
#include "reply_check.h"

ApiException mapClientError(const ClientFailure& failure)
{
    // A reply counts only with a status; without one the text comes from the kind. This path is
    // not marked as a network error, because the server did answer.
    if (failure.reply && failure.reply->statusCode) {
        return ApiException(ReplyCheck::failureMessage(*failure.reply), failure.reply->statusCode, false);
    }
    QString message;
    switch (failure.kind) {
    case ClientFailure::Kind::ConnectTimeout:
    case ClientFailure::Kind::ReceiveTimeout:
        message = QStringLiteral("Server terlalu lama merespons. Silakan coba lagi.");
        break;
    case ClientFailure::Kind::SendTimeout:
        message = QStringLiteral("Pengiriman data terlalu lama. Periksa koneksi internet.");
        break;
    case ClientFailure::Kind::ConnectionError:
        message = QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet.");
        break;
    case ClientFailure::Kind::Cancelled:
        message = QStringLiteral("Request dibatalkan.");
        break;
    case ClientFailure::Kind::Other:
        message = QStringLiteral("Koneksi ke server terputus. Silakan coba lagi.");
        break;
    }
    // All the kinds, a cancelled request included, are marked as network errors and carry no
    // status.
    return ApiException(message, std::nullopt, true);
}
