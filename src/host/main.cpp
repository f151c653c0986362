#include "api_service.h"
#include "hub_address.h"
#include "main_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSettings>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sarvento"));
    QApplication::setApplicationName(QStringLiteral("Sarvento Access"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sarvento Access"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption hubUrl(QStringLiteral("hub-url"), QStringLiteral("Base address of the hub's mobile API."),
                                    QStringLiteral("url"));
    parser.addOption(hubUrl);
    parser.process(app);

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

    MainWindow window(ApiService::baseAddress());
    window.show();
    return app.exec();
}
