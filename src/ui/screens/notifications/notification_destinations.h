// The screens a notification sheet leads to, one function each, so that each is wired in one place.
#pragma once

#include <QtGlobal>

class Screen;

namespace NotificationDestinations {

// "Buka Meeting": the meeting list.
Screen* meetingList();
// "Buka Academy" of a notification that names its training.
Screen* trainingDetail(qint64 batchId);
// "Buka Academy" of one that does not: the academy overview.
Screen* academy();

} // namespace NotificationDestinations
