/*
 * Turns the raw body of a form upload into text fields and files. parseMultipart takes the
 * boundary out of the content type, then walks the body from delimiter to delimiter, cutting each
 * part into headers and content. The walk either reaches the closing delimiter and returns the
 * whole form, or returns none at the first part it cannot read, so callers do not see a half-read
 * form.
 */
#include "multipart_parser.h"

#include <QRegularExpression>

namespace {

// Finds one parameter in a header such as `form-data; name="photo"` and strips its quotes, giving
// photo. The name must be passed in lower case, since only the header's side is lowered. An absent
// parameter gives an empty array, the same as an empty value.
QByteArray parameter(const QByteArray& header, const QByteArray& name)
{
    for (QByteArray part : header.split(';')) {
        part = part.trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals < 0 || part.left(equals).trimmed().toLower() != name) {
            continue;
        }
        QByteArray value = part.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            value = value.mid(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

QString decodeName(const QByteArray& raw)
{
    // Browsers and the client escape quotes and line breaks in names as %22, %0D and %0A.
    QByteArray text = raw;
    text.replace("%22", "\"").replace("%0D", "\r").replace("%0A", "\n");
    return QString::fromUtf8(text);
}

} // namespace

// Returns the first file sent under that field name, or null. The pointer leads into the files
// list, so it holds only while the form lives and the list is unchanged.
const MultipartFile* MultipartForm::file(const QString& fieldName) const
{
    for (const MultipartFile& candidate : files) {
        if (candidate.fieldName == fieldName) {
            return &candidate;
        }
    }
    return nullptr;
}

std::optional<MultipartForm> parseMultipart(const QByteArray& contentType, const QByteArray& body)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data")) {
        return std::nullopt;
    }
    const QByteArray boundary = parameter(contentType, "boundary");
    if (boundary.isEmpty() || boundary.size() > 200) {
        return std::nullopt;
    }
    const QByteArray delimiter = "--" + boundary;
    qsizetype position = body.indexOf(delimiter);
    if (position < 0) {
        return std::nullopt;
    }
    MultipartForm form;
    while (true) {
        position += delimiter.size();
        if (body.mid(position, 2) == "--") {
            return form;
        }
        if (body.mid(position, 2) != "\r\n") {
            return std::nullopt;
        }
        position += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", position);
        if (headerEnd < 0) {
            return std::nullopt;
        }
        // The line break before a delimiter belongs to the delimiter, not to the content. With
        // headerEnd at 60 and next at 70, the content is the 6 bytes from 64 to 69.
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headerEnd + 4);
        if (next < 0) {
            return std::nullopt;
        }
        QByteArray disposition;
        QByteArray partType;
        for (const QByteArray& line : body.mid(position, headerEnd - position).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) {
                continue;
            }
            const QByteArray name = line.left(colon).trimmed().toLower();
            if (name == "content-disposition") {
                disposition = line.mid(colon + 1).trimmed();
            } else if (name == "content-type") {
                partType = line.mid(colon + 1).trimmed();
            }
        }
        const QByteArray content = body.mid(headerEnd + 4, next - headerEnd - 4);
        const QString fieldName = decodeName(parameter(disposition, "name"));
        if (fieldName.isEmpty()) {
            return std::nullopt;
        }
        if (disposition.contains("filename=")) {
            form.files.append({fieldName, decodeName(parameter(disposition, "filename")), partType, content});
        } else {
            form.fields.insert(fieldName, QString::fromUtf8(content));
        }
        // Steps over the line break only, so that position stands on the delimiter again, as the
        // top of the loop expects.
        position = next + 2;
    }
}
