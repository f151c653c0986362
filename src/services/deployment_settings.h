// Values a deployment sets for its staff, never built into the program.
#pragma once

#include <QString>

namespace DeploymentSettings {

// The password the hub gives new staff accounts, shown in the profile's advice: the environment's
// SARVENTO_INITIAL_STAFF_PASSWORD, else "staff/initialPassword" in the program's settings; empty
// when neither is set.
QString initialStaffPassword();

} // namespace DeploymentSettings
