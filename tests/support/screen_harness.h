// Runs the program's screens against the real hub: one sarvento_hub per test binary on a free
// loopback port with fresh data; for each test a fresh service environment and secret store, and
// the program's own window.
#pragma once

#include "api_service.h"
#include "app/main_window.h"
#include "hub_process.h"
#include "kit/loadable_page.h"
#include "test_credential_stores.h"

#include <QNetworkAccessManager>

#include <memory>

class Screen;
class StaffMainShell;

class ScreenHarness
{
public:
    // The demo account of each role, by its e-mail address.
    enum class Role
    {
        Staff,
        Leader,
        Hrd,
        Trainee,
        Trainer,
        Evaluator,
    };
    static QString email(Role role);

    // Starts the hub for the whole test binary (once; later calls answer whether it runs).
    static bool startHub(const QStringList& options = {});
    static HubProcess& hub();
    // Makes the next count requests whose path starts with the prefix (below "/api/mobile/") meet a
    // fault on the running hub: "503", "hang" or "drop". A GET is retried once by the client, so a
    // load fails only when both tries meet it. A dropped connection is not tried again by the client,
    // but Qt's network layer itself may send the request up to three times more, each meeting a fault.
    static bool injectFault(const QString& mode, const QString& pathPrefix, int count = 1);
    // Takes back the faults no request met yet.
    static bool clearFaults();

    // Points the service at the hub with a fresh network and secret store, signed out.
    ScreenHarness();
    // Closes the window and releases the services in the right order.
    ~ScreenHarness();

    // Points the service at another server (a scripted one, a closed port), keeping the rest.
    void pointAt(const QString& baseUrl, ApiService::Timeouts timeouts = defaultTimeouts());
    static ApiService::Timeouts defaultTimeouts();

    // Opens the window on the screen (the splash, for the start of the program).
    MainWindow* open(Screen* first);
    MainWindow* window() const { return m_window.get(); }
    MemoryCredentialStore& credentials() { return m_credentials; }

    // Signs in as the role's demo account through the service and opens the shell, without the
    // desktop poller; null when it failed.
    StaffMainShell* signIn(Role role);
    // Pushes the screen over whatever shows and hands it back.
    template<typename T>
    T* push(T* screen)
    {
        pushScreen(screen);
        return screen;
    }

    // The text of the label of that object name within the parent; empty when there is none.
    static QString labelText(const QWidget* parent, const QString& name);

    // Waits until the page settles in the state; false after the time-out.
    static bool waitFor(LoadablePage* page, LoadablePage::State state, int timeoutMs = 15000);

    // Signs in as the role, pushes the screen make() gives and waits until its page is ready; null when a
    // step failed.
    template<typename T, typename Make>
    T* openReady(Role role, Make make)
    {
        if (!signIn(role)) {
            return nullptr;
        }
        auto* screen = push(static_cast<T*>(make()));
        return waitFor(screen->page(), LoadablePage::State::Ready) ? screen : nullptr;
    }

private:
    void pushScreen(Screen* screen);

    QNetworkAccessManager m_network;
    MemoryCredentialStore m_credentials;
    std::unique_ptr<MainWindow> m_window;
};
