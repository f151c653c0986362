/*
 * Shows a label and its value side by side, the label in a column of fixed width. The text labels
 * hold the strings, and the getters read them back.
 */
#include "screens/notifications/meta_row.h"

#include "kit/app_style.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>

MetaRow::MetaRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_label(new TextLabel(label, AppStyle::Role::secondary, this))
    , m_value(new TextLabel(value, AppStyle::Role::inputLabel, this))
{
    setObjectName(QStringLiteral("metaRow"));
    // The same width in each row makes the values of stacked rows start at the same x, however
    // long their labels are.
    m_label->setFixedWidth(labelWidth);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_value->setSelectable(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::tight);
    layout->addWidget(m_label, 0, Qt::AlignTop);
    layout->addWidget(m_value, 1);
}

QString MetaRow::label() const
{
    return m_label->text();
}

QString MetaRow::value() const
{
    return m_value->text();
}
