// The locale the program writes dates and amounts in, whatever the computer's own.
#pragma once

#include <QLocale>

inline const QLocale& indonesianLocale()
{
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}
