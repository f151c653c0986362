#include "api_service.h"
#include "app_style.h"
#include "freedesktop_notifier.h"
#include "gallery.h"
#include "hub_address.h"
#include "main_window.h"
#include "preferences_store.h"
#include "screen.h"
#include "splash_screen.h"
#include "url_opener.h"
#include "windows_notification_service.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sarvento"));
    QApplication::setApplicationName(QStringLiteral("Sarvento Access"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    AppStyle::apply(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sarvento Access"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption hubUrl(QStringLiteral("hub-url"), QStringLiteral("Base address of the hub's mobile API."),
                                    QStringLiteral("url"));
    parser.addOption(hubUrl);
    const QCommandLineOption gallery(QStringLiteral("gallery"), QStringLiteral("Show every piece of the design kit."));
    parser.addOption(gallery);
    parser.process(app);

    if (parser.isSet(gallery)) {
        QNetworkAccessManager pictures;
        auto* screen = new Screen(QStringLiteral("Galeri"));
        auto* screenLayout = new QVBoxLayout(screen);
        screenLayout->setContentsMargins(0, 0, 0, 0);
        screenLayout->addWidget(Gallery::create(&pictures, screen));
        MainWindow window(screen);
        window.setWindowTitle(QStringLiteral("Sarvento Access — Galeri"));
        window.show();
        return app.exec();
    }

    const QSettings settings;
    const QString address = HubAddress::choose(parser.value(hubUrl), qEnvironmentVariable("SARVENTO_HUB_URL"),
                                               settings.value(QStringLiteral("hub/url")).toString());
    if (const QString problem = HubAddress::problem(address); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(problem));
        QMessageBox::critical(nullptr, QStringLiteral("Sarvento Access"), problem);
        return 1;
    }

    ApiService::Environment environment;
    environment.baseAddress = address;
    ApiService::configure(environment);

    FreedesktopNotifier notifier;
    SettingsPreferencesStore preferences;
    SystemUrlOpener urlOpener;
    WindowsNotificationService::configure({&notifier, &preferences, &urlOpener});
    QCoro::connect(WindowsNotificationService::initialize(), &app, [] {});
    QTimer::singleShot(2000, &app, [&app] { QCoro::connect(WindowsNotificationService::start(), &app, [] {}); });

    MainWindow window(new SplashScreen);
    window.show();
    const int code = app.exec();
    WindowsNotificationService::stop();
    return code;
}
