/*
 * Lays white texts on a gradient it paints itself: a title with a status badge, then a line each
 * for the dates and the place. The content is set once in the constructor; the background is
 * worked out anew at every paint.
 */
#include "screens/academy/training_hero_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/icon_label.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "palette.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// An empty text becomes a dash, so both lines stand there whatever the record holds and the card
// keeps its shape. The name goes to the label, not to the line around it, so a lookup by it finds
// the text.
QWidget* infoLine(Icon icon, const QString& text, const QString& name, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::tight);
    layout->addWidget(new IconLabel(icon, Qt::white, 18, line), 0, Qt::AlignTop);
    auto* label = new TextLabel(text.isEmpty() ? QStringLiteral("-") : text, AppStyle::Role::onBrand, line);
    label->setObjectName(name);
    layout->addWidget(label, 1);
    return line;
}

} // namespace

TrainingHeroCard::TrainingHeroCard(const TrainingDetailRecords::TrainingHero& hero, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("trainingHero"));
    setAccessibleName(hero.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    layout->setSpacing(Spacing::tight);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::item);
    auto* title = new TextLabel(hero.title, "onBrandTitle", this);
    title->setObjectName(QStringLiteral("trainingTitle"));
    // The title takes the spare width and pushes the badge to the right edge.
    head->addWidget(title, 1);
    auto* status = new Badge(hero.statusLabel, Qt::white, this);
    status->setObjectName(QStringLiteral("trainingStatus"));
    head->addWidget(status, 0, Qt::AlignTop);
    layout->addLayout(head);
    layout->addWidget(infoLine(Icon::calendar, hero.dates, QStringLiteral("trainingDates"), this));
    layout->addWidget(infoLine(Icon::place, hero.location, QStringLiteral("trainingLocation"), this));
}

// The colours come from the current palette at each paint, so a repaint is enough to follow a
// theme change.
void TrainingHeroCard::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Runs from corner to corner of the same rectangle that is filled below, so the gradient spans
    // the card at any size.
    QLinearGradient brand(rect().topLeft(), rect().bottomRight());
    brand.setColorAt(0, QColor::fromRgba(Palette::current().brand));
    brand.setColorAt(1, QColor::fromRgba(Palette::current().brandDeep));
    painter.setPen(Qt::NoPen);
    painter.setBrush(brand);
    painter.drawRoundedRect(rect(), 20, 20);
}
