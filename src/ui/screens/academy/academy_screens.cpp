/*
 * Builds a new screen on each call and returns it without a parent, for the caller to place.
 */
#include "screens/academy/academy_screens.h"

#include "screens/academy/academy_screen.h"
#include "screens/academy/academy_training_detail_screen.h"

namespace AcademyScreens {

Screen* overview()
{
    return new AcademyScreen;
}

Screen* trainingDetail(qint64 batchId)
{
    return new AcademyTrainingDetailScreen(batchId);
}

} // namespace AcademyScreens
