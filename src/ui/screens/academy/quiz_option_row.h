// One option of a multiple-choice question: its round mark, its text and, once chosen, a check mark on a blue
// outline. A click, Enter or Space chooses it.
#pragma once

#include "academy/quiz_records.h"

#include <QWidget>

class IconLabel;
class QLabel;

class QuizOptionRow : public QWidget
{
    Q_OBJECT

public:
    explicit QuizOptionRow(const QuizRecords::QuizOption& option, QWidget* parent = nullptr);

    const QuizRecords::QuizOption& option() const { return m_option; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

Q_SIGNALS:
    void chooseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateLook();

    QuizRecords::QuizOption m_option;
    QLabel* m_mark;
    IconLabel* m_check;
    bool m_chosen = false;
};
