// The academy screens' road to the hub: each operation awaits the hub and reads its answer into records.
#pragma once

#include "academy/academy_records.h"
#include "academy/quiz_records.h"
#include "academy/trainer_session_records.h"
#include "academy/training_detail_records.h"
#include "check_in_result.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

class AcademyService
{
public:
    AcademyService() = delete;

    static QCoro::Task<AcademyRecords::AcademyOverview> overview();
    static QCoro::Task<TrainingDetailRecords::TrainingDetail> trainingDetail(qint64 batchId);
    static QCoro::Task<TrainerSessionRecords::TrainerSession> trainerSession(qint64 sessionId);
    static QCoro::Task<QuizRecords::QuizDetail> quizDetail(qint64 sessionId);
    // Hands the answers in, by question id.
    static QCoro::Task<QuizRecords::HandInResult> submitQuiz(qint64 sessionId, QMap<qint64, QString> answers);
    // Tells the hub that the participant left the quiz for the whole seconds given. Never fails: a report the hub
    // did not take says why in its dialog text and brings the attempt from a fresh load, when that succeeds.
    static QCoro::Task<QuizRecords::ViolationReport> reportViolation(qint64 sessionId, qint64 awaySeconds);
    // Sends a scanned class session code, trimmed, as the hub decides on it.
    static QCoro::Task<CheckInResult> checkIn(QString qrValue);
};
