// The trainer's view of one class session: its facts, the attendance count, the check-in window, the participants
// and the attendance QR code, on a sheet or full screen on a monitor of the room. It refreshes itself quietly every
// 30 seconds, so check-ins show while the trainer watches.
#pragma once

#include "academy/trainer_session_records.h"
#include "kit/screen.h"
#include "screens/academy/qr_presentation_window.h"
#include "screens/academy/trainer_qr_sheet.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>

class Button;
class Clock;
class PullToRefreshPage;
class QScreen;
class QVBoxLayout;
class StateCard;
class TextLabel;

class AcademyTrainerSessionScreen : public Screen
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds refreshPeriod{30};
    // How old an attendance code the hub still takes.
    static constexpr std::chrono::seconds codeRefusedAfter{90};

    // The clock tells how old the code on show is; the system's when none is given.
    explicit AcademyTrainerSessionScreen(qint64 sessionId, Clock* clock = nullptr, QWidget* parent = nullptr);
    ~AcademyTrainerSessionScreen() override;

    qint64 sessionId() const { return m_sessionId; }
    const std::optional<TrainerSessionRecords::TrainerSession>& detail() const { return m_detail; }
    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error; }
    PullToRefreshPage* page() const { return m_page; }
    StateCard* stateCard() const { return m_state; }
    QTimer* refreshTimer() { return &m_refresh; }
    // Null while not open.
    TrainerQrSheet* qrSheet() const { return m_sheet; }
    QrPresentationWindow* presentation() const { return m_presentation; }
    Button* qrButton() const { return m_qrButton; }

    // A visible load shows the loading card and, on failure, the error; a silent one changes nothing on failure.
    void loadDetail(bool silent = false);
    void showQr();
    // Shows the code full screen on the monitor; the one the window is not on when there are several.
    void openPresentation(QScreen* screen = nullptr);
    void closePresentation();
    // The monitor the code goes to unless one is chosen.
    QScreen* presentationScreen() const;

protected:
    void closing() override;

Q_SIGNALS:
    // Each time a load settled: shown or failed.
    void loadSettled(bool silent, bool shown);

private:
    static QCoro::Task<> load(QPointer<AcademyTrainerSessionScreen> self, bool silent);
    void showDetail(const TrainerSessionRecords::TrainerSession& detail);
    void showState(StateCard* card);
    void updateStaleNote();
    void choosePresentationScreen();

    qint64 m_sessionId;
    Clock* m_clock;
    PullToRefreshPage* m_page;
    QWidget* m_content;
    QVBoxLayout* m_body;
    StateCard* m_state = nullptr;
    Button* m_qrButton = nullptr;
    TextLabel* m_stale = nullptr;
    QTimer m_refresh;
    QPointer<TrainerQrSheet> m_sheet;
    QPointer<QrPresentationWindow> m_presentation;

    std::optional<TrainerSessionRecords::TrainerSession> m_detail;
    QDateTime m_codeReceivedAt;
    bool m_loading = true;
    QString m_error;
    bool m_closed = false;
};
