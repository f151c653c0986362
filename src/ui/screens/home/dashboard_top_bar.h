// The head of the home: "Beranda" and a bell that leads to the notification centre.
#pragma once

#include <QWidget>

class QToolButton;

class DashboardTopBar : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardTopBar(QWidget* parent = nullptr);

    QToolButton* bell() const { return m_bell; }

Q_SIGNALS:
    void bellClicked();

private:
    QToolButton* m_bell;
};
