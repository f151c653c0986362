// A drop-down list of options, each a text shown and a value kept.
#pragma once

#include <QComboBox>

class DropDown : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDown(const QString& accessibleName, QWidget* parent = nullptr);

    void addOption(const QString& text, const QVariant& value);
    QVariant value() const { return currentData(); }
    // Selects the option with the value; false (and no change) when there is none.
    bool selectValue(const QVariant& value);
};
