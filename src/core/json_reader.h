// Lenient readers for the loosely typed members of hub replies.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace Json {

// True when the value is absent (undefined) or JSON null.
bool isMissing(const QJsonValue& value);

// A text unchanged, a number or boolean written out, a nested object or list as compact JSON;
// nothing for a missing value.
std::optional<QString> textForm(const QJsonValue& value);

// textForm, or the fallback (empty unless given) when the value is missing.
QString text(const QJsonValue& value, const QString& fallback = {});

// True only for the JSON value true.
bool isTrue(const QJsonValue& value);

// An integral number, or a text that parses as a signed decimal integer; nothing otherwise.
std::optional<qint64> lenientInt(const QJsonValue& value);
qint64 lenientInt(const QJsonValue& value, qint64 fallback);

// The value when it is an object (or list), else an empty one.
QJsonObject object(const QJsonValue& value);
QJsonArray array(const QJsonValue& value);

// The objects of a list, in order; every other element is dropped. Not a list: empty.
QList<QJsonObject> mapList(const QJsonValue& value);

} // namespace Json
