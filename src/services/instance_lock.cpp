#include "instance_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

InstanceLock::InstanceLock(QString name)
    : m_name(std::move(name))
{}

#ifdef Q_OS_WIN

InstanceLock::~InstanceLock()
{
    if (m_mutex) {
        CloseHandle(static_cast<HANDLE>(m_mutex));
    }
}

InstanceLock::Attempt InstanceLock::tryTake()
{
    if (m_mutex) {
        return Attempt::Taken;
    }
    // The mutex lives as long as a handle to it is open: whoever made it holds the lock, and the system closes
    // that handle when its process ends. The handle is not inherited by programs this one starts.
    SetLastError(ERROR_SUCCESS);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(m_name.utf16()));
    const DWORD error = GetLastError();
    if (!mutex) {
        // A mutex of that name exists and is closed to this process, such as one made by an elevated instance.
        return error == ERROR_ACCESS_DENIED ? Attempt::HeldElsewhere : Attempt::Unavailable;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return Attempt::HeldElsewhere;
    }
    m_mutex = mutex;
    return Attempt::Taken;
}

#else

namespace {

// What QLockFile writes, so that a version of the program that still uses QLockFile on this file takes it for
// held while this process runs and for stale once it is gone.
QByteArray holderDescription()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

InstanceLock::~InstanceLock()
{
    // The file stays: removing it would let a later start lock a new file while another still holds the old one.
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

InstanceLock::Attempt InstanceLock::tryTake()
{
    if (m_descriptor >= 0) {
        return Attempt::Taken;
    }
    const QByteArray path = QFile::encodeName(m_name);
    // Not inherited by programs this one starts, which would otherwise hold the lock on after it ends.
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return Attempt::Unavailable;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        return error == EWOULDBLOCK ? Attempt::HeldElsewhere : Attempt::Unavailable;
    }
    m_descriptor = descriptor;
    QFile description;
    if (description.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        description.resize(0);
        description.write(holderDescription());
    }
    return Attempt::Taken;
}

#endif
