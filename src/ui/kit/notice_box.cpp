/*
 * Lays out an icon beside a column of texts. setTone() drives both the style property of the frame
 * and the icon, and the heading label joins the column only when setHeading() is first called.
 */
#include "kit/notice_box.h"

#include "kit/app_style.h"
#include "kit/icon_label.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

NoticeBox::NoticeBox(Tone tone, const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_texts(new QVBoxLayout)
    , m_text(new TextLabel(text, AppStyle::Role::body, this))
    , m_icon(new IconLabel(Icon::info, ::Tone::warning, 20, this))
    , m_tone(tone)
{
    setObjectName(QStringLiteral("noticeBox"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    // Keeps the icon level with the first line when the texts take several.
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    m_texts->setSpacing(Spacing::tight);
    m_text->setObjectName(QStringLiteral("noticeText"));
    m_texts->addWidget(m_text);
    layout->addLayout(m_texts, 1);
    // Replaces the icon the initializer list started with and sets the frame's style property, so
    // both match the tone from the start.
    setTone(tone);
}

void NoticeBox::setTone(Tone tone)
{
    m_tone = tone;
    const bool advice = tone == Tone::Advice;
    AppStyle::setStyleProperty(this, "tone", advice ? QStringLiteral("amber") : QStringLiteral("green"));
    // The leading colons pick the global Tone; plain Tone means the box's own enum here.
    m_icon->setIcon(advice ? Icon::info : Icon::checkCircle, advice ? ::Tone::warning : ::Tone::success);
}

void NoticeBox::setText(const QString& text)
{
    m_text->setText(text);
}

QString NoticeBox::text() const
{
    return m_text->text();
}

void NoticeBox::setHeading(const QString& heading)
{
    if (!m_heading) {
        m_heading = new TextLabel(QString(), AppStyle::Role::inputLabel, this);
        m_heading->setObjectName(QStringLiteral("noticeHeading"));
        m_texts->insertWidget(0, m_heading);
    }
    m_heading->setText(heading);
    // A hidden label takes no room in the layout, so an empty heading leaves no gap above the
    // text.
    m_heading->setVisible(!heading.isEmpty());
}

QString NoticeBox::heading() const
{
    return m_heading ? m_heading->text() : QString();
}

void NoticeBox::setSelectable(bool selectable)
{
    m_text->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                               : Qt::LinksAccessibleByMouse);
}
