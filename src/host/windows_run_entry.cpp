/*
 * Keeps one registry Run value for the program, with a command built once, at construction, from
 * the executable's native path and the arguments.
 */
#include "windows_run_entry.h"

#include "win32_run_entry.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const std::wstring valueName = L"Sarvento Access";

} // namespace

WindowsRunEntry::WindowsRunEntry()
    : m_command(Win32RunEntry::command(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString(),
                                       arguments().join(u' ').toStdWString()))
{}

bool WindowsRunEntry::isInstalled() const
{
    // Any stored value counts, even one whose command differs from m_command.
    return Win32RunEntry::read(valueName).has_value();
}

std::optional<QString> WindowsRunEntry::install()
{
    // A value that already equals the command is not written again; a missing or differing one is.
    if (Win32RunEntry::read(valueName) == m_command || Win32RunEntry::install(valueName, m_command)) {
        return std::nullopt;
    }
    return QStringLiteral("Entri mulai otomatis tidak dapat ditulis ke registri.");
}

std::optional<QString> WindowsRunEntry::remove()
{
    if (Win32RunEntry::remove(valueName)) {
        return std::nullopt;
    }
    return QStringLiteral("Entri mulai otomatis tidak dapat dihapus dari registri.");
}
