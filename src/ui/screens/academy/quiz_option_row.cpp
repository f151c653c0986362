/*
 * Paints a whole option row in one widget and measures its own text, so that a layout can give it
 * the height its wrapped text needs. Input handlers hand each event to Pressable first and pass on
 * what it does not take. A press only emits a signal; the row's look changes when its owner
 * answers with setChosen(). Measuring and painting share textRect() and the same text flags, and
 * must keep doing so, or the text would no longer fit the height that was reserved for it.
 */
#include "screens/academy/quiz_option_row.h"

#include "kit/icon_font.h"
#include "kit/kit_accessibility.h"
#include "kit/spacing.h"
#include "kit/tone_colors.h"
#include "palette.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int markSize = 30;
constexpr int checkSize = 20;
constexpr int horizontalPadding = Spacing::item;
constexpr int verticalPadding = Spacing::tight + 2;
constexpr int gap = Spacing::item;
constexpr int textFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

QuizOptionRow::QuizOptionRow(const QuizRecords::QuizOption& option, QWidget* parent)
    : QWidget(parent)
    , m_option(option)
{
    setObjectName(QStringLiteral("quizOption"));
    setAccessibleName(option.label + QStringLiteral(". ") + option.text);
    // A row that cannot be chosen is left out of the tab order and keeps the ordinary cursor. This
    // is decided once, from the option given at construction.
    setFocusPolicy(option.canBeChosen() ? Qt::StrongFocus : Qt::NoFocus);
    if (option.canBeChosen()) {
        setCursor(Qt::PointingHandCursor);
    }
    // The height is fixed, but as a function of the width: a narrower row wraps its text into more
    // lines and becomes taller.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    KitAccessibility::install();
}

// Leaves m_chosen alone, so the owner can clear the other options of the question before marking
// this one.
void QuizOptionRow::press()
{
    Q_EMIT chooseRequested();
}

void QuizOptionRow::setChosen(bool chosen)
{
    // A repeated call with the same value neither repaints nor announces anything to a screen
    // reader.
    if (chosen == m_chosen) {
        return;
    }
    m_chosen = chosen;
    setAccessibleDescription(m_chosen ? QStringLiteral("Dipilih") : QString());
    QAccessible::State changed;
    // Names the state that changed, not its new value, so it is set even when the choice is taken
    // away. The new value is read from the widget, which is why m_chosen is updated before the
    // event.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

// Space for the check mark is kept even while the row is not chosen, so choosing it never rewraps
// the text. Width and height are at least 1, however small the row is.
QRect QuizOptionRow::textRect(int width, int height) const
{
    const int left = horizontalPadding + markSize + gap;
    const int right = horizontalPadding + checkSize + gap;
    return {left, verticalPadding, std::max(1, width - left - right), std::max(1, height - 2 * verticalPadding)};
}

// Remembers the height for the last width only, as layouts tend to ask for the same one
// repeatedly. The text never changes after construction, so just a new width or a font change
// calls for measuring again.
int QuizOptionRow::textHeight(int width) const
{
    if (width != m_measuredWidth) {
        // Only the width of this area is used; the height passed as 0 has no effect on it.
        const QRect area = textRect(width, 0);
        m_measuredHeight =
            fontMetrics().boundingRect(QRect(0, 0, area.width(), 100000), textFlags, m_option.text).height();
        m_measuredWidth = width;
    }
    return m_measuredHeight;
}

int QuizOptionRow::heightForWidth(int width) const
{
    return std::max(markSize, textHeight(width)) + 2 * verticalPadding;
}

QSize QuizOptionRow::sizeHint() const
{
    const int width = 480;
    return {width, heightForWidth(width)};
}

QSize QuizOptionRow::minimumSizeHint() const
{
    // The margins, mark, check and gaps add up to what textRect() takes away, so exactly 40 pixels
    // are left for text at this width.
    return {horizontalPadding * 2 + markSize + checkSize + gap * 2 + 40, markSize + 2 * verticalPadding};
}

void QuizOptionRow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = m_chosen ? 1.5 : 1.0;
    // Moves the frame inward by half the pen, 0.75 for a chosen row and 0.5 otherwise, so the
    // outline is not clipped at the edge.
    const QRectF frame = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    const QColor brand = QColor::fromRgba(Palette::current().blue);
    QColor outline = m_chosen ? brand : QColor::fromRgba(Palette::current().border);
    // The chosen outline wins over the focus outline; the lighter blue marks a focused row that is
    // not chosen.
    if (hasFocus() && !m_chosen) {
        outline = brand.lighter(150);
    }
    painter.setPen(QPen(outline, pen));
    painter.setBrush(m_chosen ? QColor::fromRgba(Palette::current().blueSoft)
                              : QColor::fromRgba(Palette::current().surface));
    painter.drawRoundedRect(frame, 14, 14);

    const QColor text = QColor::fromRgba(isEnabled() ? Palette::current().text : Palette::current().grey);
    // Centred in the height: in a row 50 high the circle runs from 10.5 to 39.5, which leaves half
    // a pixel around it for its outline.
    const QRectF mark(horizontalPadding + 0.5, (height() - markSize) / 2.0 + 0.5, markSize - 1, markSize - 1);
    painter.setPen(m_chosen ? QPen(Qt::NoPen) : QPen(QColor::fromRgba(Palette::current().border), 1));
    painter.setBrush(m_chosen ? brand : QColor::fromRgba(Palette::current().pageBackground));
    painter.drawEllipse(mark);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(m_chosen ? QColor::fromRgba(Palette::current().surface) : text);
    painter.drawText(mark, Qt::AlignCenter, m_option.label);

    // Back to the regular font that textHeight() measured with; the bold one would wrap
    // differently.
    painter.setFont(font());
    painter.setPen(text);
    painter.drawText(textRect(width(), height()), textFlags, m_option.text);

    if (m_chosen) {
        painter.setFont(IconFont::font(checkSize));
        painter.setPen(ToneColors::color(Tone::info));
        const QRect check(width() - horizontalPadding - checkSize, (height() - checkSize) / 2, checkSize, checkSize);
        painter.drawText(check, Qt::AlignCenter, IconFont::glyph(Icon::checkCircle));
    }
}

// Whatever Pressable does not take goes to QWidget, which ignores it, so that it travels on to the
// parent. The release and key handlers work the same way.
void QuizOptionRow::mousePressEvent(QMouseEvent* event)
{
    if (!takePress(event)) {
        QWidget::mousePressEvent(event);
    }
}

void QuizOptionRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!takeRelease(this, event)) {
        QWidget::mouseReleaseEvent(event);
    }
}

void QuizOptionRow::keyPressEvent(QKeyEvent* event)
{
    if (!takeKey(event, Modifiers::none)) {
        QWidget::keyPressEvent(event);
    }
}

void QuizOptionRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The remembered height belongs to the old font. It has to be dropped before
        // updateGeometry(), which makes the layout ask for the height again.
        m_measuredWidth = -1;
        updateGeometry();
    }
    // The text colour depends on isEnabled(), but the size does not, so a repaint is enough.
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
}
