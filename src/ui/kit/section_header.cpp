/*
 * Sets a bold title at the left and, when an action text is given, a flat button at the right
 * whose click goes out as actionClicked.
 */
#include "kit/section_header.h"

#include "kit/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

SectionHeader::SectionHeader(const QString& title, const QString& actionText, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, this);
    // A title that contains markup characters is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("sectionTitle"));
    label->setFont(TypeScale::font(label->font(), TypeScale::Size::emphasis, QFont::Bold));
    layout->addWidget(label, 1);
    if (!actionText.isEmpty()) {
        auto* action = new QPushButton(actionText, this);
        action->setObjectName(QStringLiteral("sectionAction"));
        // Names the section as well, since several headers may carry the same action text.
        action->setAccessibleName(title + QStringLiteral(": ") + actionText);
        action->setFlat(true);
        action->setCursor(Qt::PointingHandCursor);
        action->setProperty("variant", QStringLiteral("text"));
        connect(action, &QPushButton::clicked, this, &SectionHeader::actionClicked);
        layout->addWidget(action);
    }
}
