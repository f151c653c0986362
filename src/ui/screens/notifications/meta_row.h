// A grey label in a narrow column beside a bold value: one fact of a notification sheet.
#pragma once

#include <QWidget>

class TextLabel;

class MetaRow : public QWidget
{
    Q_OBJECT

public:
    MetaRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;

    static constexpr int labelWidth = 78;

private:
    TextLabel* m_label;
    TextLabel* m_value;
};
