/*
 * Lays out a label that takes the spare width and a value kept on one line at the right edge; the
 * value's text label is the only place the figure is stored.
 */
#include "screens/forms/computed_amount_row.h"

#include "kit/app_style.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>

ComputedAmountRow::ComputedAmountRow(const QString& label, QWidget* parent)
    : QFrame(parent)
    , m_value(new TextLabel(QString(), AppStyle::Role::heading, this))
{
    AppStyle::setSurface(this, AppStyle::Surface::inset);
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::item, Spacing::tight, Spacing::item, Spacing::tight);
    auto* name = new TextLabel(label, AppStyle::Role::secondary, this);
    layout->addWidget(name, 1);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setWordWrap(false);
    layout->addWidget(m_value);
    setAccessibleName(label);
}

// The accessible name stays the label while the description follows the figure, so assistive tools
// get both.
void ComputedAmountRow::setValue(const QString& value)
{
    m_value->setText(value);
    setAccessibleDescription(value);
}

QString ComputedAmountRow::value() const
{
    return m_value->text();
}
