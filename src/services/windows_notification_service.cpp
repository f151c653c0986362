#include "windows_notification_service.h"

#include "api_service.h"
#include "async_task.h"
#include "desktop_notifier.h"
#include "json_reader.h"
#include "notifications/notification_inbox.h"
#include "notifications/notification_records.h"
#include "notifications/toast_actions.h"
#include "preferences_store.h"
#include "url_opener.h"
#include "whole_number.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <utility>

// Silent unless asked for: QT_LOGGING_RULES="sarvento.notifications.desktop.debug=true" shows every poll.
Q_LOGGING_CATEGORY(lcDesktopNotifications, "sarvento.notifications.desktop", QtInfoMsg)

#define LOG qCDebug(lcDesktopNotifications).noquote().nospace() << "[WINDOWS NOTIFICATION] "

namespace {

struct State
{
    WindowsNotificationService::Environment environment;
    bool notifierReady = false;
    // A desktop without a notification service is said once, not at every tick.
    bool setUpFailureLogged = false;
    bool pollRunning = false;
    QPointer<QTimer> timer;
    QObject timers;
    // Moves with every start and stop, so that a start whose first poll outlived a stop or a later
    // start makes no timer.
    quint64 runs = 0;
};

State& state()
{
    static State instance;
    return instance;
}

QString describe(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

void storeCursor(qint64 cursor)
{
    state().environment.preferences->writeInt(WindowsNotificationService::cursorKey, cursor);
}

} // namespace

void WindowsNotificationService::configure(Environment environment)
{
    stop();
    State& s = state();
    s.environment = environment;
    s.notifierReady = false;
    s.setUpFailureLogged = false;
    s.pollRunning = false;
}

QCoro::Task<> WindowsNotificationService::initialize()
{
    State& s = state();
    if (s.notifierReady) {
        co_return;
    }
    if (!s.environment.notifier) {
        // exchange() returns the old value: the first failure logs and sets the flag, and later
        // ones stay silent until a set-up succeeds or configure() clears it.
        if (!std::exchange(s.setUpFailureLogged, true)) {
            LOG << "Gagal melakukan inisialisasi: tidak ada layanan notifikasi desktop.";
        }
        co_return;
    }
    try {
        // Named, not a temporary: GCC 12 may destroy temporaries of a co_await expression twice.
        const QString applicationName = QStringLiteral("Sarvento Access");
        co_await s.environment.notifier->setUp(applicationName);
        s.notifierReady = true;
        s.setUpFailureLogged = false;
        LOG << "Local notifier berhasil diinisialisasi.";
    } catch (const std::exception& error) {
        if (!std::exchange(s.setUpFailureLogged, true)) {
            LOG << "Gagal melakukan inisialisasi: " << describe(error);
        }
    }
}

QCoro::Task<> WindowsNotificationService::start(QPointer<NotificationInbox> inbox)
{
    co_await initialize();
    stop();
    LOG << "Service polling dimulai.";
    const quint64 run = state().runs;
    co_await poll(inbox);
    State& s = state();
    if (s.runs != run) {
        co_return;
    }
    s.timer = new QTimer(&s.timers);
    QObject::connect(s.timer, &QTimer::timeout, s.timer, [inbox] { AsyncTask::start(poll(inbox)); });
    s.timer->start(s.environment.period);
    LOG << "Polling berjalan setiap " << s.environment.period.count() / 1000.0 << " detik.";
}

void WindowsNotificationService::stop()
{
    State& s = state();
    ++s.runs;
    if (s.timer) {
        s.timer->stop();
        delete s.timer;
    }
}

int WindowsNotificationService::timerCount()
{
    return int(state().timers.findChildren<QTimer*>().size());
}

bool WindowsNotificationService::isPolling()
{
    return state().pollRunning;
}

QCoro::Task<> WindowsNotificationService::poll(QPointer<NotificationInbox> inbox)
{
    State& s = state();
    if (s.pollRunning || !s.environment.preferences) {
        co_return;
    }
    s.pollRunning = true;
    try {
        const std::optional<QString> token = co_await ApiService::token();
        if (!token || token->trimmed().isEmpty()) {
            s.pollRunning = false;
            co_return;
        }
        PreferencesStore& preferences = *s.environment.preferences;
        const bool firstRun = !preferences.contains(cursorKey);
        qint64 cursor = preferences.readInt(cursorKey).value_or(0);
        LOG << "Last delivered ID: " << cursor;

        if (firstRun) {
            const QJsonObject reply = co_await ApiService::desktopNotificationFeed(0, true);
            const QJsonValue lastId = Json::object(reply.value(QLatin1String("meta"))).value(QLatin1String("last_id"));
            cursor = parseDecimalInteger(Json::text(lastId, QString())).value_or(0);
            storeCursor(cursor);
            LOG << "Cursor awal disimpan: " << cursor;
        } else if (co_await initialize(); !s.notifierReady) {
            // Nothing could be shown: the feed waits and the cursor stays until a notifier answers.
        } else {
            const QJsonObject reply = co_await ApiService::desktopNotificationFeed(cursor);
            LOG << "Feed response: " << QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
            const QJsonArray items = Json::array(reply.value(QLatin1String("data")));
            if (items.isEmpty()) {
                LOG << "Tidak ada notifikasi terbaru.";
            } else {
                LOG << "Ditemukan " << items.size() << " notifikasi baru.";
                for (const QJsonValue& item : items) {
                    if (!item.isObject()) {
                        continue;
                    }
                    const QJsonObject notification = item.toObject();
                    const auto id = parseDecimalInteger(Json::text(notification.value(QLatin1String("id")), QString()));
                    if (!id || *id <= cursor) {
                        continue;
                    }
                    if (co_await show(notification, inbox)) {
                        cursor = *id;
                        storeCursor(cursor);
                        LOG << "Cursor diperbarui menjadi " << cursor << ".";
                    }
                }
            }
        }
    } catch (const std::exception& error) {
        LOG << "Polling gagal: " << describe(error);
    }
    s.pollRunning = false;
}

QCoro::Task<bool> WindowsNotificationService::show(QJsonObject item, QPointer<NotificationInbox> inbox)
{
    co_await initialize();
    const NotificationRecords::DesktopToast desktop = NotificationRecords::DesktopToast::fromFeedItem(item);
    const QString key = desktop.key.value_or(QString::number(QDateTime::currentMSecsSinceEpoch()));

    Toast toast{QStringLiteral("sarvento-access-") + key, desktop.title, desktop.body, {}, {}};
    const QUrl address(desktop.link, QUrl::StrictMode);
    if (!desktop.link.isEmpty() && address.isValid()) {
        UrlOpener* opener = state().environment.urlOpener;
        toast.onClick = [opener, address] {
            if (opener) {
                opener->open(address);
            }
        };
    }
    // While a session's inbox listens, a click opens the notification in the centre and the toast can
    // mark it read.
    ToastActions::attach(toast, desktop.card, inbox);
    try {
        DesktopNotifier* notifier = state().environment.notifier;
        if (!notifier) {
            throw DesktopNotifierError("tidak ada layanan notifikasi desktop");
        }
        co_await notifier->show(toast);
        LOG << "Toast " << key << " ditampilkan.";
        co_return true;
    } catch (const std::exception& error) {
        LOG << "Gagal menampilkan toast: " << describe(error);
        co_return false;
    }
}
