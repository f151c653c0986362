#include "staff_main_shell.h"

#include <QLabel>
#include <QVBoxLayout>

StaffMainShell::StaffMainShell(AppUser user, QWidget* parent)
    : Screen(QStringLiteral("Beranda"), parent)
    , m_user(std::move(user))
{
    setObjectName(QStringLiteral("staffMainShell"));
    auto* layout = new QVBoxLayout(this);
    auto* greeting = new QLabel(QStringLiteral("Halo, %1").arg(m_user.name().toHtmlEscaped()), this);
    greeting->setObjectName(QStringLiteral("shellGreeting"));
    QFont font = greeting->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    greeting->setFont(font);
    auto* role = new QLabel(m_user.roleLabel() + QStringLiteral(" • ") + m_user.branch(), this);
    role->setObjectName(QStringLiteral("shellRole"));
    layout->addStretch();
    layout->addWidget(greeting, 0, Qt::AlignCenter);
    layout->addWidget(role, 0, Qt::AlignCenter);
    layout->addStretch();
}
