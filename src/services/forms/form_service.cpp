/*
 * Passes form data to ApiService and turns the JSON replies into FormRules types or a message for
 * the user. Each method starts one request, awaits it and converts the reply; nothing is caught
 * here, so a failed request reaches the caller as an exception.
 */
#include "forms/form_service.h"

#include "api_service.h"

#include <utility>

QCoro::Task<FormRules::StaffProfile> FormService::staffProfile()
{
    auto loading = ApiService::staffProfile();
    const QJsonObject profile = co_await std::move(loading);
    co_return FormRules::StaffProfile::read(profile);
}

QCoro::Task<QList<FormRules::KasbonProduct>> FormService::kasbonProducts()
{
    auto loading = ApiService::kasbonProducts();
    const QList<QJsonObject> products = co_await std::move(loading);
    co_return FormRules::readProducts(products);
}

QCoro::Task<QString> FormService::createPit(FormRules::PitSubmission submission)
{
    // Arguments match by position: ownershipDocument becomes firstFile and guaranteePhoto
    // secondFile. The submission is this coroutine's own copy, so its strings and files can be
    // moved out.
    auto sending = ApiService::createPitRequest(std::move(submission.accountNumber), std::move(submission.bankName),
                                                std::move(submission.ownershipDocument),
                                                std::move(submission.guaranteePhoto), std::move(submission.guarantee),
                                                std::move(submission.reason), submission.amount, submission.tenor);
    const QJsonObject reply = co_await std::move(sending);
    // Reached only when the request did not throw; the text given here is the fallback for a reply
    // without a message.
    co_return FormRules::sentMessage(reply, QStringLiteral("Pengajuan PIT berhasil dikirim."));
}

QCoro::Task<QString> FormService::createKasbon(FormRules::KasbonSubmission submission)
{
    // tenor goes in as installmentMonths, ahead of the photo, while productId and quantity follow
    // it.
    auto sending =
        ApiService::createKasbonProductRequest(std::move(submission.note), submission.tenor,
                                               std::move(submission.photo), submission.productId, submission.quantity);
    const QJsonObject reply = co_await std::move(sending);
    co_return FormRules::sentMessage(reply, QStringLiteral("Pengajuan Kasbon Product berhasil dikirim."));
}
