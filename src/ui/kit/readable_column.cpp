/*
 * Centres one widget between two stretches and caps its width.
 */
#include "kit/readable_column.h"

#include <QHBoxLayout>

ReadableColumn::ReadableColumn(QWidget* content, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("readableColumn"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    content->setMaximumWidth(maximum);
    content->setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
    // The stretches get only what the content cannot use: at 1000 pixels with a maximum of 920, 40
    // on each side.
    layout->addStretch(0);
    layout->addWidget(content, 1);
    layout->addStretch(0);
}
