/*
 * Shows a value over its label and optional caption in a box layout whose direction can turn. The
 * constructor builds all parts once and sets the stacked form; each resize then asks arrange for
 * the form that suits the shape and width. arrange changes direction, text alignment and the
 * chevron together, and does nothing while the form stays the same.
 */
#include "screens/home/home_metric_card.h"

#include "kit/app_style.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QBoxLayout>
#include <QResizeEvent>

HomeMetricCard::HomeMetricCard(Shape shape, const QString& value, const QString& label, const QString& caption,
                               Icon icon, Tone tone, QWidget* parent)
    : TappableCard(label + QStringLiteral(": ") + value, parent)
    , m_shape(shape)
    , m_row(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , m_texts(new QVBoxLayout)
    , m_value(new TextLabel(value, AppStyle::Role::title, this))
    , m_label(new TextLabel(label, AppStyle::Role::body, this))
    , m_chevron(new IconLabel(Icon::chevronRight, Tone::neutral, 20, this))
{
    setObjectName(QStringLiteral("metricCard"));
    m_value->setObjectName(QStringLiteral("metricValue"));
    m_label->setObjectName(QStringLiteral("metricLabel"));
    m_row->setContentsMargins(Card::margins(Card::Padding::compact));
    m_row->setSpacing(Spacing::tight);
    m_row->addWidget(new IconTile(icon, ToneColors::color(tone), 40, this), 0, Qt::AlignCenter);
    m_texts->setSpacing(Spacing::hair);
    // This stretch and its twin after the texts share the spare height and keep the texts in the
    // middle.
    m_texts->addStretch(1);
    m_texts->addWidget(m_value);
    m_texts->addWidget(m_label);
    // Without a caption no label is made and m_caption stays null, which caption() and arrange
    // both check.
    if (!caption.isEmpty()) {
        m_caption = new TextLabel(caption, AppStyle::Role::caption, this);
        m_caption->setObjectName(QStringLiteral("metricCaption"));
        m_texts->addWidget(m_caption);
    }
    m_texts->addStretch(1);
    m_row->addLayout(m_texts, 1);
    m_row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    if (shape == Shape::stacked) {
        setMinimumHeight(126);
    }
    // m_arranged is still false, so this first call goes through although m_sideBySide already
    // equals false.
    arrange(false);
}

QString HomeMetricCard::value() const
{
    return m_value->text();
}

QString HomeMetricCard::label() const
{
    return m_label->text();
}

QString HomeMetricCard::caption() const
{
    return m_caption ? m_caption->text() : QString();
}

void HomeMetricCard::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    // An adaptive card is stacked at 229 and side by side from 230; a stacked card passes false at
    // any width.
    arrange(m_shape == Shape::adaptive && event->size().width() >= sideBySideWidth);
}

void HomeMetricCard::arrange(bool sideBySide)
{
    // Resizes come often, and this check spares the layout a new pass when the form has not
    // changed.
    if (m_arranged && sideBySide == m_sideBySide) {
        return;
    }
    m_arranged = true;
    m_sideBySide = sideBySide;
    m_row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const Qt::Alignment text = sideBySide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignTop;
    for (TextLabel* label : {m_value, m_label, m_caption}) {
        if (label) {
            label->setAlignment(text);
        }
    }
    // The chevron belongs to the side by side form; stacked, it would stand below the texts.
    m_chevron->setVisible(sideBySide);
}
