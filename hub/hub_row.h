// Database rows read into reply objects: a column as a text or a whole number, or several copied at once.
#pragma once

#include <QJsonObject>
#include <QVariantMap>

#include <initializer_list>

namespace HubRow {

// The column as a text; NULL reads as an empty text.
QString text(const QVariantMap& row, const char* column);
// The column as a whole number; NULL reads as 0.
qint64 number(const QVariantMap& row, const char* column);

// The columns as members of the same names, as texts and as whole numbers.
QJsonObject pick(const QVariantMap& row, std::initializer_list<const char*> texts,
                 std::initializer_list<const char*> numbers = {});

} // namespace HubRow
