// One training batch: its hero, the participant's progress or the class summary, and the schedule of class
// sessions, from which the participant scans the attendance code or opens a quiz.
#pragma once

#include "academy/training_detail_records.h"
#include "kit/screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class LoadablePage;
class QVBoxLayout;
class SessionDetailCard;

class AcademyTrainingDetailScreen : public Screen
{
    Q_OBJECT

public:
    explicit AcademyTrainingDetailScreen(qint64 batchId, QWidget* parent = nullptr);

    qint64 batchId() const { return m_batchId; }
    LoadablePage* page() const { return m_page; }
    const std::optional<TrainingDetailRecords::TrainingDetail>& detail() const { return m_detail; }
    QList<SessionDetailCard*> sessionCards() const;

    void loadDetail();
    // Opens the session's quiz; the detail loads again once it is closed.
    void openQuiz(qint64 sessionId);
    // Opens the attendance scanner of the session; after a check-in the detail loads again, then says so.
    void scanAttendance(const TrainingDetailRecords::SessionCard& session);

private:
    static QCoro::Task<> visitQuiz(QPointer<AcademyTrainingDetailScreen> self, qint64 sessionId);
    static QCoro::Task<> visitScanner(QPointer<AcademyTrainingDetailScreen> self,
                                      TrainingDetailRecords::SessionCard session);
    bool show(const TrainingDetailRecords::TrainingDetail& detail);
    void render();

    qint64 m_batchId;
    LoadablePage* m_page;
    QVBoxLayout* m_body;
    std::optional<TrainingDetailRecords::TrainingDetail> m_detail;
};
