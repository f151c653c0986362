/*
 * Builds a scrolling column of cards, one for each answer, once in the constructor; nothing is
 * loaded or refreshed afterwards. reviewCard() lays out a single answer and leaves out the parts
 * that do not apply to it, with ToneBox painting the coloured boxes behind the longer texts. The
 * constructor also asks for the capture protection and closing() gives it back, so the two calls
 * must stay paired. The destructor calls finish() so that the closing work is not left to the base
 * class, where closing() of this class could no longer be reached.
 */
#include "screens/academy/quiz_answer_detail_screen.h"

#include "async_task.h"
#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/readable_column.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screen_security_service.h"
#include "screens/academy/tone_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace QuizRecords;

namespace {

// A box of text on a tone's light fill with a thin outline of the tone.
class ToneBox : public QWidget
{
public:
    // The tone may be absent, which paintEvent() turns into a plain neutral box. The name goes to
    // the inner label and not to the box, so a lookup by object name finds the text itself.
    ToneBox(const QString& text, std::optional<Tone> tone, const QString& name, QWidget* parent)
        : QWidget(parent)
        , m_tone(tone)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(Spacing::item, Spacing::tight + 2, Spacing::item, Spacing::tight + 2);
        auto* label = new TextLabel(text, AppStyle::Role::body, this);
        label->setObjectName(name);
        // Lets the participant select the text of an answer or a note.
        label->setSelectable(true);
        layout->addWidget(label);
    }

protected:
    // Paints only the background; the label is a child widget and is drawn on top afterwards.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_tone) {
            QColor border = ToneColors::color(*m_tone);
            // At 18 percent opacity the outline stays a faint edge of the same hue as the fill.
            border.setAlphaF(0.18f);
            painter.setPen(QPen(border, 1));
            painter.setBrush(ToneColors::soft(*m_tone));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToneColors::soft(Tone::neutral));
        }
        // A pen one pixel wide is centred on the path, so half of it would fall outside the widget
        // and be clipped. Drawing half a pixel inside prevents that: a box 200 wide is outlined
        // from 0.5 to 199.5, and the line covers 0 to 200.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    std::optional<Tone> m_tone;
};

// Returns a card without a parent, which the caller's layout takes over. The order is fixed:
// number and question, the participant's answer, the right answer, the grading, then the trainer's
// note.
QWidget* reviewCard(const AnswerReview& answer)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("answerReviewCard"));
    card->setAccessibleName(QStringLiteral("Soal ") + answer.number);
    QVBoxLayout* layout = card->column(Card::Padding::regular);
    layout->setSpacing(Spacing::tight);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::item);
    auto* number = new ToneText(answer.number, Tone::info, ToneText::Weight::bold, card);
    number->setObjectName(QStringLiteral("reviewNumber"));
    number->setAlignment(Qt::AlignCenter);
    number->setFixedSize(38, 38);
    // A label does not paint its palette's Window colour by itself; without this the fill set
    // below would not show.
    number->setAutoFillBackground(true);
    QPalette fill = number->palette();
    fill.setColor(QPalette::Window, ToneColors::soft(Tone::info));
    number->setPalette(fill);
    // Aligned to the top so that the number stays beside the first lines when a long question
    // wraps.
    head->addWidget(number, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Spacing::hair);
    auto* kind = new TextLabel(answer.kindLabel, AppStyle::Role::caption, card);
    kind->setObjectName(QStringLiteral("reviewKind"));
    QFont spaced = kind->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    kind->setFont(spaced);
    titles->addWidget(kind);
    auto* question = new TextLabel(answer.question, AppStyle::Role::heading, card);
    question->setObjectName(QStringLiteral("reviewQuestion"));
    titles->addWidget(question);
    head->addLayout(titles, 1);
    layout->addLayout(head);

    layout->addWidget(new TextLabel(QStringLiteral("Jawaban Anda"), AppStyle::Role::inputLabel, card));
    // No tone is passed, so the participant's own answer stays neutral whether it was right or
    // wrong; the verdict is coloured further down.
    layout->addWidget(new ToneBox(answer.participantAnswer, std::nullopt, QStringLiteral("reviewAnswer"), card));
    // An empty right answer drops the heading together with the box, so no empty green box is
    // left.
    if (!answer.correctAnswer.isEmpty()) {
        layout->addWidget(new TextLabel(QStringLiteral("Jawaban Benar"), AppStyle::Role::inputLabel, card));
        layout->addWidget(new ToneBox(answer.correctAnswer, Tone::success, QStringLiteral("reviewCorrect"), card));
    }
    auto* grading = new QHBoxLayout;
    auto* assessment = new ToneText(answer.assessmentLine, answer.assessmentTone, ToneText::Weight::bold, card);
    assessment->setObjectName(QStringLiteral("reviewAssessment"));
    // The stretch gives the assessment all spare width and pushes the points to the right edge.
    grading->addWidget(assessment, 1);
    // Shares the tone of the assessment, so that verdict and points read as one result.
    auto* points = new ToneText(answer.pointsLine, answer.assessmentTone, ToneText::Weight::bold, card);
    points->setObjectName(QStringLiteral("reviewPoints"));
    points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grading->addWidget(points);
    layout->addLayout(grading);
    // Only essays have a trainer's note. The feedback box is added for each of them, even when the
    // text is empty, while the grader's line appears only when it has content.
    if (answer.isEssay) {
        layout->addWidget(new TextLabel(QStringLiteral("Catatan Trainer"), AppStyle::Role::inputLabel, card));
        layout->addWidget(new ToneBox(answer.feedback, answer.assessmentTone, QStringLiteral("reviewFeedback"), card));
        if (!answer.gradedByLine.isEmpty()) {
            auto* grader = new TextLabel(answer.gradedByLine, AppStyle::Role::caption, card);
            grader->setObjectName(QStringLiteral("reviewGrader"));
            layout->addWidget(grader);
        }
    }
    return card;
}

} // namespace

QuizAnswerDetailScreen::QuizAnswerDetailScreen(const QList<AnswerReview>& answers, QWidget* parent)
    : Screen(QStringLiteral("Detail Jawaban"), parent)
    , m_answers(answers)
{
    setObjectName(QStringLiteral("quizAnswerDetailScreen"));
    // A constructor cannot wait for a coroutine, so the request is started and construction goes
    // on without its outcome.
    AsyncTask::start(ScreenSecurityService::enable());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new QScrollArea(this);
    page->setObjectName(QStringLiteral("answerReviewPage"));
    // Makes the column follow the width of the viewport, so long texts wrap instead of scrolling
    // sideways.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("answerReviewBody"));
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(14);
    for (const AnswerReview& answer : answers) {
        cards->addWidget(reviewCard(answer));
    }
    // Takes up the height left over, so that a few short cards stay at the top instead of being
    // spread apart.
    cards->addStretch();
    auto* column = new ReadableColumn(body);
    column->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    page->setWidget(column);
    layout->addWidget(page);
}

// Must be called here and not left to the base destructor: while this body runs the object still
// has its own type, so a virtual call to closing() lands in this class. m_answers is also still
// alive at this point.
QuizAnswerDetailScreen::~QuizAnswerDetailScreen()
{
    finish();
}

// The counterpart of the request in the constructor, likewise started without waiting, since the
// screen is on its way out.
void QuizAnswerDetailScreen::closing()
{
    AsyncTask::start(ScreenSecurityService::disable());
}
