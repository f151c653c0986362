// A box laid over the camera picture: its content on a rounded fill that lets the picture show through.
#pragma once

#include <QColor>
#include <QWidget>

class ScannerPanel : public QWidget
{
    Q_OBJECT

public:
    ScannerPanel(const QColor& fill, int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    int m_radius;
};
