/*
 * Lays an icon and a text of one tone on a rounded box that it paints itself. The label holds the
 * wording, so text() reads it back from there.
 */
#include "screens/academy/tone_note.h"

#include "kit/icon_label.h"
#include "kit/spacing.h"
#include "kit/tone_colors.h"
#include "screens/academy/tone_text.h"

#include <QHBoxLayout>
#include <QPainter>

ToneNote::ToneNote(Icon icon, Tone tone, const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_tone(tone)
    , m_text(new ToneText(text, tone, ToneText::Weight::regular, this))
{
    setObjectName(QStringLiteral("toneNote"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::item, Spacing::tight + 2, Spacing::item, Spacing::tight + 2);
    layout->setSpacing(Spacing::tight);
    layout->addWidget(new IconLabel(icon, tone, 18, this), 0, Qt::AlignTop);
    m_text->setObjectName(QStringLiteral("toneNoteText"));
    layout->addWidget(m_text, 1);
}

QString ToneNote::text() const
{
    return m_text->text();
}

// The fill is looked up at each paint, so a repaint after a theme change uses the new shade. The
// frame's own painting is not called; the box is all that is drawn beneath the children.
void ToneNote::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToneColors::soft(m_tone));
    painter.drawRoundedRect(rect(), 12, 12);
}
