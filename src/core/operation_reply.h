// What the hub's operations hand back from a reply: the checked object, its data as a list or an object with the
// operation's fallback, and the hub's message.
#pragma once

#include "api_reply.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace OperationReply {

// The reply's object once it passed ReplyCheck::handleResponse, which throws for a failing reply.
QJsonObject checked(const ApiReply& reply);

// The objects of the checked reply's "data" list, in order; none when "data" is no list.
QList<QJsonObject> dataList(const ApiReply& reply);

// The checked reply's "data" object; an empty one when "data" is no object.
QJsonObject dataOrEmpty(const ApiReply& reply);

// Whose text a reply without a "data" object fails with.
enum class Missing
{
    // The operation's own text.
    ownText,
    // The hub's "message" when the reply has one, else the operation's own text.
    hubMessage,
};

// The checked reply's "data" object; without one throws ApiException with the text that `missing` names.
QJsonObject data(const ApiReply& reply, const QString& fallback, Missing missing = Missing::ownText);

// The hub's "message" in its text form, or the fallback when it is missing or blank.
QString message(const QJsonObject& reply, const QString& fallback);

// A check-in as its readers take it: {"message": the hub's or `success`, "data": the data object}. Without a data
// object it fails with the hub's message, else with `failure`.
QJsonObject checkIn(const ApiReply& reply, const QString& success, const QString& failure);

} // namespace OperationReply
