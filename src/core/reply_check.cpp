/*
 * Turns a raw hub reply into a JSON object, or into an exception carrying text for the user.
 * parseBody runs first, while the bytes are at hand, and notes which validation error came first;
 * handleResponse then decodes the body, checks the status, whether the body is JSON, and the
 * "success" member, in that order. failureMessage picks the text from the body before settling for
 * one based on the status. Bodies that arrive as strings are parsed again by decodeBody, so both
 * forms end in the same object.
 */
#include "reply_check.h"

#include "api_exception.h"
#include "client_failure.h"
#include "json_member_order.h"
#include "json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ReplyCheck {

std::optional<QJsonValue> parseJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError) {
        if (document.isObject()) {
            return QJsonValue(document.object());
        }
        return QJsonValue(document.array());
    }
    // A bare scalar ("3", "true", "\"x\"") is JSON too; wrapping it tells it from garbage.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + text + ']', &error);
    // The size must be 1 because the brackets could also make a list out of garbage: "1,2" would
    // parse as two elements, and empty text as none.
    if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1) {
        return wrapped.array().first();
    }
    return std::nullopt;
}

ApiReply parseBody(std::optional<int> statusCode, const QByteArray& bytes)
{
    // An empty reply keeps an empty string as its body. decodeBody makes an empty object of it,
    // and handleResponse accepts it under a success status.
    ApiReply reply{statusCode, QJsonValue(QString()), {}};
    if (bytes.isEmpty()) {
        return reply;
    }
    if (auto parsed = parseJson(bytes)) {
        reply.body = *parsed;
        const QJsonValue errors = parsed->toObject().value(QLatin1String("errors"));
        // QJsonObject sorts its keys, so the order the hub sent survives only in the bytes: with
        // "nik" before "email", begin() would give "email". A single error needs no such lookup.
        if (errors.isObject() && errors.toObject().size() > 1) {
            reply.firstErrorField = firstMemberOf(bytes, QStringLiteral("errors"));
        }
    } else {
        // Text that is not JSON is kept, so that a failed request can still show it.
        reply.body = QString::fromUtf8(bytes);
    }
    return reply;
}

namespace {

struct Decoded
{
    QJsonObject object;
    QString firstErrorField;
};

Decoded decodeBody(const QJsonValue& body, const QString& firstErrorField)
{
    if (body.isObject()) {
        // The bytes are gone once the body is an object, so the field found by parseBody is passed
        // through. The string case below looks it up afresh.
        return {body.toObject(), firstErrorField};
    }
    if (!body.isString() || body.toString().isEmpty()) {
        return {};
    }
    const QString text = body.toString();
    const QByteArray bytes = text.toUtf8();
    const auto parsed = parseJson(bytes);
    if (!parsed) {
        // Wrapping plain text as "message" lets failureMessage find it where it looks first.
        return {QJsonObject{{QStringLiteral("message"), text}}, {}};
    }
    if (!parsed->isObject()) {
        // A list or a bare number has no members to read, so it counts as an empty object.
        return {};
    }
    return {parsed->toObject(), firstMemberOf(bytes, QStringLiteral("errors"))};
}

} // namespace

QJsonObject decode(const QJsonValue& body)
{
    return decodeBody(body, {}).object;
}

QString failureMessage(const ApiReply& reply)
{
    const Decoded decoded = decodeBody(reply.body, reply.firstErrorField);
    return failureMessage(decoded.object, reply.statusCode.value_or(0), decoded.firstErrorField);
}

std::optional<QString> firstValidationError(const QJsonObject& object, const QString& firstField)
{
    const QJsonValue errors = object.value(QLatin1String("errors"));
    if (!errors.isObject() || errors.toObject().isEmpty()) {
        return std::nullopt;
    }
    const QJsonObject fields = errors.toObject();
    // When firstField names no member, the alphabetically first one stands in. begin() is valid
    // because an empty object has already returned above.
    QJsonValue first = fields.contains(firstField) ? fields.value(firstField) : fields.begin().value();
    // A field may hold a list of messages, of which the first is used: {"email": ["Wajib diisi.",
    // "Terlalu pendek."]} gives "Wajib diisi.".
    if (first.isArray() && !first.toArray().isEmpty()) {
        first = first.toArray().first();
    }
    return Json::textForm(first);
}

QString defaultStatusMessage(int status)
{
    switch (status) {
    case 401:
        return QStringLiteral("Sesi login sudah berakhir. Silakan masuk kembali.");
    case 403:
        return QStringLiteral("Akun tidak memiliki akses atau sudah tidak aktif.");
    case 404:
        return QStringLiteral("Data yang diminta tidak ditemukan.");
    case 422:
        return QStringLiteral("Data yang dikirim belum valid.");
    case 429:
        return QStringLiteral("Terlalu banyak request. Silakan coba beberapa saat lagi.");
    case 500:
        return QStringLiteral("Terjadi gangguan pada server.");
    case 502:
    case 503:
    case 504:
        return QStringLiteral("Server sedang tidak tersedia. Silakan coba lagi.");
    default:
        return QStringLiteral("Request gagal (HTTP %1).").arg(status);
    }
}

namespace {

// A member's text form, unless it is missing or blank: a failure never reaches the user without text.
std::optional<QString> shownText(const QJsonValue& value)
{
    std::optional<QString> text = Json::textForm(value);
    if (text && text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace

QString failureMessage(const QJsonObject& object, int status, const QString& firstErrorField)
{
    if (auto message = shownText(object.value(QLatin1String("message")))) {
        return *message;
    }
    if (auto error = shownText(object.value(QLatin1String("error")))) {
        return *error;
    }
    // A blank validation text is skipped too, so a 422 with nothing readable in its body ends at
    // "Data yang dikirim belum valid.".
    if (auto validation = firstValidationError(object, firstErrorField);
        validation && !validation->trimmed().isEmpty()) {
        return *validation;
    }
    return defaultStatusMessage(status);
}

QJsonObject handleResponse(const ApiReply& reply)
{
    const Decoded decoded = decodeBody(reply.body, reply.firstErrorField);
    const QJsonObject& object = decoded.object;
    // A reply without a status becomes 0, which falls outside 200 to 299 and is thrown as a
    // failure.
    const int status = reply.statusCode.value_or(0);
    if (status < 200 || status > 299) {
        throw ApiException(failureMessage(object, status, decoded.firstErrorField), status, false);
    }
    // A success status with a body that is not JSON (a proxy's page, a server's warning) is no success.
    if (reply.body.isString() && !reply.body.toString().trimmed().isEmpty() &&
        !parseJson(reply.body.toString().toUtf8())) {
        throw mapClientError(ClientFailure{});
    }
    const QJsonValue success = object.value(QLatin1String("success"));
    // Only a boolean false fails here; a reply without "success", or with another type in it,
    // passes. The exception carries the success status, such as 200, so callers can't tell this
    // refusal by an error code.
    if (success.isBool() && !success.toBool()) {
        throw ApiException(shownText(object.value(QLatin1String("message"))).value_or(QStringLiteral("Request gagal.")),
                           status, false);
    }
    return object;
}

} // namespace ReplyCheck
