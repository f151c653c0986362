/*
 * Puts an icon tile beside a small caption with its value underneath. The two text labels are the
 * only store of the strings, and label() and value() read them back from there.
 */
#include "screens/notifications/meeting_detail_row.h"

#include "kit/app_style.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MeetingDetailRow::MeetingDetailRow(Icon icon, const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_label(new TextLabel(label, AppStyle::Role::caption, this))
    , m_value(new TextLabel(value, AppStyle::Role::inputLabel, this))
{
    setObjectName(QStringLiteral("meetingDetailRow"));
    // The value can be selected, so a place or time can be copied; the caption is left as it is.
    m_value->setSelectable(true);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    text->addWidget(m_label);
    text->addWidget(m_value);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::item);
    // The tile is aligned to the top, so it stays level with the caption when a long value wraps.
    layout->addWidget(new IconTile(icon, ToneColors::color(Tone::info), 36, this), 0, Qt::AlignTop);
    layout->addLayout(text, 1);
}

QString MeetingDetailRow::label() const
{
    return m_label->text();
}

QString MeetingDetailRow::value() const
{
    return m_value->text();
}
