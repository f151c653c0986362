// One question of a quiz: its number, kind and points, its text, and either the options to choose from or the
// essay field. On a focused card the keys 1 to 9, or A to D, choose an option.
#pragma once

#include "academy/quiz_records.h"
#include "kit/card.h"

class QPlainTextEdit;
class QuizOptionRow;

class QuizQuestionCard : public Card
{
    Q_OBJECT

public:
    // The essay field is the one of the answer-form generation, holding the answer given.
    QuizQuestionCard(const QuizRecords::QuizQuestion& question, int generation, const QString& answer,
                     QWidget* parent = nullptr);

    const QuizRecords::QuizQuestion& question() const { return m_question; }
    QList<QuizOptionRow*> optionRows() const { return m_rows; }
    // Null for a multiple-choice question.
    QPlainTextEdit* essayField() const { return m_essay; }

    // Marks the option whose value is the answer as chosen.
    void showChoice(const QString& answer);
    // The essay field of the new generation, empty and without the old text in its undo history; the options
    // lose their mark.
    void reset(int generation);
    // While a hand-in runs, nothing can be changed.
    void setSubmitting(bool submitting);

    // The option at the position (from 0), as by a click; false when there is none that can be chosen.
    bool chooseAt(int index);

    static constexpr int essayMaxLength = QuizRecords::QuizQuestion::essayMaxLength;

Q_SIGNALS:
    void optionChosen(const QuizRecords::QuizOption& option);
    void essayEdited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addEssayField(int generation, const QString& answer);
    void fitEssayHeight();

    QuizRecords::QuizQuestion m_question;
    QList<QuizOptionRow*> m_rows;
    QPlainTextEdit* m_essay = nullptr;
    int m_essayLines = 0;
    bool m_submitting = false;
};
