/*
 * Reads the hub's replies for its operations. Functions that take an ApiReply first run it through
 * checked(), so a failing reply throws there and the fallbacks apply only to replies that passed.
 */
#include "operation_reply.h"

#include "api_exception.h"
#include "json_reader.h"
#include "reply_check.h"

namespace OperationReply {

QJsonObject checked(const ApiReply& reply)
{
    return ReplyCheck::handleResponse(reply);
}

QList<QJsonObject> dataList(const ApiReply& reply)
{
    return Json::mapList(checked(reply).value(QLatin1String("data")));
}

QJsonObject dataOrEmpty(const ApiReply& reply)
{
    return Json::object(checked(reply).value(QLatin1String("data")));
}

namespace {

// Only an object counts as data; a list, null or missing value throws. The hub's message is
// consulted only when the caller asked for it.
QJsonObject dataOf(const QJsonObject& object, const QString& fallback, Missing missing)
{
    const QJsonValue data = object.value(QLatin1String("data"));
    if (data.isObject()) {
        return data.toObject();
    }
    if (missing == Missing::hubMessage) {
        throw ApiException(Json::textForm(object.value(QLatin1String("message"))).value_or(fallback));
    }
    throw ApiException(fallback);
}

} // namespace

QJsonObject data(const ApiReply& reply, const QString& fallback, Missing missing)
{
    return dataOf(checked(reply), fallback, missing);
}

QString message(const QJsonObject& reply, const QString& fallback)
{
    const QString text = Json::textForm(reply.value(QLatin1String("message"))).value_or(QString());
    // Trimming serves the blank test alone; a message with text is returned with its spaces
    // intact.
    return text.trimmed().isEmpty() ? fallback : text;
}

QJsonObject checkIn(const ApiReply& reply, const QString& success, const QString& failure)
{
    // Checked once, so message and data come from the same object.
    const QJsonObject object = checked(reply);
    QJsonObject result;
    result.insert(QLatin1String("message"), message(object, success));
    result.insert(QLatin1String("data"), dataOf(object, failure, Missing::hubMessage));
    return result;
}

} // namespace OperationReply
