/*
 * Stacks a title row above a subline and lets one extra widget be swapped in at the row's end. The
 * title label takes the row's stretch, which pushes that widget to the far edge. The constructor
 * passes the subline through setSubline(), so an empty one starts hidden and takes no space.
 */
#include "kit/page_header.h"

#include "kit/app_style.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PageHeader::PageHeader(const QString& title, const QString& subline, QWidget* parent)
    : QWidget(parent)
    , m_title(new TextLabel(title, AppStyle::Role::title, this))
    , m_subline(new TextLabel(QString(), AppStyle::Role::secondary, this))
    , m_titleRow(new QHBoxLayout)
{
    setObjectName(QStringLiteral("pageHeader"));
    m_title->setObjectName(QStringLiteral("pageHeaderTitle"));
    m_subline->setObjectName(QStringLiteral("pageHeaderSubline"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::hair);
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(Spacing::item);
    m_titleRow->addWidget(m_title, 1);
    layout->addLayout(m_titleRow);
    layout->addWidget(m_subline);
    setSubline(subline);
}

void PageHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}

void PageHeader::setSubline(const QString& subline)
{
    m_subline->setText(subline);
    m_subline->setVisible(!subline.isEmpty());
}

void PageHeader::setTrailing(QWidget* widget)
{
    // Without this check, passing the current widget again would delete it and then add the dead
    // pointer to the row.
    if (m_trailing == widget) {
        return;
    }
    // Deleting the old widget also takes it out of the row; passing null just clears the place.
    delete m_trailing;
    m_trailing = widget;
    if (widget) {
        m_titleRow->addWidget(widget, 0, Qt::AlignVCenter);
    }
}
