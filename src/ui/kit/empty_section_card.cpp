/*
 * Lays out an icon and a text side by side in a card, and gives the text back on request.
 */
#include "kit/empty_section_card.h"

#include "kit/app_style.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/text_label.h"

#include <QHBoxLayout>
#include <QLabel>

EmptySectionCard::EmptySectionCard(const QString& text, Icon icon, QWidget* parent)
    : Card(parent)
    , m_text(new TextLabel(text, AppStyle::Role::secondary, this))
{
    setObjectName(QStringLiteral("emptySectionCard"));
    auto* glyph = new IconLabel(icon, Tone::neutral, 24, this);
    // This becomes the card's one layout, so column() must not be called as well.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    // Keeps the icon beside the first line when the text takes several.
    layout->addWidget(glyph, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
}

QString EmptySectionCard::text() const
{
    return m_text->text();
}
