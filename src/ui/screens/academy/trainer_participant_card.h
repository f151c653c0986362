// One participant of a class session as the trainer sees it: name, branch and position, and the attendance.
#pragma once

#include "academy/trainer_session_records.h"
#include "kit/card.h"

class TrainerParticipantCard : public Card
{
    Q_OBJECT

public:
    explicit TrainerParticipantCard(const TrainerSessionRecords::ParticipantCard& participant,
                                    QWidget* parent = nullptr);

    const TrainerSessionRecords::ParticipantCard& participant() const { return m_participant; }

private:
    TrainerSessionRecords::ParticipantCard m_participant;
};
