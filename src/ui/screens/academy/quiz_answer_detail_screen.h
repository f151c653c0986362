// The read-only review of a handed-in quiz: each question with the participant's answer, the right answer, the
// grading and the trainer's note. The window is protected against capture while it is open.
#pragma once

#include "academy/quiz_records.h"
#include "kit/screen.h"

class QuizAnswerDetailScreen : public Screen
{
    Q_OBJECT

public:
    explicit QuizAnswerDetailScreen(const QList<QuizRecords::AnswerReview>& answers, QWidget* parent = nullptr);
    ~QuizAnswerDetailScreen() override;

    const QList<QuizRecords::AnswerReview>& answers() const { return m_answers; }

protected:
    void closing() override;

private:
    QList<QuizRecords::AnswerReview> m_answers;
};
