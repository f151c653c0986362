// A section's bold title, with an optional action text on the right ("Lihat Semua").
#pragma once

#include <QWidget>

class QPushButton;

class SectionHeader : public QWidget
{
    Q_OBJECT

public:
    explicit SectionHeader(const QString& title, const QString& actionText = QString(), QWidget* parent = nullptr);

Q_SIGNALS:
    void actionClicked();
};
