// A lock that only one process of the user holds at a time and that the system lets go of when the holder
// ends in any way, so a crash or a kill never leaves one behind. On Windows a mutex named in the user's session,
// elsewhere a file kept locked with flock.
#pragma once

#include <QString>

class InstanceLock
{
public:
    enum class Attempt
    {
        Taken,
        HeldElsewhere,
        // The lock cannot be made at all (no folder for the file, no right to the name).
        Unavailable,
    };

    // On Windows the mutex's name (such as "Local\\name"), elsewhere the file's path.
    explicit InstanceLock(QString name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock unless another process, or another InstanceLock of this one, holds it. Does not wait.
    Attempt tryTake();

private:
    QString m_name;
#ifdef Q_OS_WIN
    void* m_mutex = nullptr;
#else
    int m_descriptor = -1;
#endif
};
