// A figure the form works out while the user types, such as the monthly instalment: read-only.
#pragma once

#include <QFrame>

class TextLabel;

class ComputedAmountRow : public QFrame
{
    Q_OBJECT

public:
    ComputedAmountRow(const QString& label, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    TextLabel* m_value;
};
