/*
 * Draws a tappable card with a heading, three counts side by side and a block for the next
 * session. The constructor creates all labels once, with zeros and empty texts; setActivity later
 * changes just their texts and visibility, so it can be called as often as new data comes. The
 * counts are matched to their captions by position alone.
 */
#include "screens/requests/academy_activity_panel.h"

#include "kit/app_style.h"
#include "kit/icon_label.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

AcademyActivityPanel::AcademyActivityPanel(QWidget* parent)
    : TappableCard(QStringLiteral("Academy Saya"), parent)
    , m_divider(new QFrame(this))
    , m_upcomingTitle(new TextLabel(QString(), AppStyle::Role::heading, this))
    , m_upcomingLine(new TextLabel(QString(), AppStyle::Role::secondary, this))
{
    setObjectName(QStringLiteral("academyActivityPanel"));
    QVBoxLayout* layout = column(Card::Padding::regular);
    layout->setSpacing(Spacing::item);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Spacing::hair);
    titles->addWidget(new TextLabel(QStringLiteral("Academy Saya"), AppStyle::Role::heading, this));
    titles->addWidget(new TextLabel(QStringLiteral("Training, tugas, jadwal, dan progres real-time."),
                                    AppStyle::Role::secondary, this));
    head->addLayout(titles, 1);
    head->addWidget(new IconLabel(Icon::chevronRight, Tone::neutral, 20, this));
    layout->addLayout(head);

    auto* metrics = new QHBoxLayout;
    // The position of a caption ties it to its count: setActivity lists the counts in this same
    // order, and both loops run over the three slots of m_metrics.
    const QString labels[] = {QStringLiteral("Training Aktif"), QStringLiteral("Tugas Academy"),
                              QStringLiteral("Jadwal Hari Ini")};
    for (int i = 0; i < 3; ++i) {
        // This local hides the card's own column method inside the loop.
        auto* column = new QVBoxLayout;
        m_metrics[i] = new TextLabel(QStringLiteral("0"), AppStyle::Role::title, this);
        m_metrics[i]->setObjectName(QStringLiteral("academyMetric%1").arg(i));
        m_metrics[i]->setAlignment(Qt::AlignCenter);
        auto* label = new TextLabel(labels[i], AppStyle::Role::caption, this);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(m_metrics[i]);
        column->addWidget(label);
        // Equal stretch gives the three columns the same share of the width, whatever the length
        // of their captions.
        metrics->addLayout(column, 1);
    }
    layout->addLayout(metrics);

    m_divider->setFrameShape(QFrame::HLine);
    AppStyle::setSurface(m_divider, AppStyle::Surface::divider);
    layout->addWidget(m_divider);
    m_upcomingTitle->setObjectName(QStringLiteral("academyUpcomingTitle"));
    m_upcomingLine->setObjectName(QStringLiteral("academyUpcomingLine"));
    layout->addWidget(m_upcomingTitle);
    layout->addWidget(m_upcomingLine);
}

void AcademyActivityPanel::setActivity(const RequestRecords::AcademyActivity& activity)
{
    const qint64 counts[] = {activity.activeTrainings, activity.pendingTasks, activity.todaySessions};
    for (int i = 0; i < 3; ++i) {
        m_metrics[i]->setText(QString::number(counts[i]));
    }
    // Divider, title and line show or hide together, so no lone divider stays when nothing is
    // upcoming.
    m_divider->setVisible(activity.hasUpcoming);
    m_upcomingTitle->setVisible(activity.hasUpcoming);
    m_upcomingLine->setVisible(activity.hasUpcoming);
    m_upcomingTitle->setText(activity.upcomingTitle);
    m_upcomingLine->setText(activity.upcomingLine);
    // The card is announced as one control, so its counts are put into one sentence: 2, 1 and 0
    // give "2 training aktif, 1 tugas, 0 jadwal hari ini".
    setAccessibleDescription(
        QStringLiteral("%1 training aktif, %2 tugas, %3 jadwal hari ini").arg(counts[0]).arg(counts[1]).arg(counts[2]));
    // Comes last, so that a panel that appears already holds the new texts.
    setVisible(activity.shown);
}
