// One line of a record: a muted key on the left and its value beside it.
#pragma once

#include <QWidget>

class TextLabel;

class KeyValueLine : public QWidget
{
    Q_OBJECT

public:
    KeyValueLine(const QString& key, const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString key() const;
    QString value() const;
    // How wide the key column is, so the values of several lines start at one place.
    void setKeyWidth(int width);

private:
    TextLabel* m_key;
    TextLabel* m_value;
};
