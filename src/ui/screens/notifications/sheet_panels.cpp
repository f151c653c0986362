/*
 * Builds the panels that a notification sheet stacks under one another. Each function returns a
 * new widget without a parent, so the caller has to put it into a layout or give it an owner; the
 * labels and tiles inside belong to the returned widget. The functions share no state and can be
 * called in any order.
 */
#include "screens/notifications/sheet_panels.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/card.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/notice_box.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screens/notifications/meeting_detail_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace SheetPanels {

QWidget* heading(Icon icon, Tone accent, const QString& heading, const QString& status)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("sheetHeading"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::item);
    // Held at the top, or a text column taller than the tile would leave the tile centred beside
    // it.
    layout->addWidget(new IconTile(icon, ToneColors::color(accent), 52, row), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(Spacing::hair);
    auto* title = new TextLabel(heading, AppStyle::Role::heading, row);
    title->setObjectName(QStringLiteral("sheetTitle"));
    text->addWidget(title);
    auto* chip = new Badge(status, accent, row);
    chip->setObjectName(QStringLiteral("sheetStatusChip"));
    // The left alignment keeps the chip at its own width; without it the layout would stretch the
    // chip across the column.
    text->addWidget(chip, 0, Qt::AlignLeft);
    layout->addLayout(text, 1);
    return row;
}

// The rows keep the order of the list; an empty list leaves a card with just the caption and the
// name.
QWidget* details(const QString& caption, const QString& name, const QList<NotificationRecords::DetailRow>& rows)
{
    auto* panel = new Card;
    panel->setObjectName(QStringLiteral("sheetDetails"));
    QVBoxLayout* layout = panel->column(Card::Padding::regular);
    layout->setSpacing(Spacing::item);
    layout->addWidget(new TextLabel(caption, AppStyle::Role::caption, panel));
    auto* title = new TextLabel(name, AppStyle::Role::title, panel);
    title->setObjectName(QStringLiteral("sheetName"));
    title->setSelectable(true);
    layout->addWidget(title);
    // Each row is parented to the card at once, so deleting the card frees them all.
    for (const NotificationRecords::DetailRow& row : rows) {
        layout->addWidget(new MeetingDetailRow(row.icon, row.label, row.value, panel));
    }
    return panel;
}

// The look picks the kind of widget, not just its colour: advice gives a NoticeBox, brand a Card
// named sheetTopic with its text in sheetNotes. Code that looks for those names finds them on the
// brand look alone.
QWidget* notes(const QString& heading, const QString& text, Look look)
{
    if (look == Look::advice) {
        auto* box = new NoticeBox(NoticeBox::Tone::Advice, text);
        box->setHeading(heading);
        box->setSelectable(true);
        return box;
    }
    auto* panel = new Card;
    panel->setObjectName(QStringLiteral("sheetTopic"));
    AppStyle::setStyleProperty(panel, "tone", QStringLiteral("brandSoft"));
    QVBoxLayout* layout = panel->column(Card::Padding::regular);
    layout->setSpacing(Spacing::tight);
    layout->addWidget(new TextLabel(heading, AppStyle::Role::inputLabel, panel));
    auto* body = new TextLabel(text, AppStyle::Role::body, panel);
    body->setObjectName(QStringLiteral("sheetNotes"));
    // Both flags are set, so a selection can be made with the mouse and with the keyboard.
    body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(body);
    return panel;
}

QWidget* received(const QString& line)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::tight);
    layout->addWidget(new IconLabel(Icon::bell, Tone::neutral, 16, row));
    auto* text = new TextLabel(line, AppStyle::Role::caption, row);
    text->setObjectName(QStringLiteral("sheetReceived"));
    // The stretch gives the text all the width the bell leaves.
    layout->addWidget(text, 1);
    return row;
}

} // namespace SheetPanels
