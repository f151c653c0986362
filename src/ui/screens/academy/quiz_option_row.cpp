#include "screens/academy/quiz_option_row.h"

#include "kit/icon_label.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "palette.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int markSize = 30;

} // namespace

QuizOptionRow::QuizOptionRow(const QuizRecords::QuizOption& option, QWidget* parent)
    : QWidget(parent)
    , m_option(option)
    , m_mark(new QLabel(option.label, this))
    , m_check(new IconLabel(Icon::checkCircle, Tone::info, 20, this))
{
    setObjectName(QStringLiteral("quizOption"));
    setAccessibleName(option.label + QStringLiteral(". ") + option.text);
    setFocusPolicy(option.canBeChosen() ? Qt::StrongFocus : Qt::NoFocus);
    if (option.canBeChosen()) {
        setCursor(Qt::PointingHandCursor);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::item, Spacing::tight + 2, Spacing::item, Spacing::tight + 2);
    layout->setSpacing(Spacing::item);
    m_mark->setObjectName(QStringLiteral("optionMark"));
    m_mark->setFixedSize(markSize, markSize);
    m_mark->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_mark, 0, Qt::AlignVCenter);
    auto* text = new TextLabel(option.text, "body", this);
    text->setObjectName(QStringLiteral("optionText"));
    layout->addWidget(text, 1);
    m_check->setObjectName(QStringLiteral("optionCheck"));
    layout->addWidget(m_check, 0, Qt::AlignVCenter);
    updateLook();
}

void QuizOptionRow::setChosen(bool chosen)
{
    if (chosen == m_chosen) {
        return;
    }
    m_chosen = chosen;
    updateLook();
}

void QuizOptionRow::updateLook()
{
    m_check->setVisible(m_chosen);
    // The mark is painted by the row; its label only holds the text in the mark's colour.
    QPalette colours = m_mark->palette();
    colours.setColor(QPalette::WindowText, m_chosen ? QColor::fromRgba(Palette::surface)
                                                    : QColor::fromRgba(isEnabled() ? Palette::text : Palette::grey));
    m_mark->setPalette(colours);
    QFont bold = m_mark->font();
    bold.setBold(true);
    m_mark->setFont(bold);
    setAccessibleDescription(m_chosen ? QStringLiteral("Dipilih") : QString());
    update();
}

void QuizOptionRow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = m_chosen ? 1.5 : 1.0;
    const QRectF frame = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    const QColor brand = QColor::fromRgba(Palette::blue);
    QColor outline = m_chosen ? brand : QColor::fromRgba(Palette::border);
    if (hasFocus() && !m_chosen) {
        outline = ToneColors::color(Tone::info).lighter(130);
    }
    painter.setPen(QPen(outline, pen));
    painter.setBrush(m_chosen ? QColor::fromRgba(Palette::blueSoft) : QColor::fromRgba(Palette::surface));
    painter.drawRoundedRect(frame, 14, 14);
    const QRectF mark = QRectF(m_mark->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_chosen ? QPen(Qt::NoPen) : QPen(QColor::fromRgba(Palette::border), 1));
    painter.setBrush(m_chosen ? brand : QColor::fromRgba(Palette::pageBackground));
    painter.drawEllipse(mark);
}

void QuizOptionRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void QuizOptionRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT chooseRequested();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void QuizOptionRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Q_EMIT chooseRequested();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void QuizOptionRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateLook();
    }
}
