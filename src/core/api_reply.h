// A reply as the hub sent it: its status, if any, and its body.
#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

struct ApiReply
{
    // Absent when the transport produced no status line.
    std::optional<int> statusCode;
    // The parsed JSON value when the body was JSON, else the body as text (empty text for no body).
    QJsonValue body;
    // The first member of the body's "errors" object as the hub wrote it.
    QString firstErrorField;
};
