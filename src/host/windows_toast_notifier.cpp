#include "windows_toast_notifier.h"

#include "window_activation.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

namespace {

// Windows keeps one balloon at a time; a few older click actions are kept for a slow click.
constexpr qsizetype keptClickActions = 20;

} // namespace

WindowsToastNotifier::WindowsToastNotifier()
    : m_areaIcon(m_tray, [this] { return putIcon(QStringLiteral("Sarvento Access")); })
{
    m_tray.setClickHandler([this](const std::wstring& identifier) { clicked(identifier); });
}

bool WindowsToastNotifier::putIcon(const QString& applicationName)
{
    if (m_tray.isSetUp()) {
        return true;
    }
    const HICON icon = QApplication::windowIcon().pixmap(32, 32).toImage().toHICON();
    return m_tray.setUp(applicationName.toStdWString(), icon);
}

QCoro::Task<> WindowsToastNotifier::setUp(QString applicationName)
{
    // Balloons belong to the notification-area icon, so no Start menu shortcut is needed for them.
    if (!putIcon(applicationName)) {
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
    WindowActivation::bringForward(m_window);
    const std::function<void()> action = m_clickActions.take(QString::fromStdWString(identifier));
    if (action) {
        action();
    }
}
