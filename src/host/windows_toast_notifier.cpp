#include "windows_toast_notifier.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

namespace {

// Windows keeps one balloon at a time; a few older click actions are kept for a slow click.
constexpr qsizetype keptClickActions = 20;

} // namespace

WindowsToastNotifier::WindowsToastNotifier()
{
    m_tray.setClickHandler([this](const std::wstring& identifier) { clicked(identifier); });
}

QCoro::Task<> WindowsToastNotifier::setUp(QString applicationName)
{
    // Balloons belong to the notification-area icon, so no Start menu shortcut is needed for them.
    const HICON icon = QApplication::windowIcon().pixmap(32, 32).toImage().toHICON();
    if (!m_tray.setUp(applicationName.toStdWString(), icon)) {
        throw DesktopNotifierError("ikon area notifikasi tidak dapat dipasang");
    }
    co_return;
}

QCoro::Task<> WindowsToastNotifier::show(Toast toast)
{
    if (!m_tray.show(toast.identifier.toStdWString(), toast.title.toStdWString(), toast.body.toStdWString())) {
        throw DesktopNotifierError("notifikasi tidak dapat ditampilkan");
    }
    if (m_clickActions.size() >= keptClickActions) {
        m_clickActions.clear();
    }
    m_clickActions.insert(toast.identifier, toast.onClick);
    co_return;
}

void WindowsToastNotifier::clicked(const std::wstring& identifier)
{
    if (m_window) {
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    }
    const std::function<void()> action = m_clickActions.take(QString::fromStdWString(identifier));
    if (action) {
        action();
    }
}
