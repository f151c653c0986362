/*
 * Reads hub JSON without insisting on types: every reader returns a fallback, an empty container
 * or nothing when the value doesn't fit. textForm is the centre, giving any present value a text;
 * text adds the fallback, and lenientInt uses it for values that aren't numbers. Only null and
 * undefined count as missing, so an empty string is kept and does not bring in the fallback.
 */
#include "json_reader.h"

#include "whole_number.h"

#include <QJsonDocument>

#include <cmath>

namespace Json {

bool isMissing(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

static QString numberText(double number)
{
    // Below 2^53 a double holds whole numbers exactly, so 3.0 is written "3". Larger or fractional
    // values take the shortest form that reads back the same, such as "1.5".
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.007199254740992e15) {
        return QString::number(static_cast<qint64>(number));
    }
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> textForm(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // A number kept as a 64-bit integer is read as one, because going through double would
        // change digits above 2^53, as in 9007199254740993.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            return QString::number(variant.toLongLong());
        }
        return numberText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return std::nullopt;
}

QString text(const QJsonValue& value, const QString& fallback)
{
    return textForm(value).value_or(fallback);
}

bool isTrue(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

std::optional<qint64> lenientInt(const QJsonValue& value)
{
    if (value.isDouble()) {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            return variant.toLongLong();
        }
        const double number = value.toDouble();
        // The bound lies just under the qint64 limit of about 9.22e18, so the cast cannot
        // overflow. A fraction such as 2.5 gives nothing and is not rounded.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.2e18) {
            return static_cast<qint64>(number);
        }
        return std::nullopt;
    }
    const auto written = textForm(value);
    if (!written) {
        return std::nullopt;
    }
    return parseDecimalInteger(*written);
}

qint64 lenientInt(const QJsonValue& value, qint64 fallback)
{
    return lenientInt(value).value_or(fallback);
}

QJsonObject object(const QJsonValue& value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonArray array(const QJsonValue& value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

QList<QJsonObject> mapList(const QJsonValue& value)
{
    QList<QJsonObject> objects;
    if (!value.isArray()) {
        return objects;
    }
    const QJsonArray list = value.toArray();
    objects.reserve(list.size());
    for (const QJsonValue& element : list) {
        // Other elements are dropped, so positions can differ from the hub's array: [{}, null, {}]
        // gives two objects.
        if (element.isObject()) {
            objects.append(element.toObject());
        }
    }
    return objects;
}

} // namespace Json
