// Attendance QR values: signed by the hub, renewed every 30 seconds and refused once too old.
#pragma once

#include <QDateTime>
#include <QString>

class HubContext;

namespace AttendanceQr {

constexpr qint64 periodSeconds = 30;
// A value stays valid for its own period and two more, to cover a slow scan.
constexpr qint64 validSeconds = 90;

enum class Check
{
    valid,
    forged,
    expired
};

struct Reading
{
    Check check = Check::forged;
    QString kind;
    qint64 id = 0;
};

// "SRVQR1:<kind>:<id>:<unix seconds of the period>:<signature>"
QString issue(const HubContext& context, const QString& kind, qint64 id, const QDateTime& at);
Reading read(const HubContext& context, const QString& value, const QDateTime& now);

} // namespace AttendanceQr
