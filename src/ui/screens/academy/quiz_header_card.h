// The head of a quiz: the training and the attempt's status, the meeting, when and where the class is held, and
// who takes the quiz.
#pragma once

#include "academy/quiz_records.h"
#include "kit/card.h"

class QuizHeaderCard : public Card
{
    Q_OBJECT

public:
    explicit QuizHeaderCard(const QuizRecords::QuizHeader& header, QWidget* parent = nullptr);
};
