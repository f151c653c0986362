/*
 * Paints a glyph from the icon font in the middle of the widget and, while there is badge text, a
 * pill over its upper right. The setters store a value and schedule a repaint. Painting takes its
 * text from badgeText(), so what callers read and what is drawn agree.
 */
#include "kit/nav_icon_with_badge.h"

#include "kit/icon_font.h"
#include "kit/tone_colors.h"
#include "kit/type_scale.h"
#include "palette.h"
#include "session/shell_rules.h"

#include <QPainter>

namespace {

constexpr int iconSize = 24;
constexpr int pillHeight = 18;

} // namespace

NavIconWithBadge::NavIconWithBadge(Icon icon, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(ToneColors::color(Tone::neutral))
{
    // Clicks go through to whatever holds the icon instead of stopping here.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NavIconWithBadge::setCount(qint64 count)
{
    if (count != m_count) {
        m_count = count;
        updateGeometry();
        update();
    }
}

void NavIconWithBadge::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QString NavIconWithBadge::badgeText() const
{
    return ShellRules::unreadBadgeText(m_count);
}

QSize NavIconWithBadge::sizeHint() const
{
    // Room for a pill that sticks out to the right and above the icon.
    return {iconSize + 24, iconSize + 16};
}

void NavIconWithBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect iconRect((width() - iconSize) / 2, (height() - iconSize) / 2, iconSize, iconSize);
    painter.setFont(IconFont::font(iconSize));
    painter.setPen(m_color);
    painter.drawText(iconRect, Qt::AlignCenter, IconFont::glyph(m_icon));

    const QString text = badgeText();
    // No text means no pill, so the plain icon is all that is drawn.
    if (text.isEmpty()) {
        return;
    }
    const QFont digits = TypeScale::font(font(), TypeScale::Size::counter, QFont::Black);
    const int textWidth = QFontMetrics(digits).horizontalAdvance(text);
    // At least as wide as it is high, so one digit sits in a nearly round pill: text 7 wide gives
    // 18, text 20 wide gives 30.
    const int pillWidth = std::max(pillHeight, textWidth + 10);
    const QRectF pill(iconRect.right() - pillHeight / 2.0, std::max(0.5, iconRect.top() - pillHeight / 2.0), pillWidth,
                      pillHeight - 1);
    const QColor surface = QColor::fromRgba(Palette::current().surface);
    // The surface-coloured outline sets the pill apart from the glyph it overlaps.
    painter.setPen(QPen(surface, 1.5));
    painter.setBrush(ToneColors::color(Tone::danger));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(digits);
    painter.setPen(surface);
    painter.drawText(pill, Qt::AlignCenter, text);
}
