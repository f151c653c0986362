/*
 * Turns loosely typed hub values into what the home screen shows: a colour, an icon, a tone, a
 * count or a short Indonesian date label. Unusable input is answered with a fallback value, not an
 * error, and nothing is kept between calls except one constant icon table. The date labels go
 * through parseIsoDateTime and are worked out on the WIB calendar.
 */
#include "home/dashboard_rules.h"

#include "academy/academy_text.h"
#include "iso_date_time.h"
#include "json_reader.h"
#include "palette.h"

#include <QHash>

namespace Dashboard {

quint32 parseColor(const QJsonValue& text)
{
    QString hex = Json::text(text, QString());
    if (hex.isEmpty()) {
        return Palette::light.blue;
    }
    hex.remove(u'#');
    // Six digits carry no alpha, so an opaque one goes in front: "#1E88E5" becomes "FF1E88E5" and
    // then 0xFF1E88E5. The "#" must be gone before the length is tested.
    if (hex.size() == 6) {
        hex.prepend(QStringLiteral("FF"));
    }
    bool ok = false;
    const qulonglong value = hex.toULongLong(&ok, 16);
    // The 64-bit parse accepts up to sixteen digits, so the range is checked before the cast,
    // which would silently drop the high bits.
    if (!ok || value > 0xFFFFFFFFULL) {
        return Palette::light.blue;
    }
    return quint32(value);
}

Icon mapIcon(const QJsonValue& text)
{
    static const QHash<QString, Icon> icons{
        {QStringLiteral("account_balance_wallet"), Icon::wallet},
        {QStringLiteral("wallet"), Icon::wallet},
        {QStringLiteral("shopping_bag"), Icon::shoppingBag},
        {QStringLiteral("timeline"), Icon::timeline},
        {QStringLiteral("campaign"), Icon::megaphone},
        {QStringLiteral("groups"), Icon::groups},
        {QStringLiteral("users"), Icon::groups},
        {QStringLiteral("description"), Icon::document},
        {QStringLiteral("file"), Icon::document},
        {QStringLiteral("support_agent"), Icon::supportAgent},
        {QStringLiteral("helpdesk"), Icon::supportAgent},
        {QStringLiteral("inventory_2"), Icon::inventory},
        {QStringLiteral("inventory"), Icon::inventory},
        {QStringLiteral("bar_chart"), Icon::barChart},
        {QStringLiteral("chart"), Icon::barChart},
        {QStringLiteral("mail"), Icon::mail},
        {QStringLiteral("cloud"), Icon::cloud},
    };
    return icons.value(Json::text(text, QString()), Icon::appsGrid);
}

Tone requestStatusTone(const QJsonObject& request)
{
    const QString status = Json::text(request.value(QLatin1String("status")), QString()).toLower();
    if (status == QLatin1String("done") || status == QLatin1String("completed") ||
        status == QLatin1String("approved")) {
        return Tone::success;
    }
    if (status == QLatin1String("rejected")) {
        return Tone::danger;
    }
    return Tone::warning;
}

qint64 summaryInt(const QJsonObject& summary, const QString& key)
{
    return Json::lenientInt(summary.value(key), 0);
}

} // namespace Dashboard

namespace HomeText {

QString dateLabel(const QJsonValue& value)
{
    const QString text = Json::text(value, QString());
    const auto parsed = parseIsoDateTime(text);
    if (!parsed) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    }
    // The day is taken after the shift to WIB: "2025-03-04T20:00:00Z" is already 03:00 the next
    // morning there and shows as "05 Mar 2025".
    return shortDate(parsed->inWib().date());
}

QString relativeLabel(const QJsonValue& value, const QDate& today)
{
    const auto parsed = parseIsoDateTime(Json::text(value, QString()));
    if (!parsed) {
        return QStringLiteral("Terjadwal");
    }
    const qint64 days = today.daysTo(parsed->inWib().date());
    // Calendar days are counted, not hours, and a past date gives a negative count that lands here
    // too. `today` must be a WIB date to agree with the parsed side.
    if (days < 1) {
        return QStringLiteral("Hari ini");
    }
    if (days == 1) {
        return QStringLiteral("Besok");
    }
    return QString::number(days) + QStringLiteral(" hari lagi");
}

QString homeClassTime(const QString& text)
{
    return AcademyText::classTimeLabel(QJsonValue(text));
}

QString homeTwoDigits(int number)
{
    return twoDigits(number);
}

} // namespace HomeText
