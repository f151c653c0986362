#include "main_window.h"

#include "api_service.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

MainWindow::MainWindow(const QString& hubAddress, QWidget* parent)
    : QMainWindow(parent)
    , m_status(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Sarvento Access"));
    setGeometry(10, 10, 1280, 720);

    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("Sarvento Access"), page);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* address = new QLabel(QStringLiteral("Server: %1").arg(hubAddress), page);
    address->setObjectName(QStringLiteral("hubAddressLabel"));
    m_status->setObjectName(QStringLiteral("hubStatusLabel"));
    m_status->setText(QStringLiteral("Menghubungi server..."));
    layout->addStretch();
    for (QLabel* label : {title, address, m_status}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch();
    setCentralWidget(page);

    checkHub();
}

void MainWindow::checkHub()
{
    QCoro::connect(ApiService::token(), this, [this](const std::optional<QString>& token) {
        m_status->setText(token ? QStringLiteral("Sesi tersimpan ditemukan.")
                                : QStringLiteral("Belum masuk. Silakan login."));
    });
}
