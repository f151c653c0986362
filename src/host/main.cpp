#include "api_service.h"
#include "app/main_window.h"
#include "app/session.h"
#include "async_task.h"
#include "desktop_presence.h"
#include "kit/screen.h"
#include "screens/default_shell_pages.h"
#ifndef Q_OS_WIN
#include "freedesktop_notifier.h"
#endif
#include "hub_address.h"
#include "kit/app_icon.h"
#include "kit/app_style.h"
#include "kit/gallery.h"
#include "kit/icon_font.h"
#include "kit/qt_texts.h"
#include "kit/theme.h"
#include "notifications/notification_inbox.h"
#include "preferences_store.h"
#include "push_notification_service.h"
#include "screens/session/splash_screen.h"
#ifndef Q_OS_WIN
#include "app/portal_color_scheme.h"
#endif
#include "url_opener.h"
#include "windows_notification_service.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>

#ifdef Q_OS_WIN
#include "win32_app_id.h"
#include "win32_arguments.h"
#include "win32_com.h"
#include "win32_console.h"
#include "win32_dpi.h"
#include "windows_integration.h"
#include "windows_toast_notifier.h"
#endif

namespace {

// The command line as the parser should see it, read before any application object exists; on Windows
// split by the Windows rules and read as UTF-8. Qt's own options among it are unknown words the parser
// ignores.
QStringList commandLine(int argc, char* argv[])
{
    QStringList arguments{argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()};
#ifdef Q_OS_WIN
    for (const std::string& argument : Win32Arguments::fromCommandLine(GetCommandLineW())) {
        arguments.append(QString::fromStdString(argument));
    }
#else
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
#endif
    return arguments;
}

// Says on standard output whether what the program reads at run time was found where it is installed:
// its built-in resources, the icon font, the text font and the SVG image plugin. False when one is missing.
bool reportRunTimeFiles()
{
    const QFontInfo text(QApplication::font());
    const bool resources = QFile::exists(AppIcon::picturePath(QStringLiteral("check")));
    const bool iconFont = IconFont::isAvailable();
    // Without an SVG reader the kit's pictures were drawn when the program was built.
#ifdef SARVENTO_RASTER_PICTURES
    const char* const svgState = "drawn at build time";
    const bool svg = true;
#else
    const bool svg = QImageReader::supportedImageFormats().contains("svg");
    const char* const svgState = svg ? "found" : "missing";
#endif
    std::printf("platform: %s\n", qUtf8Printable(QGuiApplication::platformName()));
    std::printf("resources: %s\n", resources ? "found" : "missing");
    std::printf("icon font: %s\n", iconFont ? "found" : "missing");
    std::printf("text font: %s\n", qUtf8Printable(text.family()));
    std::printf("svg images: %s\n", svgState);
    std::printf("theme: %s\n", Theme::instance()->scheme() == Palette::Scheme::dark ? "dark" : "light");
    std::fflush(stdout);
    return resources && iconFont && svg;
}

// Calls the function once, after the widget's first paint.
template<typename Function>
void afterFirstPaint(QWidget* widget, Function function)
{
    class FirstPaint : public QObject
    {
    public:
        // The widget is the filter's parent and deletes it; no other pointer to the filter is
        // kept.
        FirstPaint(QWidget* widget, Function function)
            : QObject(widget)
            , m_function(std::move(function))
        {
            widget->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // An event filter runs before the widget handles the event, so the function is queued
            // with a zero timer and runs once control is back in the event loop. The filter
            // removes itself first, or the next paint would queue the function again.
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, m_function);
            }
            // False passes the event on; true would keep the widget from painting.
            return false;
        }

    private:
        Function m_function;
    };
    new FirstPaint(widget, std::move(function));
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
#ifdef Q_OS_WIN
    Win32Console::attach();
    const Win32Com::Apartment com;
    Win32Dpi::enablePerMonitorAwareness();
    // Before the first window: the taskbar groups it under the Start-menu shortcut's id.
    Win32AppId::set();
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Sarvento"));
    QCoreApplication::setApplicationName(QStringLiteral("Sarvento Access"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sarvento Access"));
    // "-ToastActivated" is one unknown word, not -T -o -a ... with a -v for the version among them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption hubUrl(QStringLiteral("hub-url"), QStringLiteral("Base address of the hub's mobile API."),
                                    QStringLiteral("url"));
    parser.addOption(hubUrl);
    const QCommandLineOption gallery(QStringLiteral("gallery"),
                                     QStringLiteral("Show every piece of the design kit, in light and dark."));
    parser.addOption(gallery);
    const QCommandLineOption theme(QStringLiteral("theme"),
                                   QStringLiteral("The colours: light, dark, or system to follow the desktop "
                                                  "(the setting appearance/theme, else system)."),
                                   QStringLiteral("light|dark|system"));
    parser.addOption(theme);
    const QCommandLineOption firstFrame(
        QStringLiteral("quit-after-first-frame"),
        QStringLiteral("Print the start-up time to the first drawn frame and quit; with --gallery, also whether "
                       "the resources, fonts and image plugins were found."));
    parser.addOption(firstFrame);
    DesktopPresence::addOptions(parser);
    // Arguments the program does not know (a shortcut's, or those Windows adds when a toast starts
    // the program) are ignored: only the program's own options count.
    if (!parser.parse(commandLine(argc, argv))) {
        qDebug("Ignoring the command line's unknown parts: %s", qUtf8Printable(parser.errorText()));
    }
    // Answered before the GUI application exists, whose platform plugin aborts where there is no display
    // (a terminal over SSH, a packaging check); a plain one names the program in the usage line.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        const QCoreApplication answering(argc, argv);
#ifdef Q_OS_WIN
        // Qt answers a program without a console in a message box, even when its output goes to a pipe or
        // a file: the answer goes where the output goes whenever it leads somewhere.
        if (Win32Console::hasOutput()) {
            const QString answer = parser.isSet(QStringLiteral("help"))
                                       ? parser.helpText()
                                       : QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                                       QCoreApplication::applicationVersion());
            std::fputs(qUtf8Printable(answer), stdout);
            std::fflush(stdout);
            return 0;
        }
#endif
        if (parser.isSet(QStringLiteral("help"))) {
            parser.showHelp();
        }
        parser.showVersion();
    }

    QApplication app(argc, argv);
    // Qt's own texts (the file dialog, the context menus of text inputs) in the program's language.
    QTranslator qtTexts;
    if (QtTexts::load(qtTexts)) {
        QCoreApplication::installTranslator(&qtTexts);
    }
    QApplication::setWindowIcon(AppIcon::icon());
    QApplication::setDesktopFileName(QStringLiteral("sarvento-access"));
    AppStyle::apply(app);

    // The command line's theme, else the setting's, else the desktop's preference.
    const QString themeName =
        parser.isSet(theme) ? parser.value(theme) : QSettings().value(QStringLiteral("appearance/theme")).toString();
    const std::optional<Theme::Choice> themeChoice = Theme::choiceFromName(themeName);
    if (!themeChoice && parser.isSet(theme)) {
        std::fprintf(stderr, "--theme: pilih light, dark, atau system (bukan \"%s\").\n", qUtf8Printable(themeName));
        return 2;
    }
    Theme::instance()->setChoice(themeChoice.value_or(Theme::Choice::system));
#ifndef Q_OS_WIN
    PortalColorScheme desktopColours;
    desktopColours.start();
#endif

    if (parser.isSet(gallery)) {
        QNetworkAccessManager pictures;
        auto* screen = new Screen(QStringLiteral("Galeri"));
        auto* screenLayout = new QVBoxLayout(screen);
        screenLayout->setContentsMargins(0, 0, 0, 0);
        screenLayout->addWidget(Gallery::create(&pictures, screen));
        MainWindow window(screen, DefaultShellPages::factory());
        window.setWindowTitle(QStringLiteral("Sarvento Access — Galeri"));
        if (parser.isSet(firstFrame)) {
            afterFirstPaint(&window, [&sinceStart] {
                std::printf("first frame after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
                QCoreApplication::exit(reportRunTimeFiles() ? 0 : 1);
            });
        }
        window.show();
        return app.exec();
    }

    DesktopPresence presence(parser);
    if (const std::optional<int> code = presence.handOverToRunning()) {
        return *code;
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
    PushNotificationService::initialize(PushConfiguration::fromSettings(settings));

#ifdef Q_OS_WIN
    WindowsToastNotifier notifier;
#else
    FreedesktopNotifier notifier;
#endif
    SettingsPreferencesStore preferences;
    SystemUrlOpener urlOpener;
    WindowsNotificationService::configure({presence.watch(&notifier), &preferences, &urlOpener});

    auto* splash = new SplashScreen;
    if (parser.isSet(firstFrame)) {
        QObject::connect(splash, &SplashScreen::firstFramePainted, &app, [&sinceStart] {
            std::printf("first frame after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    MainWindow window(splash, DefaultShellPages::factory());
    // The session's inbox runs the desktop poller: polling starts 2 seconds after launch, the notifier is
    // set up when the session check starts, like everything that talks to others; sign-in starts it
    // again and sign-out stops it.
    NotificationInbox& notifications = window.session()->notifications();
    notifications.startPollingIn(std::chrono::seconds(2));
    QObject::connect(splash, &SplashScreen::checkStarted, &notifications,
                     [&notifications] { AsyncTask::start(notifications.setUp()); });
    window.createWinId();
    if (!window.windowHandle()) {
        std::fprintf(stderr, "Jendela utama tidak dapat dibuat.\n");
        return 1;
    }
#ifdef Q_OS_WIN
    const WindowsIntegration windows(&window);
    notifier.setWindow(&window);
    presence.useIcon(notifier.areaIcon());
#endif
    presence.present(&window, address);
    return app.exec();
}
