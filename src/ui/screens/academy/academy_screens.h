// What other screens open of the academy: its overview and a training's detail.
#pragma once

#include <QtGlobal>

class Screen;

namespace AcademyScreens {

// The academy overview (AcademyScreen), to push on the navigation stack.
Screen* overview();
// The detail of the training batch (AcademyTrainingDetailScreen).
Screen* trainingDetail(qint64 batchId);

} // namespace AcademyScreens
