// What an attendance scanner's result dialog shows once the hub took a check-in, and what its opener says after it.
#pragma once

#include "tone.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

struct CheckInResult
{
    struct Line
    {
        QString label;
        QString value;
        bool operator==(const Line&) const = default;
    };

    // The lines a family writes from the reply's "data" and its member for what was checked in to.
    using LineReader = std::function<QList<Line>(const QJsonObject& data, const QJsonObject& subject)>;
    // A check-in reply: whether the user had checked in before, the message and the lines; the title is
    // successTitle unless the check-in was a repeat. subject names the member of "data" the lines read.
    static CheckInResult fromReply(const QJsonObject& reply, const QString& successTitle, const char* subject,
                                   const LineReader& lines);

    // The user had checked in before; the dialog says so instead of the success title.
    bool alreadyCheckedIn = false;
    QString title;
    // Info for a repeated check-in, success otherwise: the colour of the title's icon.
    Tone tone = Tone::success;
    // The hub's message, else the scanner's own text; also the opener's message bar after the reload.
    QString message;
    QList<Line> lines;
};
