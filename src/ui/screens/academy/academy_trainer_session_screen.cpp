/*
 * Shows one class session to its trainer and keeps its attendance code current on the page, in a
 * sheet and in a full-screen window. A load ends in showDetail(), which stores the session,
 * rebuilds the body and passes the session on to the sheet and window if they are open, or else in
 * an error card or a stale note. Loads asked for by the user replace the page with a loading
 * state, while those of the repeating timer are silent and leave it as it is. The stored session
 * and the time its last code arrived are shared by all three views, and updateStaleNote() has to
 * run after either a view or that time changes.
 */
#include "screens/academy/academy_trainer_session_screen.h"

#include "academy/academy_service.h"
#include "api_exception.h"
#include "async_task.h"
#include "clock.h"
#include "iso_date_time.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/clear_layout.h"
#include "kit/diagonal_gradient.h"
#include "kit/empty_section_card.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/message_bar.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/readable_column.h"
#include "kit/screen_guard.h"
#include "kit/shortcut_registry.h"
#include "kit/spacing.h"
#include "kit/state_card.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "palette.h"
#include "screens/academy/academy_metric_row.h"
#include "screens/academy/qr_code_view.h"
#include "screens/academy/qr_presentation_window.h"
#include "screens/academy/tone_text.h"
#include "screens/academy/trainer_participant_card.h"
#include "screens/academy/trainer_qr_sheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace TrainerSessionRecords;

namespace {

// The session's head on the brand gradient.
class SessionHero : public QWidget
{
public:
    // The gradient takes its colours from the palette as it is at construction, so a palette
    // change reaches the head only when showDetail() builds a new one.
    SessionHero(const TrainerSessionHero& hero, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_gradient(QColor::fromRgba(Palette::current().brand), QColor::fromRgba(Palette::current().brandDeep))
    {
        setObjectName(QStringLiteral("trainerSessionHero"));
        setAccessibleName(hero.trainingTitle);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
        layout->setSpacing(Spacing::tight);
        auto* title = new TextLabel(hero.trainingTitle, AppStyle::Role::onBrandTitle, this);
        title->setObjectName(QStringLiteral("sessionTitle"));
        layout->addWidget(title);
        auto* meeting = new TextLabel(hero.meetingLine, AppStyle::Role::onBrand, this);
        meeting->setObjectName(QStringLiteral("sessionMeeting"));
        layout->addWidget(meeting);
        addLine(layout, Icon::calendar, hero.schedule, QStringLiteral("sessionSchedule"));
        addLine(layout, Icon::place, hero.room, QStringLiteral("sessionRoom"));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(rect(), 20, 20);
        painter.setClipPath(rounded);
        // The gradient gets the full rectangle besides the exposed part, so a partial repaint can
        // match what is already on screen.
        m_gradient.paint(painter, rect(), event->rect());
    }

private:
    // An empty text becomes "-", so the schedule and room rows keep their place whether or not the
    // session has them.
    void addLine(QVBoxLayout* layout, Icon icon, const QString& text, const QString& name)
    {
        auto* line = new QHBoxLayout;
        line->setSpacing(Spacing::tight);
        line->addWidget(new IconLabel(icon, Qt::white, 18, this), 0, Qt::AlignTop);
        auto* label = new TextLabel(text.isEmpty() ? QStringLiteral("-") : text, AppStyle::Role::onBrand, this);
        label->setObjectName(name);
        line->addWidget(label, 1);
        layout->addLayout(line);
    }

    DiagonalGradient m_gradient;
};

QWidget* summaryCard(const QList<AcademyMetric>& metrics)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("trainerAttendanceSummary"));
    QHBoxLayout* row = academyMetricRow(metrics, card);
    row->setContentsMargins(Card::margins(Card::Padding::regular));
    card->setLayout(row);
    return card;
}

} // namespace

// A null clock means the system time is used wherever the code's age is worked out. The first load
// is not silent, so the page starts with the loading card.
AcademyTrainerSessionScreen::AcademyTrainerSessionScreen(qint64 sessionId, Clock* clock, QWidget* parent)
    : Screen(QStringLiteral("Kelas Saya"), parent)
    , m_sessionId(sessionId)
    , m_clock(clock)
    , m_page(new PullToRefreshPage(this))
    , m_content(new QWidget)
    , m_body(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("academyTrainerSessionScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    m_content->setObjectName(QStringLiteral("trainerSessionBody"));
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(Spacing::section);
    auto* column = new ReadableColumn(m_content);
    m_page->contentLayout()->addWidget(column);
    m_page->contentLayout()->addStretch();
    connect(m_page, &PullToRefreshPage::refreshRequested, this, [this] { loadDetail(false); });

    auto* present = ShortcutRegistry::make(ShortcutRegistry::Id::presentAttendanceCode, this);
    connect(present, &QShortcut::activated, this, [this] {
        // The one shortcut both opens and closes, going by m_presentation, which
        // closePresentation() sets to null.
        if (m_presentation) {
            closePresentation();
        } else {
            openPresentation();
        }
    });

    m_refresh.setInterval(refreshPeriod);
    connect(&m_refresh, &QTimer::timeout, this, [this] { loadDetail(true); });
    m_refresh.start();
    loadDetail(false);
}

AcademyTrainerSessionScreen::~AcademyTrainerSessionScreen()
{
    // Called while this class's members still exist; once the base destructor runs, a virtual call
    // such as closing() no longer reaches this class.
    finish();
}

void AcademyTrainerSessionScreen::closing()
{
    // Makes a load still under way drop its result in load(), so it can't rebuild the page after
    // closing. Stopping the timer alone would only prevent new loads.
    m_closed = true;
    m_refresh.stop();
    closePresentation();
}

// A load that isn't silent clears the old error and covers the content with the loading card; a
// silent one changes nothing until its result is in.
void AcademyTrainerSessionScreen::loadDetail(bool silent)
{
    if (!silent) {
        m_loading = true;
        m_error.clear();
        showState(StateCard::loading());
    }
    AsyncTask::start(load(this, silent));
}

// Static, with a guarded pointer, since the screen may be destroyed while the request is under
// way. The session id is read before the wait, and the outcome is carried past it in locals:
// either detail is set or failure holds the text.
QCoro::Task<> AcademyTrainerSessionScreen::load(QPointer<AcademyTrainerSessionScreen> self, bool silent)
{
    std::optional<TrainerSession> detail;
    QString failure;
    try {
        detail = co_await AcademyService::trainerSession(self->m_sessionId);
    } catch (const std::exception& error) {
        failure = displayText(error);
    }
    // Must come before any other use of self after the wait: the screen may be gone, or still
    // exist but be closed. In both cases loadSettled is not emitted.
    if (!ScreenGuard<AcademyTrainerSessionScreen>(self.data()) || self->m_closed) {
        co_return;
    }
    if (detail) {
        self->m_loading = false;
        self->m_error.clear();
        self->showDetail(*detail);
    } else if (!silent) {
        self->m_loading = false;
        self->m_error = failure;
        StateCard* card = StateCard::error(failure);
        connect(card, &StateCard::retryRequested, self.data(), [screen = self.data()] { screen->loadDetail(false); });
        self->showState(card);
    } else {
        // A failed silent load keeps the last session on show and leaves the error unset; the only
        // visible effect is the stale note, once the code is old enough.
        self->updateStaleNote();
    }
    Q_EMIT self->loadSettled(silent, detail.has_value());
}

void AcademyTrainerSessionScreen::showState(StateCard* card)
{
    if (m_state) {
        // Hidden at once but deleted later, because a retry comes from a signal of this very card,
        // which must not be destroyed while it is still emitting.
        m_state->hide();
        m_state->deleteLater();
    }
    m_state = card;
    // The content is hidden, not cleared, and showDetail() shows it again after rebuilding it.
    m_content->hide();
    m_page->setRefreshing(false);
    m_page->contentLayout()->insertWidget(0, card);
}

void AcademyTrainerSessionScreen::showDetail(const TrainerSession& detail)
{
    if (m_state) {
        m_state->hide();
        m_state->deleteLater();
        m_state = nullptr;
    }
    m_page->setRefreshing(false);
    // Only an answer that carries a code renews the time. One without a code leaves the earlier
    // time standing, so the age is always that of the last code received.
    if (!detail.qr.qrValue.isEmpty()) {
        m_codeReceivedAt = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    }
    m_detail = detail;
    // Painting is held back until the body is complete, so the rebuild doesn't show half-filled;
    // the matching call below has to be reached or the content stays frozen.
    m_content->setUpdatesEnabled(false);
    clearLayout(m_body);
    // The old button belonged to the body just cleared, and a new one is made only if the session
    // shows it, so the pointer stays null otherwise.
    m_qrButton = nullptr;
    m_body->addWidget(new SessionHero(detail.hero));
    m_body->addWidget(summaryCard(detail.summary));

    auto* window = new Card;
    window->setObjectName(QStringLiteral("attendanceWindowCard"));
    QVBoxLayout* windowLayout = window->column(Card::Padding::regular);
    windowLayout->setSpacing(Spacing::tight);
    auto* message = new ToneText(detail.window.message, detail.window.tone, ToneText::Weight::bold, window);
    message->setObjectName(QStringLiteral("attendanceWindowMessage"));
    windowLayout->addWidget(message);
    if (!detail.window.deadline.isEmpty()) {
        auto* deadline = new TextLabel(detail.window.deadline, AppStyle::Role::secondary, window);
        deadline->setObjectName(QStringLiteral("attendanceDeadline"));
        windowLayout->addWidget(deadline);
    }
    if (detail.window.showsQrButton) {
        m_qrButton = new Button(QStringLiteral("Tampilkan QR Absensi"), Button::Variant::Primary, window);
        m_qrButton->setObjectName(QStringLiteral("showQrButton"));
        m_qrButton->setIcon(IconFont::iconOnBlue(Icon::qrCode, 18));
        connect(m_qrButton, &QPushButton::clicked, this, &AcademyTrainerSessionScreen::showQr);
        windowLayout->addWidget(m_qrButton);
        auto* present = new Button(QStringLiteral("Layar Penuh (F11)"), Button::Variant::Secondary, window);
        present->setObjectName(QStringLiteral("presentQrButton"));
        present->setIcon(IconFont::icon(Icon::zoomIn, Tone::info, 18));
        connect(present, &QPushButton::clicked, this, &AcademyTrainerSessionScreen::choosePresentationScreen);
        windowLayout->addWidget(present);
    }
    // Each rebuild makes a new hidden label; the call to updateStaleNote() at the end fills it if
    // the code is too old.
    m_stale = new TextLabel(QString(), AppStyle::Role::caption, window);
    m_stale->setObjectName(QStringLiteral("qrStaleNote"));
    m_stale->hide();
    windowLayout->addWidget(m_stale);
    m_body->addWidget(window);

    auto* heading = new QWidget;
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(new TextLabel(QStringLiteral("Daftar Peserta"), AppStyle::Role::title, heading), 1);
    auto* refresh = new QToolButton(heading);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setIcon(IconFont::icon(Icon::refresh, Tone::info, 22));
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, [this] { loadDetail(false); });
    headingRow->addWidget(refresh);
    m_body->addWidget(heading);
    if (detail.participants.isEmpty()) {
        m_body->addWidget(new EmptySectionCard(QStringLiteral("Belum ada peserta pada batch ini."), Icon::groups));
    }
    for (const ParticipantCard& participant : detail.participants) {
        m_body->addWidget(new TrainerParticipantCard(participant));
    }
    m_content->setUpdatesEnabled(true);
    m_content->show();

    if (m_sheet) {
        m_sheet->showSession(detail);
    }
    // The sheet is given each new session, but the window only one that has a code to show;
    // otherwise it keeps what it displays.
    if (m_presentation && detail.qrSheet()) {
        m_presentation->showSession(detail);
    }
    // Comes last because it needs the new label and the new arrival time, and it also reaches the
    // sheet and the window.
    updateStaleNote();
}

// Works out one note and gives it to the page, the sheet and the window alike. The empty text is
// passed on too, which is how a note disappears after a load brings a fresh code. Before the first
// code there is no valid time and so no note.
void AcademyTrainerSessionScreen::updateStaleNote()
{
    QString note;
    if (m_codeReceivedAt.isValid()) {
        const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
        // The limit itself still passes: with a limit of n seconds, a code n seconds old gives no
        // note and one of n + 1 seconds does.
        if (m_codeReceivedAt.secsTo(now) > codeRefusedAfter.count()) {
            note = QStringLiteral("QR belum bisa diperbarui sejak %1. Periksa koneksi; peserta mungkin tidak dapat "
                                  "memakai QR ini.")
                       .arg(clockTime(m_codeReceivedAt.toOffsetFromUtc(wibOffsetSeconds).time()));
        }
    }
    if (m_stale) {
        m_stale->setText(note);
        m_stale->setVisible(!note.isEmpty());
    }
    if (m_sheet) {
        m_sheet->setStaleNote(note);
    }
    if (m_presentation) {
        m_presentation->setStaleNote(note);
    }
}

void AcademyTrainerSessionScreen::showQr()
{
    // Empty both before the first load has succeeded and when the session has no code to show; the
    // trainer gets the same message for either.
    const std::optional<QrSheet> sheet = m_detail ? m_detail->qrSheet() : std::nullopt;
    if (!sheet) {
        MessageBar::post(this, TrainerSession::qrUnavailableMessage());
        return;
    }
    // A second request while the sheet is open does nothing, so there is never a second sheet.
    if (m_sheet) {
        return;
    }
    m_sheet = new TrainerQrSheet(this);
    m_sheet->showSession(*m_detail);
    connect(m_sheet, &TrainerQrSheet::presentRequested, this, &AcademyTrainerSessionScreen::choosePresentationScreen);
    // Run before opening, so a code that is already too old appears with its note from the start.
    updateStaleNote();
    m_sheet->open();
}

// Picks the first screen other than the one this window is on. With screens A and B and the window
// on A it gives B; with A alone the loop finds nothing and A itself is returned. The primary
// screen is used only when the window has no screen.
QScreen* AcademyTrainerSessionScreen::presentationScreen() const
{
    QScreen* own = window()->screen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != own) {
            return screen;
        }
    }
    return own ? own : QGuiApplication::primaryScreen();
}

void AcademyTrainerSessionScreen::choosePresentationScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With a single screen there is nothing to choose, so the menu is skipped and
    // openPresentation() finds the screen itself.
    if (screens.size() < 2) {
        openPresentation();
        return;
    }
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu can't be deleted here; it goes by itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QScreen* screen : screens) {
        const QString name = QStringLiteral("%1 (%2 × %3)")
                                 .arg(screen->name().isEmpty() ? QStringLiteral("Layar") : screen->name())
                                 .arg(screen->size().width())
                                 .arg(screen->size().height());
        // A screen can be unplugged while the menu is open, so it is held by a guarded pointer and
        // choosing a vanished one does nothing.
        menu->addAction(name, this, [this, target = QPointer<QScreen>(screen)] {
            if (target) {
                openPresentation(target);
            }
        });
    }
    menu->popup(QCursor::pos());
}

void AcademyTrainerSessionScreen::openPresentation(QScreen* screen)
{
    const std::optional<QrSheet> sheet = m_detail ? m_detail->qrSheet() : std::nullopt;
    if (!sheet) {
        MessageBar::post(this, TrainerSession::qrUnavailableMessage());
        return;
    }
    // Done only after the code has been checked, so a refused request leaves a window already open
    // as it is, and a granted one replaces it.
    closePresentation();
    if (!screen) {
        screen = presentationScreen();
    }
    m_presentation = new QrPresentationWindow(screen, window());
    m_presentation->showSession(*m_detail);
    updateStaleNote();
    m_presentation->showFullScreen();
    // The native handle may not exist until the window has been shown, so the move to the chosen
    // screen comes after showFullScreen(); the geometry then covers that whole screen.
    if (QWindow* handle = m_presentation->windowHandle(); handle && screen) {
        handle->setScreen(screen);
        m_presentation->setGeometry(screen->geometry());
    }
    m_presentation->activateWindow();
}

void AcademyTrainerSessionScreen::closePresentation()
{
    if (m_presentation) {
        m_presentation->close();
    }
    // Cleared straight away, so the shortcut and later loads treat the window as closed without
    // waiting for it to be destroyed. Calling this with no window open is harmless.
    m_presentation = nullptr;
}
