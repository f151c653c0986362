// What the splash and the sign-in screen make of their inputs and failures.
#pragma once

#include <QString>

#include <exception>

namespace SessionRules {

// What the splash does when checking the stored session failed.
struct CheckFailure
{
    // The hub refused the token: drop it and sign in again.
    bool signInAgain = false;
    // Otherwise the text the splash shows above "Coba Lagi" and "Kembali ke Login".
    QString text;
};

CheckFailure checkFailure(const std::exception& error);

// What the splash says under its title.
struct SplashView
{
    bool showsSpinner = true;
    QString errorText;
    bool showsButtons = false;
};

SplashView splashView(bool loading, const QString& error);

// The message shown instead of sending a sign-in, or empty when the inputs can be sent.
QString signInInputProblem(const QString& identifier, const QString& password);

} // namespace SessionRules
