// The checks every hub reply goes through, and the Indonesian texts for failing replies.
#pragma once

#include "api_reply.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ReplyCheck {

// A reply from raw bytes: JSON when they parse as JSON, else text.
ApiReply parseBody(std::optional<int> statusCode, const QByteArray& bytes);

// Any reply body as a JSON object; text that is not JSON becomes {"message": text}.
QJsonObject decode(const QJsonValue& body);

// The checked object of a reply, or throws ApiException with the reply's own message.
QJsonObject handleResponse(const ApiReply& reply);

// The message for a reply that failed with the given status: "message", "error", the first
// validation error, then the status' default text.
QString failureMessage(const QJsonObject& object, int status, const QString& firstErrorField = {});
QString failureMessage(const ApiReply& reply);

// The first message of the first field of an "errors" object. QJsonObject sorts its keys, so the
// caller names the field that came first in the reply when it knows it.
std::optional<QString> firstValidationError(const QJsonObject& object, const QString& firstField = {});

QString defaultStatusMessage(int status);

// Parses a JSON text of any kind; nothing when it is not JSON.
std::optional<QJsonValue> parseJson(const QByteArray& text);

} // namespace ReplyCheck
