/*
 * Fetches academy data through ApiService and turns the JSON into typed records. Most operations
 * await the request and then hand the object to OffThread::read with the record type's fromData,
 * letting errors from either step reach the caller. Reporting a violation instead catches the
 * failure and falls back on a fresh load of the quiz.
 */
#include "academy/academy_service.h"

#include "api_exception.h"
#include "api_service.h"
#include "off_thread.h"

using namespace AcademyRecords;
using namespace QuizRecords;
using namespace TrainerSessionRecords;
using namespace TrainingDetailRecords;

QCoro::Task<AcademyOverview> AcademyService::overview()
{
    QJsonObject data = co_await ApiService::academyTrainings();
    co_return co_await OffThread::read(std::move(data), &AcademyOverview::fromData);
}

QCoro::Task<TrainingDetail> AcademyService::trainingDetail(qint64 batchId)
{
    QJsonObject data = co_await ApiService::academyTrainingDetail(batchId);
    co_return co_await OffThread::read(std::move(data), &TrainingDetail::fromData);
}

QCoro::Task<TrainerSession> AcademyService::trainerSession(qint64 sessionId)
{
    QJsonObject data = co_await ApiService::academyTrainerSessionDetail(sessionId);
    co_return co_await OffThread::read(std::move(data), &TrainerSession::fromData);
}

QCoro::Task<QuizDetail> AcademyService::quizDetail(qint64 sessionId)
{
    QJsonObject data = co_await ApiService::academyQuizDetail(sessionId);
    co_return co_await OffThread::read(std::move(data), &QuizDetail::fromData);
}

QCoro::Task<HandInResult> AcademyService::submitQuiz(qint64 sessionId, QMap<qint64, QString> answers)
{
    QJsonObject data = co_await ApiService::academyQuizSubmit(sessionId, std::move(answers));
    co_return co_await OffThread::read(std::move(data), &HandInResult::fromData);
}

QCoro::Task<ViolationReport> AcademyService::reportViolation(qint64 sessionId, qint64 awaySeconds)
{
    // Kept outside the try because co_await is not allowed inside a catch handler, so the reload
    // has to wait until after it.
    QString reportError;
    try {
        QJsonObject data = co_await ApiService::academyQuizViolation(sessionId, awaySeconds);
        // An answer that cannot be read also lands in the catch below and counts as not recorded.
        co_return ViolationReport::recordedWith(co_await OffThread::read(std::move(data), &QuizDetail::fromData));
    } catch (const std::exception& error) {
        reportError = displayText(error);
    }
    std::optional<QuizDetail> reloaded;
    try {
        reloaded = co_await quizDetail(sessionId);
    } catch (const std::exception&) {
        // The dialog already says that the report failed; the attempt on screen is reset either way.
    }
    // When the reload fails too, reloaded is still empty and the result carries only the error
    // text.
    co_return ViolationReport::notRecorded(reportError, std::move(reloaded));
}

QCoro::Task<CheckInResult> AcademyService::checkIn(QString qrValue)
{
    co_return TrainingDetailRecords::checkInResult(co_await ApiService::academyAttendanceCheckIn(qrValue.trimmed()));
}
