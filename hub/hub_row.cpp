/*
 * Reads columns of a database row as text, integers or JSON members. A column that is missing or
 * NULL gives an empty string or 0 instead of an error, so callers cannot distinguish these cases.
 */
#include "hub_row.h"

namespace HubRow {

QString text(const QVariantMap& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

qint64 number(const QVariantMap& row, const char* column)
{
    return row.value(QLatin1String(column)).toLongLong();
}

QJsonObject pick(const QVariantMap& row, std::initializer_list<const char*> texts,
                 std::initializer_list<const char*> numbers)
{
    QJsonObject object;
    for (const char* column : texts) {
        object.insert(QLatin1String(column), text(row, column));
    }
    for (const char* column : numbers) {
        object.insert(QLatin1String(column), number(row, column));
    }
    return object;
}

} // namespace HubRow
