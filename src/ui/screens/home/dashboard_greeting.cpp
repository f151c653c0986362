/*
 * Stacks two text labels that start empty and are filled together by setTexts; the labels
 * themselves hold the texts, and the getters read them back from there.
 */
#include "screens/home/dashboard_greeting.h"

#include "kit/app_style.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QVBoxLayout>

DashboardGreeting::DashboardGreeting(QWidget* parent)
    : QWidget(parent)
    , m_greeting(new TextLabel(QString(), AppStyle::Role::heading, this))
    , m_line(new TextLabel(QString(), AppStyle::Role::secondary, this))
{
    setObjectName(QStringLiteral("dashboardGreeting"));
    m_greeting->setObjectName(QStringLiteral("greetingText"));
    m_line->setObjectName(QStringLiteral("greetingLine"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::hair);
    layout->addWidget(m_greeting);
    layout->addWidget(m_line);
}

// Changes the texts in place, so the labels and their layout last through every redraw of the
// home, and an empty string leaves its label without text.
void DashboardGreeting::setTexts(const QString& greeting, const QString& line)
{
    m_greeting->setText(greeting);
    m_line->setText(line);
}

QString DashboardGreeting::greeting() const
{
    return m_greeting->text();
}

QString DashboardGreeting::line() const
{
    return m_line->text();
}
