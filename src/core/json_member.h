// Reads of one member of a hub object by its name, with the lenient readers of json_reader.h.
#pragma once

#include "json_reader.h"

namespace Json {

inline QJsonValue member(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name));
}

// The member's text form, or the fallback (empty unless given) when it is missing.
inline QString memberText(const QJsonObject& object, const char* name, const QString& fallback = {})
{
    return text(member(object, name), fallback);
}

} // namespace Json
