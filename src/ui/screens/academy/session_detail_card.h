// One class session of a training's schedule: its heading, room and trainer, and the participant's attendance,
// quiz and practical test.
#pragma once

#include "academy/training_detail_records.h"
#include "kit/card.h"

class Button;
class ToneNote;

class SessionDetailCard : public Card
{
    Q_OBJECT

public:
    explicit SessionDetailCard(const TrainingDetailRecords::SessionCard& session, QWidget* parent = nullptr);

    const TrainingDetailRecords::SessionCard& session() const { return m_session; }
    // Null when the card has no attendance block, or no quiz.
    Button* scanButton() const { return m_scan; }
    ToneNote* attendanceNote() const { return m_note; }
    Button* quizButton() const { return m_quiz; }

Q_SIGNALS:
    // The attendance block's scan button was pressed while the check-in is open.
    void scanRequested();
    // The quiz button of a session whose id is a whole number.
    void quizRequested(qint64 sessionId);

private:
    void addAttendance(QVBoxLayout* layout, const TrainingDetailRecords::AttendanceBlock& block);
    void addQuiz(QVBoxLayout* layout, const TrainingDetailRecords::QuizBlock& block);
    void addPractical(QVBoxLayout* layout, const TrainingDetailRecords::PracticalBlock& block);

    TrainingDetailRecords::SessionCard m_session;
    Button* m_scan = nullptr;
    ToneNote* m_note = nullptr;
    Button* m_quiz = nullptr;
};
