/*
 * Shows the outcome of a handed-in quiz in one column: badge, score, counts, notes and buttons,
 * built once from the result. Whether a review is still pending decides the badge and the size of
 * the score, while empty parts of the result leave out their widgets. The buttons only forward
 * their clicks as backRequested and reviewRequested; moving to another screen is up to the
 * receiver.
 */
#include "screens/academy/quiz_result_card.h"

#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/icon_tile.h"
#include "kit/notice_box.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screens/academy/tone_text.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace QuizRecords;

namespace {

// A count in its colour over its label, on the colour's light fill.
class ResultMetricTile : public QWidget
{
public:
    // The tile's accessible name joins label and count, as in "Benar: 8", because on screen they
    // are two separate texts.
    ResultMetricTile(const ResultMetric& metric, QWidget* parent)
        : QWidget(parent)
        , m_tone(metric.tone)
    {
        setObjectName(QStringLiteral("resultMetric"));
        setAccessibleName(metric.label + QStringLiteral(": ") + metric.count);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(Spacing::item, Spacing::item, Spacing::item, Spacing::item);
        layout->setSpacing(Spacing::hair);
        auto* count = new ToneText(metric.count, metric.tone, ToneText::Weight::bold, this);
        count->setObjectName(QStringLiteral("resultMetricCount"));
        QFont large = count->font();
        // A size in pixels replaces the one the label came with; the weight chosen by ToneText is
        // kept, since its own font is the starting point.
        large.setPixelSize(24);
        count->setFont(large);
        count->setAlignment(Qt::AlignCenter);
        layout->addWidget(count);
        auto* label = new TextLabel(metric.label, AppStyle::Role::caption, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToneColors::soft(m_tone));
        painter.drawRoundedRect(rect(), 14, 14);
    }

private:
    Tone m_tone;
};

} // namespace

// The back button exists from the start, but is put in the layout last so that it stands at the
// bottom. The review button is made only for a result that can be reviewed.
QuizResultCard::QuizResultCard(const QuizResult& result, QWidget* parent)
    : Card(parent)
    , m_back(new Button(QStringLiteral("Kembali ke Detail Training"), Button::Variant::Primary, this))
{
    setObjectName(QStringLiteral("quizResultCard"));
    QVBoxLayout* layout = column(Card::Padding::roomy);
    layout->setSpacing(Spacing::item);
    // A pending result gets the warning tone with a clock, a final one the success tone with the
    // verified mark. The score has its own tone, so a low final score can stand under a success
    // badge.
    const Tone badgeTone = result.pendingReview ? Tone::warning : Tone::success;
    auto* badge = new IconTile(result.pendingReview ? Icon::clock : Icon::verified, badgeTone, 74, this);
    badge->setObjectName(QStringLiteral("resultBadge"));
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = new TextLabel(QStringLiteral("Quiz Sudah Dikumpulkan"), AppStyle::Role::title, this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* subtitle = new TextLabel(result.subtitle, AppStyle::Role::secondary, this);
    subtitle->setObjectName(QStringLiteral("resultSubtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);
    auto* score = new ToneText(result.score, result.scoreTone, ToneText::Weight::bold, this);
    score->setObjectName(QStringLiteral("resultScore"));
    // The number alone says little to a screen reader, so the word for score is put before it.
    score->setAccessibleName(QStringLiteral("Nilai: ") + result.score);
    QFont large = score->font();
    // A score still pending is drawn at 38 pixels, a final one at 52.
    large.setPixelSize(result.pendingReview ? 38 : 52);
    score->setFont(large);
    score->setAlignment(Qt::AlignCenter);
    layout->addWidget(score);
    // The grid is created only when there are counts, so an empty one adds no extra spacing to the
    // column.
    if (!result.metrics.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->setSpacing(Spacing::item);
        for (qsizetype i = 0; i < result.metrics.size(); ++i) {
            // Fills two columns row by row: index 3 goes to row 1, column 1. Of five counts the
            // last, index 4, stands alone in row 2, column 0.
            grid->addWidget(new ResultMetricTile(result.metrics[i], this), int(i / 2), int(i % 2));
        }
        layout->addLayout(grid);
    }
    // The note on the pending review and the line on the hand-in depend on their own texts, not on
    // pendingReview; either may appear without the other.
    if (!result.pendingNote.isEmpty()) {
        auto* note = new NoticeBox(NoticeBox::Tone::Advice, result.pendingNote, this);
        note->setObjectName(QStringLiteral("resultPendingNote"));
        layout->addWidget(note);
    }
    if (!result.submittedLine.isEmpty()) {
        auto* submitted = new TextLabel(result.submittedLine, AppStyle::Role::caption, this);
        submitted->setObjectName(QStringLiteral("resultSubmitted"));
        submitted->setAlignment(Qt::AlignCenter);
        layout->addWidget(submitted);
    }
    if (result.canReview()) {
        m_review = new Button(QStringLiteral("Lihat Detail Jawaban"), Button::Variant::Secondary, this);
        m_review->setObjectName(QStringLiteral("reviewButton"));
        // Connecting the click to the signal directly leaves the card without any knowledge of the
        // answers or of the screen that shows them.
        connect(m_review, &QPushButton::clicked, this, &QuizResultCard::reviewRequested);
        layout->addWidget(m_review);
    }
    m_back->setObjectName(QStringLiteral("backToTrainingButton"));
    m_back->setIcon(IconFont::iconOnBlue(Icon::back, 18));
    connect(m_back, &QPushButton::clicked, this, &QuizResultCard::backRequested);
    layout->addWidget(m_back);
}
