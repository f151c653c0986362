#include "main_window.h"

#include "api_service.h"
#include "message_bar.h"
#include "navigation_stack.h"
#include "screen.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The first page until the sign-in and the shell take its place: who is asked, and whether a session is kept.
Screen* startScreen(const QString& hubAddress)
{
    auto* screen = new Screen(QStringLiteral("Sarvento Access"));
    auto* layout = new QVBoxLayout(screen);
    auto* title = new QLabel(QStringLiteral("Sarvento Access"), screen);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* address = new QLabel(QStringLiteral("Server: %1").arg(hubAddress), screen);
    address->setObjectName(QStringLiteral("hubAddressLabel"));
    auto* status = new QLabel(QStringLiteral("Menghubungi server..."), screen);
    status->setObjectName(QStringLiteral("hubStatusLabel"));
    layout->addStretch();
    for (QLabel* label : {title, address, status}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch();

    QCoro::connect(ApiService::token(), status, [status](const std::optional<QString>& token) {
        status->setText(token ? QStringLiteral("Sesi tersimpan ditemukan.")
                              : QStringLiteral("Belum masuk. Silakan login."));
    });
    return screen;
}

} // namespace

MainWindow::MainWindow(const QString& hubAddress, QWidget* parent)
    : QMainWindow(parent)
    , m_navigation(new NavigationStack(this))
{
    setWindowTitle(QStringLiteral("Sarvento Access"));
    setGeometry(10, 10, 1280, 720);
    setCentralWidget(m_navigation);
    new MessageBar(this);
    m_navigation->replaceAll(startScreen(hubAddress));
}
