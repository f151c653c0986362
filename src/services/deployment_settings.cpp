/*
 * Both sources are trimmed, so an environment value of spaces only counts as unset and the
 * settings are asked next.
 */
#include "deployment_settings.h"

#include <QSettings>

namespace DeploymentSettings {

QString initialStaffPassword()
{
    const QString fromEnvironment = qEnvironmentVariable("SARVENTO_INITIAL_STAFF_PASSWORD").trimmed();
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QSettings().value(QStringLiteral("staff/initialPassword")).toString().trimmed();
}

} // namespace DeploymentSettings
