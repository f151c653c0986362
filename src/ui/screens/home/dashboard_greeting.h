// The home's greeting: "Halo, " with the user's first name, and a line that suits their dashboard.
#pragma once

#include <QWidget>

class TextLabel;

class DashboardGreeting : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardGreeting(QWidget* parent = nullptr);

    void setTexts(const QString& greeting, const QString& line);
    QString greeting() const;
    QString line() const;

private:
    TextLabel* m_greeting;
    TextLabel* m_line;
};
