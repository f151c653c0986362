// The pieces the meeting and training sheets share: their heading with a status chip, the panel of
// named details, the highlighted notes and the line of when the notification came.
#pragma once

#include "icon.h"
#include "notifications/notification_records.h"
#include "tone.h"

class QWidget;

namespace SheetPanels {

// An icon tile in the accent beside the heading and a chip with the status.
QWidget* heading(Icon icon, Tone accent, const QString& heading, const QString& status);
// The caption ("NAMA MEETING"), the name in large bold text and a detail row each.
QWidget* details(const QString& caption, const QString& name, const QList<NotificationRecords::DetailRow>& rows);
// Selectable text under a heading, on the advice look (amber) or the brand's soft look (blue).
enum class Look
{
    advice,
    brand,
};
QWidget* notes(const QString& heading, const QString& text, Look look);
// A bell with "Notifikasi diterima …".
QWidget* received(const QString& line);

} // namespace SheetPanels
