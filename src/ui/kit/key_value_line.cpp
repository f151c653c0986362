/*
 * Lays a key beside a selectable value and keeps the accessible name, which joins both in one
 * phrase, in step with the value shown.
 */
#include "kit/key_value_line.h"

#include "kit/text_label.h"

#include <QHBoxLayout>

KeyValueLine::KeyValueLine(const QString& key, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_key(new TextLabel(key, "keyValueKey", this))
    , m_value(new TextLabel(value, "keyValueValue", this))
{
    m_key->setObjectName(QStringLiteral("keyValueKey"));
    m_value->setObjectName(QStringLiteral("keyValueValue"));
    m_value->setSelectable(true);
    m_key->setMinimumWidth(120);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(12);
    // Aligned to the top so the key stays beside the first line of a taller value.
    layout->addWidget(m_key, 0, Qt::AlignTop);
    layout->addWidget(m_value, 1);
    setAccessibleName(key + QStringLiteral(": ") + value);
}

void KeyValueLine::setValue(const QString& value)
{
    m_value->setText(value);
    setAccessibleName(m_key->text() + QStringLiteral(": ") + value);
}

QString KeyValueLine::key() const
{
    return m_key->text();
}

QString KeyValueLine::value() const
{
    return m_value->text();
}

void KeyValueLine::setKeyWidth(int width)
{
    // Replaces the minimum of 120 set in the constructor, so a narrower column works too.
    m_key->setFixedWidth(width);
}
