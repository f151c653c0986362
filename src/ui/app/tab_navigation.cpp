#include "app/tab_navigation.h"

#include "kit/app_icon.h"
#include "kit/app_style.h"
#include "kit/nav_icon_with_badge.h"
#include "kit/theme.h"
#include "kit/tone_colors.h"
#include "kit/type_scale.h"
#include "palette.h"
#include "session/shell_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

namespace {

constexpr int railWidth = 248;

} // namespace

// Silent when the value is the same, so the owner may push its state on every resize without
// making the views update.
void TabState::setCurrentIndex(int index)
{
    if (index != m_currentIndex) {
        m_currentIndex = index;
        Q_EMIT changed();
    }
}

void TabState::setBadgeCount(qint64 count)
{
    if (count != m_badgeCount) {
        m_badgeCount = count;
        Q_EMIT changed();
    }
}

NavItem::NavItem(const TabItem& item, Qt::Orientation orientation, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(new NavIconWithBadge(item.icon, this))
    , m_label(new QLabel(item.label, this))
    , m_orientation(orientation)
{
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setText(item.label);
    setAccessibleName(item.label);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QBoxLayout* layout = nullptr;
    if (orientation == Qt::Horizontal) {
        layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->setSpacing(12);
        layout->addWidget(m_icon);
        layout->addWidget(m_label, 1);
        setMinimumHeight(48);
    } else {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 6, 4, 6);
        layout->setSpacing(2);
        layout->addWidget(m_icon, 0, Qt::AlignHCenter);
        layout->addWidget(m_label, 0, Qt::AlignHCenter);
        m_label->setFont(TypeScale::font(m_label->font(), TypeScale::Size::label, m_label->font().weight()));
    }
    connect(this, &QAbstractButton::toggled, this, &NavItem::updateLook);
    Theme::follow(this, [this] { updateLook(); });
}

// The blocker silences toggled for this item alone. When checking it makes Qt uncheck its
// neighbour, the neighbour still emits toggled(false), which refreshes its look and is ignored by
// TabNavigation.
void NavItem::setSelected(bool selected)
{
    if (isChecked() != selected) {
        const QSignalBlocker quiet(this);
        setChecked(selected);
    }
    // Needed because the blocked toggled signal did not run it, and harmless when nothing changed.
    updateLook();
}

// Screen readers get the pill's text as a description, so a badge of 5 reads "5 belum dibaca". An
// empty badge text clears the description.
void NavItem::setBadgeCount(qint64 count)
{
    m_icon->setCount(count);
    const QString badge = ShellRules::unreadBadgeText(count);
    setAccessibleDescription(badge.isEmpty() ? QString() : QStringLiteral("%1 belum dibaca").arg(badge));
}

void NavItem::updateLook()
{
    const QColor color = ToneColors::color(isChecked() ? Tone::info : Tone::neutral);
    m_icon->setColor(color);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, color);
    m_label->setPalette(palette);
    QFont font = m_label->font();
    font.setWeight(isChecked() ? QFont::Bold : QFont::Medium);
    m_label->setFont(font);
    update();
}

void NavItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isChecked() && m_orientation == Qt::Horizontal) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(Palette::current().blueSoft));
        painter.drawRoundedRect(rect().adjusted(0, 2, 0, -2), 12, 12);
    }
    if (hasFocus()) {
        // The keyboard's place, in the text's colour and dashed: never the blue of the chosen tab.
        QPen ring(QColor::fromRgba(Palette::current().text), 1.5, Qt::DashLine);
        ring.setDashPattern({3, 2});
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 3.5, -1.5, -3.5), 10, 10);
    }
}

TabNavigation::TabNavigation(Style style, const QList<TabItem>& items, int badgeIndex, TabState* state, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_badgeIndex(badgeIndex)
    , m_state(state)
{
    const bool rail = style == Style::sideRail;
    const QString prefix = rail ? QStringLiteral("sideRailTab") : QStringLiteral("bottomBarTab");
    QBoxLayout* layout = rail ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    if (rail) {
        setFixedWidth(railWidth);
        layout->setContentsMargins(16, 20, 16, 20);
        layout->setSpacing(4);
        auto* logo = new QWidget(this);
        logo->setObjectName(QStringLiteral("sideRailLogo"));
        auto* logoLayout = new QHBoxLayout(logo);
        logoLayout->setContentsMargins(4, 0, 4, 0);
        logoLayout->setSpacing(10);
        auto* mark = new QLabel(logo);
        mark->setPixmap(AppIcon::icon().pixmap(54, 54));
        auto* name = new QLabel(QStringLiteral("Sarvento\nAccess"), logo);
        name->setFont(TypeScale::font(name->font(), TypeScale::Size::emphasis, QFont::Bold));
        logoLayout->addWidget(mark);
        logoLayout->addWidget(name, 1);
        layout->addWidget(logo);
        layout->addSpacing(12);
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setObjectName(QStringLiteral("sideRailDivider"));
        AppStyle::setSurface(divider, AppStyle::Surface::divider);
        layout->addWidget(divider);
        layout->addSpacing(12);
    } else {
        layout->setContentsMargins(8, 4, 8, 4);
        layout->setSpacing(0);
    }
    for (qsizetype index = 0; index < items.size(); ++index) {
        auto* item = new NavItem(items[index], rail ? Qt::Horizontal : Qt::Vertical, this);
        item->setObjectName(prefix + QString::number(index));
        // Checking a tab by any means selects it: a click, the keyboard, a screen reader's "toggle"
        // action. A click on the tab already selected selects it again.
        connect(item, &QAbstractButton::toggled, this, [this, index](bool checked) {
            if (checked) {
                // A click that checks a tab says so right after; the flag lives only until then.
                m_toggledByClick = true;
                QTimer::singleShot(0, this, [this] { m_toggledByClick = false; });
                Q_EMIT tabSelected(int(index));
            }
        });
        connect(item, &QAbstractButton::clicked, this, [this, index] {
            if (!std::exchange(m_toggledByClick, false)) {
                Q_EMIT tabSelected(int(index));
            }
        });
        layout->addWidget(item, rail ? 0 : 1);
        m_items.append(item);
    }
    if (rail) {
        layout->addStretch();
    }
    connect(m_state, &TabState::changed, this, &TabNavigation::showState);
    showState();
}

void TabNavigation::showState()
{
    // The selected tab first: an exclusive tab gives up its check only to another.
    if (NavItem* selected = m_items.value(m_state->currentIndex())) {
        selected->setSelected(true);
    }
    // The loop refreshes every item, including the one just checked, and gives each item but the
    // badge tab a count of 0.
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        m_items[index]->setSelected(index == m_state->currentIndex());
        m_items[index]->setBadgeCount(index == m_badgeIndex ? m_state->badgeCount() : 0);
    }
}

void TabNavigation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(Palette::current().surface));
    if (m_style == Style::sideRail) {
        painter.setPen(QColor::fromRgba(Palette::current().divider));
        // The last pixel column inside the widget, 247 for a rail 248 wide.
        painter.drawLine(width() - 1, 0, width() - 1, height());
    } else {
        // A soft shadow above the bar.
        for (int step = 0; step < 4; ++step) {
            QColor shade = QColor::fromRgba(Palette::current().text);
            // The alpha falls 14, 11, 8, 5 over rows 0 to 3, which lie within the bar's own top
            // edge because a widget cannot paint outside itself.
            shade.setAlpha(14 - step * 3);
            painter.setPen(shade);
            painter.drawLine(0, step, width(), step);
        }
    }
}
