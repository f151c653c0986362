/*
 * Builds the sheet of a meeting notification from panels made by SheetPanels, in the order
 * heading, details, notes and received line, with the button to the meetings in the footer. The
 * view does not navigate itself: a click only emits meetingsRequested, and whoever is connected
 * decides what happens.
 */
#include "screens/notifications/meeting_notification_view.h"

#include "kit/button.h"
#include "screens/notifications/sheet_panels.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MeetingNotificationView::MeetingNotificationView(const NotificationRecords::MeetingSheet& sheet, QWidget* parent)
    : NotificationSheetView(BottomSheet::Heights{0.78, 0.55, 0.94}, parent)
    , m_open(new Button(QStringLiteral("Buka Meeting"), Button::Variant::Primary, this))
{
    setObjectName(QStringLiteral("meetingNotificationView"));
    // The cancelled flag picks only the icon here; accent, heading and status label arrive ready
    // in the sheet record.
    body()->addWidget(SheetPanels::heading(sheet.cancelled ? Icon::close : Icon::calendar, sheet.accent, sheet.heading,
                                           sheet.statusLabel));
    body()->addWidget(SheetPanels::details(QStringLiteral("NAMA MEETING"), sheet.meetingName, sheet.rows));
    // Without notes the whole panel is left out, its title included.
    if (!sheet.notes.isEmpty()) {
        body()->addWidget(
            SheetPanels::notes(QStringLiteral("Catatan / Topik"), sheet.notes, SheetPanels::Look::advice));
    }
    body()->addWidget(SheetPanels::received(sheet.receivedLine));
    body()->addStretch();
    addCloseButton(true);
    m_open->setObjectName(QStringLiteral("openMeetingButton"));
    m_open->setAccessibleName(m_open->text());
    m_open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_open, &QPushButton::clicked, this, &MeetingNotificationView::meetingsRequested);
    footer()->addWidget(m_open, 2);
}
