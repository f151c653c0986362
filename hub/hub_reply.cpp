/*
 * Builds the hub's replies as finished JSON bytes with their status. The plain shapes go through
 * QJsonDocument, while validation replies are assembled as text to keep their field order.
 */
#include "hub_reply.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The string a becomes ["a"], and cutting the first and last byte leaves "a" with its quotes and
// escapes intact.
QByteArray compact(const QJsonValue& value)
{
    // QJsonDocument only writes objects and arrays; wrap to write a single value.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

HubReply HubReply::ok(QJsonObject members)
{
    // Inserted last, so it replaces any "success" the caller passed in members.
    members.insert(QStringLiteral("success"), true);
    return {200, QJsonDocument(members).toJson(QJsonDocument::Compact)};
}

HubReply HubReply::data(const QJsonValue& data, QJsonObject members)
{
    members.insert(QStringLiteral("data"), data);
    return ok(std::move(members));
}

HubReply HubReply::error(int status, const QString& message)
{
    return {status, QJsonDocument(QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}})
                        .toJson(QJsonDocument::Compact)};
}

// The errors (b, x) and (a, y) give "b":["x"],"a":["y"] with x as the message; a QJsonObject would
// sort a before b.
HubReply HubReply::validation(const QList<QPair<QString, QString>>& errors)
{
    // Written by hand: clients show the first field's error, so the order of "errors" matters.
    QByteArray fields;
    for (const auto& [field, message] : errors) {
        if (!fields.isEmpty()) {
            fields += ',';
        }
        fields += compact(field) + ':' + compact(QJsonArray{message});
    }
    const QString first = errors.isEmpty() ? QStringLiteral("Data tidak valid.") : errors.first().second;
    return {422, "{\"success\":false,\"message\":" + compact(first) + ",\"errors\":{" + fields + "}}"};
}

HubReply HubReply::validation(const QString& field, const QString& message)
{
    return validation({{field, message}});
}

HubReply HubReply::file(QByteArray bytes, QByteArray contentType)
{
    return {200, std::move(bytes), std::move(contentType)};
}
