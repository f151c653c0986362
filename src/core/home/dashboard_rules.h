// The home dashboard's small rules: colours and icons of hub data, summary counts, session dates.
#pragma once

#include "icon.h"
#include "tone.h"

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Dashboard {

// A hub colour ("#RRGGBB" or "AARRGGBB"), brand blue when missing or unreadable.
quint32 parseColor(const QJsonValue& text);
// The icon a hub icon name stands for, compared exactly; the apps grid for anything else.
Icon mapIcon(const QJsonValue& text);
// Success for done, danger for rejected, warning for everything still under way.
Tone requestStatusTone(const QJsonObject& request);
// A count from a summary object: a whole number or its digits; 0 otherwise.
qint64 summaryInt(const QJsonObject& summary, const QString& key);

} // namespace Dashboard

namespace HomeText {

// "05 Mar 2025" in local time; the text itself when it is no date, "-" when empty.
QString dateLabel(const QJsonValue& value);
// "Hari ini", "Besok", "3 hari lagi", or "Terjadwal" when the value is no date.
QString relativeLabel(const QJsonValue& value, const QDate& today);
// The class start time, the same rule as the academy's classTimeLabel.
QString homeClassTime(const QString& text);
QString homeTwoDigits(int number);

} // namespace HomeText
