#include "screens/profile/fixed_content_page.h"

#include "kit/readable_column.h"
#include "kit/spacing.h"

#include <QVBoxLayout>

FixedContentPage::FixedContentPage(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("fixedContentPage"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The page itself is no stop for the keyboard; the keys that scroll it reach it from its controls.
    setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageContent"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    auto* column = new QWidget;
    m_layout = new QVBoxLayout(column);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(Spacing::section);
    outer->addWidget(new ReadableColumn(column));
    outer->addStretch(1);
    setWidget(page);
}
