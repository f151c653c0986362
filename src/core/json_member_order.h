// Reads member order from JSON text, which QJsonObject does not keep (it sorts its keys).
#pragma once

#include <QByteArrayView>
#include <QString>

// The name of the first member of the object that is the value of the top-level member
// `member`; empty when the text has no such object or is not a JSON object.
QString firstMemberOf(QByteArrayView json, const QString& member);
