// The result of a handed-in quiz: the score and the counts of right, partly right and wrong answers, or the notice
// that essays wait for their grade; the way to the answer review, and back.
#pragma once

#include "academy/quiz_records.h"
#include "kit/card.h"

class Button;

class QuizResultCard : public Card
{
    Q_OBJECT

public:
    explicit QuizResultCard(const QuizRecords::QuizResult& result, QWidget* parent = nullptr);

    // Null when there is nothing to review.
    Button* reviewButton() const { return m_review; }
    Button* backButton() const { return m_back; }

Q_SIGNALS:
    void reviewRequested();
    void backRequested();

private:
    Button* m_review = nullptr;
    Button* m_back;
};
