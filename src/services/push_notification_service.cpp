/*
 * Keeps one push configuration for the whole process in a file-local optional. The settings are
 * read into a PushConfiguration, and initialize() stores it only when it is complete. Until then
 * isInitialized() is false and projectId() is empty.
 */
#include "push_notification_service.h"

#include <QSettings>

namespace {

std::optional<PushConfiguration> current;

} // namespace

PushConfiguration PushConfiguration::fromSettings(const QSettings& settings)
{
    // A missing key reads as an empty string, and so does one of blanks only, so isComplete()
    // needs to test for emptiness alone.
    const auto value = [&settings](const char* key) {
        return settings.value(QLatin1String("push/") + QLatin1String(key)).toString().trimmed();
    };
    // Filled by position, so the order must match the order of the struct's fields.
    return {value("api_key"),    value("application_id"), value("sender_id"),
            value("project_id"), value("storage_bucket"), value("measurement_id")};
}

bool PushConfiguration::isComplete() const
{
    return !apiKey.isEmpty() && !applicationId.isEmpty() && !senderId.isEmpty() && !projectId.isEmpty();
}

void PushNotificationService::initialize(const PushConfiguration& configuration)
{
    if (configuration.isComplete()) {
        current = configuration;
    } else {
        current.reset();
    }
}

bool PushNotificationService::isInitialized()
{
    return current.has_value();
}

QString PushNotificationService::projectId()
{
    return current ? current->projectId : QString();
}

QCoro::Task<> PushNotificationService::registerTokenToHub()
{
    co_return;
}
