// One option of a multiple-choice question: its round mark, its text and, once chosen, a check mark on a blue
// outline. A click, Enter, Space or a screen reader's press chooses it. It draws itself: a quiz holds many of them.
#pragma once

#include "academy/quiz_records.h"
#include "kit/pressable.h"

#include <QWidget>

class QuizOptionRow : public QWidget, public Pressable
{
    Q_OBJECT
    Q_INTERFACES(Pressable)

public:
    explicit QuizOptionRow(const QuizRecords::QuizOption& option, QWidget* parent = nullptr);

    const QuizRecords::QuizOption& option() const { return m_option; }
    void setChosen(bool chosen);
    bool isChosen() const override { return m_chosen; }
    bool isChoice() const override { return true; }
    // Asks for it to be chosen.
    void press() override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void chooseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where the option's text goes in a row of the width.
    QRect textRect(int width, int height) const;
    int textHeight(int width) const;

    QuizRecords::QuizOption m_option;
    bool m_chosen = false;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};
