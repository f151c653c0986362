// The activity tab's summary of the user's academy: three counts and the next session.
#pragma once

#include "kit/tappable_card.h"
#include "requests/request_records.h"

class TextLabel;
class QFrame;

class AcademyActivityPanel : public TappableCard
{
    Q_OBJECT

public:
    explicit AcademyActivityPanel(QWidget* parent = nullptr);

    void setActivity(const RequestRecords::AcademyActivity& activity);

private:
    TextLabel* m_metrics[3];
    QFrame* m_divider;
    TextLabel* m_upcomingTitle;
    TextLabel* m_upcomingLine;
};
