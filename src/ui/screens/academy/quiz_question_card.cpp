/*
 * Builds the widgets of one question and turns clicks, keys and typing into signals. The
 * constructor fills either the option rows or the essay field, so the later methods test which of
 * the two exists. A choice travels outwards as optionChosen, and within this class the mark on a
 * row changes in showChoice alone. The submitting flag is shared by the click handler, chooseAt
 * and the essay field, which is why setSubmitting both stores it and disables the widgets.
 */
#include "screens/academy/quiz_question_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "screens/academy/quiz_option_row.h"
#include "screens/academy/tone_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace QuizRecords;

QuizQuestionCard::QuizQuestionCard(const QuizQuestion& question, int generation, const QString& answer, QWidget* parent)
    : Card(parent)
    , m_question(question)
{
    setObjectName(QStringLiteral("quizQuestionCard"));
    // An essay card is no tab stop of its own, while a card with options needs the focus to
    // receive the choice keys.
    setFocusPolicy(question.isEssay ? Qt::NoFocus : Qt::TabFocus);
    setAccessibleName(question.number + QStringLiteral(". ") + question.text);
    QVBoxLayout* layout = column(Card::Padding::regular);
    layout->setSpacing(Spacing::item);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::tight);
    auto* number = new ToneText(question.number, Tone::info, ToneText::Weight::bold, this);
    number->setObjectName(QStringLiteral("questionNumber"));
    head->addWidget(number, 1);
    auto* chip = new Badge(question.chip, question.chipTone, this);
    chip->setObjectName(QStringLiteral("questionChip"));
    head->addWidget(chip, 0, Qt::AlignRight);
    layout->addLayout(head);
    auto* text = new TextLabel(question.text, AppStyle::Role::heading, this);
    text->setObjectName(QStringLiteral("questionText"));
    layout->addWidget(text);
    if (question.isEssay) {
        addEssayField(generation, answer);
        return;
    }
    for (const QuizOption& option : question.options) {
        auto* row = new QuizOptionRow(option, this);
        // The option is captured by value, so the handler does not depend on the constructor's
        // argument, which may be gone by the time of a click.
        connect(row, &QuizOptionRow::chooseRequested, this, [this, option] {
            if (!m_submitting && option.canBeChosen()) {
                Q_EMIT optionChosen(option);
            }
        });
        m_rows.append(row);
        layout->addWidget(row);
    }
    showChoice(answer);
}

void QuizQuestionCard::addEssayField(int generation, const QString& answer)
{
    m_essay = new QPlainTextEdit(this);
    m_essay->setObjectName(m_question.essayFieldKey(generation));
    m_essay->setAccessibleName(m_question.number + QStringLiteral(": jawaban essay"));
    m_essay->setPlaceholderText(QuizQuestion::essayHint());
    // Tab leaves the field instead of typing a tab character into the answer.
    m_essay->setTabChangesFocus(true);
    m_essay->setEnabled(!m_submitting);
    if (!answer.isEmpty()) {
        m_essay->setPlainText(answer);
    }
    m_essayLines = 0;
    fitEssayHeight();
    // Connected after the stored answer is set, so that filling the field is not reported as an
    // edit.
    connect(m_essay, &QPlainTextEdit::textChanged, this, [this] {
        QTextDocument* document = m_essay->document();
        // characterCount includes the final paragraph separator, hence the 1 taken off. The excess
        // is cut from the end of the document, even when the new text went into the middle. The
        // removal raises textChanged again, and that inner run fits the height and emits the
        // shortened text, so the outer one returns.
        if (document->characterCount() - 1 > essayMaxLength) {
            QTextCursor excess(document);
            excess.setPosition(essayMaxLength);
            excess.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            excess.removeSelectedText();
            return;
        }
        fitEssayHeight();
        Q_EMIT essayEdited(m_essay->toPlainText());
    });
    layout()->addWidget(m_essay);
}

void QuizQuestionCard::fitEssayHeight()
{
    const int lines =
        std::clamp(m_essay->document()->lineCount(), QuizQuestion::essayMinLines, QuizQuestion::essayMaxLines);
    if (lines == m_essayLines) {
        return;
    }
    m_essayLines = lines;
    const QMargins frame = m_essay->contentsMargins();
    // The document margin counts twice, above and below the text. Four lines of 18 pixels with a
    // document margin of 4 and no contents margins give 72 + 8 + 2 = 82.
    const int padding = int(2 * m_essay->document()->documentMargin()) + frame.top() + frame.bottom() + 2;
    m_essay->setFixedHeight(lines * m_essay->fontMetrics().lineSpacing() + padding);
}

void QuizQuestionCard::showChoice(const QString& answer)
{
    for (QuizOptionRow* row : m_rows) {
        // An option that cannot be chosen stays unmarked even if its value equals the answer, for
        // example when both are empty.
        row->setChosen(row->option().canBeChosen() && row->option().value == answer);
    }
}

void QuizQuestionCard::reset(int generation)
{
    showChoice(QString());
    if (!m_essay) {
        return;
    }
    // The field of the new generation: empty, and nothing of the old answer stays behind, not even in its undo
    // history (which setting the text clears).
    {
        // With the field's signals blocked the textChanged handler does not run, so clearing emits
        // no essayEdited; the height must therefore be fitted by hand below.
        const QSignalBlocker quiet(m_essay);
        m_essay->setPlainText(QString());
    }
    m_essay->setObjectName(m_question.essayFieldKey(generation));
    fitEssayHeight();
}

void QuizQuestionCard::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    if (m_essay) {
        m_essay->setEnabled(!submitting);
    }
    for (QuizOptionRow* row : m_rows) {
        row->setEnabled(!submitting);
    }
}

bool QuizQuestionCard::chooseAt(int index)
{
    // The range is tested before the row is read; the index may come straight from a key.
    if (m_submitting || index < 0 || index >= m_rows.size() || !m_rows[index]->option().canBeChosen()) {
        return false;
    }
    m_rows[index]->setFocus(Qt::ShortcutFocusReason);
    Q_EMIT optionChosen(m_rows[index]->option());
    return true;
}

void QuizQuestionCard::keyPressEvent(QKeyEvent* event)
{
    // Digits on the keypad carry their own modifier; without it they count like those of the top
    // row.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!m_rows.isEmpty() && modifiers == Qt::NoModifier) {
        const int key = event->key();
        int index = -1;
        // Both ranges map to positions from 0: the keys 3 and C each give 2.
        if (key >= Qt::Key_1 && key <= Qt::Key_9) {
            index = key - Qt::Key_1;
        } else if (key >= Qt::Key_A && key <= Qt::Key_D) {
            index = key - Qt::Key_A;
        }
        if (index >= 0) {
            // The key is consumed even when nothing could be chosen, such as 7 on a question with
            // four options.
            chooseAt(index);
            event->accept();
            return;
        }
    }
    Card::keyPressEvent(event);
}
