// One reply of the hub: status, body and content type, with builders for the usual JSON shapes.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

struct HubReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";

    // {"success": true, …members}
    static HubReply ok(QJsonObject members = {});
    // {"success": true, "data": data}, plus optional members beside it.
    static HubReply data(const QJsonValue& data, QJsonObject members = {});
    // {"success": false, "message": message}
    static HubReply error(int status, const QString& message);
    // 422 {"success": false, "message": first error, "errors": {field: [message]}} in the order given.
    static HubReply validation(const QList<QPair<QString, QString>>& errors);
    static HubReply validation(const QString& field, const QString& message);
    static HubReply file(QByteArray bytes, QByteArray contentType);
};

// Thrown by a handler to end the request with a refusal.
struct HubRefusal
{
    HubReply reply;
};
