// Hub replies of any shape through the reply checks, the lenient readers and the user model.
#include "api_exception.h"
#include "app_user.h"
#include "client_failure.h"
#include "json_member_order.h"
#include "json_reader.h"
#include "reply_check.h"

#include <QJsonArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the status, so an empty input has none to give and size - 1 below would
    // wrap around.
    if (size == 0) {
        return 0;
    }
    // Runs from 100 to 865 in steps of three: byte 0 gives 100, byte 34 gives 202 and byte 255
    // gives 865.
    const int status = 100 + data[0] * 3;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const ApiReply reply = ReplyCheck::parseBody(status, bytes);
    // An ApiException is an accepted answer to a bad reply; an exception of another type escapes
    // and ends the run as a finding.
    try {
        ReplyCheck::handleResponse(reply);
    } catch (const ApiException&) {
    }
    mapClientError(ClientFailure{ClientFailure::Kind::Other, reply});
    const QJsonObject object = ReplyCheck::decode(QJsonValue(QString::fromUtf8(bytes)));
    firstMemberOf(bytes, QStringLiteral("errors"));
    ReplyCheck::firstValidationError(object);

    AppUser::fromApi(object).hasSameAccessContext(AppUser::fromApi(Json::object(object.value(QLatin1String("user")))));
    for (auto it = object.begin(); it != object.end(); ++it) {
        Json::textForm(it.value());
        Json::lenientInt(it.value());
        Json::mapList(it.value());
        AppUser::parseRoles(it.value());
    }
    return 0;
}
