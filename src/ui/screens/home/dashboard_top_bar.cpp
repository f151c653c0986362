/*
 * Wraps a page header and puts a bell button at its end, whose click is passed on as bellClicked;
 * the bar itself opens nothing, so the owner decides where the bell leads.
 */
#include "screens/home/dashboard_top_bar.h"

#include "kit/app_style.h"
#include "kit/icon_font.h"
#include "kit/page_header.h"
#include "kit/tone_colors.h"

#include <QToolButton>
#include <QVBoxLayout>

DashboardTopBar::DashboardTopBar(QWidget* parent)
    : QWidget(parent)
    , m_bell(new QToolButton)
{
    setObjectName(QStringLiteral("dashboardTopBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new PageHeader(QStringLiteral("Beranda"));
    m_bell->setObjectName(QStringLiteral("dashboardBell"));
    m_bell->setIcon(IconFont::icon(Icon::bell, Tone::info, 22));
    m_bell->setIconSize(QSize(22, 22));
    // The button shows an icon without text, so this name is what a screen reader has to announce.
    m_bell->setAccessibleName(QStringLiteral("Buka notifikasi"));
    m_bell->setToolTip(QStringLiteral("Notifikasi"));
    m_bell->setCursor(Qt::PointingHandCursor);
    m_bell->setAutoRaise(true);
    AppStyle::setSurface(m_bell, AppStyle::Surface::inset);
    // A fixed 40 by 40 button around a 22 pixel icon leaves 9 pixels on each side.
    m_bell->setFixedSize(40, 40);
    connect(m_bell, &QToolButton::clicked, this, &DashboardTopBar::bellClicked);
    header->setTrailing(m_bell);
    layout->addWidget(header);
}
