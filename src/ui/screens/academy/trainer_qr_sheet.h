// The sheet that shows a class session's attendance code to the participants, renewed with each refresh of the
// session behind it.
#pragma once

#include "academy/trainer_session_records.h"
#include "kit/bottom_sheet.h"

class Button;
class QrCodeView;
class TextLabel;

class TrainerQrSheet : public BottomSheet
{
    Q_OBJECT

public:
    explicit TrainerQrSheet(QWidget* inWindow);

    // Shows the session's code; an empty one keeps the code on show.
    void showSession(const TrainerSessionRecords::TrainerSession& session);
    void setStaleNote(const QString& note);
    QrCodeView* code() const { return m_code; }
    Button* presentButton() const { return m_present; }

    // The code's side and the white margin around its modules, in logical pixels.
    static constexpr int codeSide = 270;
    static constexpr int codeMargin = 10;

Q_SIGNALS:
    void presentRequested();

private:
    TextLabel* m_sessionLine;
    QrCodeView* m_code;
    TextLabel* m_timeLine;
    TextLabel* m_stale;
    Button* m_present;
};
