/*
 * Stacks the shared panels for a training in the scrolling body and puts two buttons in the
 * footer. Opening the academy is only signalled through academyRequested; the view itself leads
 * nowhere.
 */
#include "screens/notifications/training_notification_view.h"

#include "kit/button.h"
#include "screens/notifications/sheet_panels.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TrainingNotificationView::TrainingNotificationView(const NotificationRecords::TrainingSheet& sheet, QWidget* parent)
    : NotificationSheetView(BottomSheet::Heights{0.80, 0.55, 0.94}, parent)
    , m_batchId(sheet.batchId)
    , m_open(new Button(QStringLiteral("Buka Academy"), Button::Variant::Primary, this))
{
    setObjectName(QStringLiteral("trainingNotificationView"));
    body()->addWidget(SheetPanels::heading(Icon::school, Tone::info, sheet.heading, sheet.statusLabel));
    body()->addWidget(SheetPanels::details(QStringLiteral("NAMA TRAINING"), sheet.trainingName, sheet.rows));
    // A session without a topic gets no panel, rather than a heading over nothing.
    if (!sheet.topic.isEmpty()) {
        body()->addWidget(SheetPanels::notes(QStringLiteral("Topik Sesi"), sheet.topic, SheetPanels::Look::brand));
    }
    body()->addWidget(SheetPanels::received(sheet.receivedLine));
    body()->addStretch();
    // Added before the academy button, so "Tutup" stands to its left, outlined as the lesser of
    // the two.
    addCloseButton(true);
    m_open->setObjectName(QStringLiteral("openAcademyButton"));
    m_open->setAccessibleName(m_open->text());
    m_open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_open, &QPushButton::clicked, this, &TrainingNotificationView::academyRequested);
    // Stretch 2 against the 1 of "Tutup": of 300 pixels to share, this button gets about 200.
    footer()->addWidget(m_open, 2);
}
