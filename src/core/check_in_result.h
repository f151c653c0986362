// What an attendance scanner's result dialog shows once the hub took a check-in, and what its opener says after it.
#pragma once

#include "tone.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct CheckInResult
{
    // What every check-in reply says: whether the user had checked in before and the message; the
    // title is successTitle unless it was a repeat. The lines are the caller's.
    static CheckInResult fromReply(const QJsonObject& reply, const QString& successTitle);

    struct Line
    {
        QString label;
        QString value;
        bool operator==(const Line&) const = default;
    };

    // The user had checked in before; the dialog says so instead of the success title.
    bool alreadyCheckedIn = false;
    QString title;
    // Info for a repeated check-in, success otherwise: the colour of the title's icon.
    Tone tone = Tone::success;
    // The hub's message, else the scanner's own text; also the opener's message bar after the reload.
    QString message;
    QList<Line> lines;
};
