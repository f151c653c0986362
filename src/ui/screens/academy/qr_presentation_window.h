// The attendance code full screen on one monitor, large enough to be scanned from the back of a room, with the
// count of participants present. Escape or F11 leaves it.
#pragma once

#include "academy/trainer_session_records.h"

#include <QWidget>

class QrCodeView;
class QScreen;
class TextLabel;

class QrPresentationWindow : public QWidget
{
    Q_OBJECT

public:
    // A window of its own, over the whole of the monitor; the owner's window owns it.
    QrPresentationWindow(QScreen* screen, QWidget* owner);

    void showSession(const TrainerSessionRecords::TrainerSession& session);
    // Says discreetly that the code could not be renewed; an empty text takes the note away.
    void setStaleNote(const QString& note);
    QrCodeView* code() const { return m_code; }
    TextLabel* presentCount() const { return m_present; }

    static QString presentText(const TrainerSessionRecords::TrainerSession& session);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QrCodeView* m_code;
    TextLabel* m_title;
    TextLabel* m_present;
    TextLabel* m_stale;
};
