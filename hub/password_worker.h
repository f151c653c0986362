// Password hashing off the hub's request thread, so that one slow check does not hold up everybody else.
#pragma once

#include <QString>
#include <QThreadPool>

#include <functional>
#include <mutex>

class QObject;

class PasswordWorker
{
public:
    struct Outcome
    {
        bool matches = false;
        // The hash of the replacement password, when one was given and the password matched.
        QString replacementHash;
    };

    PasswordWorker();
    // Waits for the checks still running; their results are dropped.
    ~PasswordWorker();

    // Checks the password against a stored hash on a worker thread and hands the outcome to done on
    // the context's thread. Without a stored hash it is checked against a dummy one, so that an
    // unknown account takes as long to refuse as a known one.
    void check(QObject* context, QString password, QString storedHash, QString replacement,
               std::function<void(Outcome)> done);

private:
    QString dummyHash();

    QThreadPool m_pool;
    std::once_flag m_dummyOnce;
    QString m_dummyHash;
};
