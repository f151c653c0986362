// A rounded, checkable choice such as a status filter ("Semua", "Aktif", "Selesai").
#pragma once

#include <QPushButton>

class Chip : public QPushButton
{
    Q_OBJECT

public:
    explicit Chip(const QString& text, QWidget* parent = nullptr);
};
