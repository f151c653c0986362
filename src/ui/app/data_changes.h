// Where a screen says that some of the hub's data changed (a request sent or decided, a notification
// read, a check-in, a quiz handed in), and where every screen that shows that data hears of it.
#pragma once

#include <QFlags>
#include <QObject>

class DataChanges : public QObject
{
    Q_OBJECT

public:
    enum class Family
    {
        Requests = 0x1,
        Notifications = 0x2,
        Academy = 0x4,
        Meetings = 0x8,
    };
    Q_DECLARE_FLAGS(Families, Family)
    Q_FLAG(Families)

    static DataChanges& instance();

    // The families changed on the hub; the object that changed them, if given, hears nothing of it,
    // having shown the change already.
    static void announce(Families families, const QObject* source = nullptr);

Q_SIGNALS:
    void changed(DataChanges::Families families, const QObject* source);

private:
    DataChanges() = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataChanges::Families)
