/*
 * Builds and reads signed attendance values, whose period start is part of the signed text.
 */
#include "attendance_qr.h"

#include "hub_context.h"

#include <QStringList>

namespace AttendanceQr {

namespace {

const QString prefix = QStringLiteral("SRVQR1");

QByteArray signedPart(const QString& kind, qint64 id, qint64 period)
{
    return QStringLiteral("%1:%2:%3:%4").arg(prefix, kind).arg(id).arg(period).toUtf8();
}

} // namespace

QString issue(const HubContext& context, const QString& kind, qint64 id, const QDateTime& at)
{
    const qint64 seconds = at.toSecsSinceEpoch();
    // Rounds down to the start of the period: second 125 gives 120, so every value issued from 120
    // to 149 is the same.
    const qint64 period = seconds - seconds % periodSeconds;
    const QByteArray text = signedPart(kind, id, period);
    return QString::fromUtf8(text + ':' + context.sign(text));
}

Reading read(const HubContext& context, const QString& value, const QDateTime& now)
{
    const QStringList parts = value.trimmed().split(u':');
    Reading reading;
    if (parts.size() != 5 || parts[0] != prefix) {
        return reading;
    }
    bool idOk = false;
    bool periodOk = false;
    const qint64 id = parts[2].toLongLong(&idOk);
    const qint64 period = parts[3].toLongLong(&periodOk);
    // The signature is checked over the text rebuilt from the parsed fields, before any of them
    // reaches the caller.
    if (!idOk || !periodOk || id <= 0 || !context.verify(signedPart(parts[1], id, period), parts[4].toLatin1())) {
        return reading;
    }
    reading.kind = parts[1];
    reading.id = id;
    const qint64 age = now.toSecsSinceEpoch() - period;
    // For period 120, seconds 90 to 210 are valid; the early side tolerates a reader whose clock
    // is behind.
    reading.check = (age < -periodSeconds || age > validSeconds) ? Check::expired : Check::valid;
    return reading;
}

} // namespace AttendanceQr
