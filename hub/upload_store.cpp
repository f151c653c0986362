/*
 * Checks uploaded files and writes them to a folder under random names. store checks nothing
 * itself, so problem has to be called first and must have returned an empty text. The extension
 * links the steps: it selects the content check, is kept in the stored name, and later yields the
 * content type.
 */
#include "upload_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace UploadStore {

namespace {

QString extensionOf(const QString& fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

// Compares the first bytes with the format's signature. Whatever is neither pdf nor png is checked
// as JPEG, so the caller must have limited the extension beforehand.
bool contentMatches(const QString& extension, const QByteArray& bytes)
{
    if (extension == QLatin1String("pdf")) {
        return bytes.startsWith("%PDF");
    }
    if (extension == QLatin1String("png")) {
        return bytes.startsWith("\x89PNG\r\n\x1a\n");
    }
    return bytes.startsWith("\xff\xd8\xff");
}

} // namespace

QByteArray contentTypeOf(const QString& fileName)
{
    const QString extension = extensionOf(fileName);
    if (extension == QLatin1String("pdf")) {
        return "application/pdf";
    }
    if (extension == QLatin1String("png")) {
        return "image/png";
    }
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        return "image/jpeg";
    }
    return "application/octet-stream";
}

bool isImage(const QString& fileName)
{
    return contentTypeOf(fileName).startsWith("image/");
}

QString problem(const MultipartFile& file, bool imagesOnly)
{
    const QString extension = extensionOf(file.fileName);
    const bool image =
        extension == QLatin1String("jpg") || extension == QLatin1String("jpeg") || extension == QLatin1String("png");
    if (!image && (imagesOnly || extension != QLatin1String("pdf"))) {
        return imagesOnly ? QStringLiteral("Foto harus berformat JPG, JPEG, atau PNG.")
                          : QStringLiteral("File harus berformat PDF, JPG, JPEG, atau PNG.");
    }
    // The limit itself is allowed: 10485760 bytes pass, one more is refused.
    if (file.bytes.size() > maxBytes) {
        return QStringLiteral("Ukuran file maksimal 10 MB.");
    }
    if (file.bytes.isEmpty() || !contentMatches(extension, file.bytes)) {
        return QStringLiteral("Isi file tidak sesuai dengan formatnya.");
    }
    return {};
}

QString store(const QString& directory, const MultipartFile& file)
{
    QDir().mkpath(directory);
    // Only the extension comes from the sender, so the rest of the sent name cannot affect the
    // path.
    const QString name =
        QString::number(QRandomGenerator::system()->generate64(), 16) + u'.' + extensionOf(file.fileName);
    QFile out(QDir(directory).filePath(name));
    // NewOnly makes the open fail if the name is already taken, so an existing upload is not
    // overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(file.bytes) != file.bytes.size()) {
        return {};
    }
    return name;
}

} // namespace UploadStore
