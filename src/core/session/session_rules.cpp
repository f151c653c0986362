/*
 * Turns a failed session check, the splash's state and typed credentials into the texts and flags
 * the screens show. No function keeps state, so they can be called in any order.
 */
#include "session/session_rules.h"

#include "api_exception.h"

namespace SessionRules {

CheckFailure checkFailure(const std::exception& error)
{
    if (const auto* api = dynamic_cast<const ApiException*>(&error)) {
        // The status is optional: an ApiException without one equals neither number, so it keeps
        // the session and shows its own message.
        const std::optional<int> status = api->statusCode();
        if (status == 401 || status == 403) {
            return {true, {}};
        }
        return {false, api->message()};
    }
    return {false, QStringLiteral("Koneksi ke server terputus. Silakan coba lagi.")};
}

SplashView splashView(bool loading, const QString& error)
{
    if (loading) {
        return {};
    }
    return {false, error.isEmpty() ? QStringLiteral("Koneksi ke server terputus.") : error, true};
}

QString signInInputProblem(const QString& identifier, const QString& password)
{
    // Only the identifier is trimmed: a password made of spaces counts as filled in.
    if (identifier.trimmed().isEmpty() || password.isEmpty()) {
        return QStringLiteral("Email / NIK / No HP dan password wajib diisi.");
    }
    return {};
}

} // namespace SessionRules
