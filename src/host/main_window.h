// The program's one top-level window.
#pragma once

#include <QMainWindow>

class QLabel;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const QString& hubAddress, QWidget* parent = nullptr);

private:
    void checkHub();

    QLabel* m_status;
};
