/*
 * Builds an upload as a chain of segments, each a byte array or an open file, and reads them out
 * as one continuous device. MultipartForm writes the part heads, values and boundaries as byte
 * segments and puts files between them, so a file's content is read only as the body is sent.
 * Fields and files are added first, then finish() closes the form, opens the body and gives it
 * away. The current segment and the offset within it are the read position.
 */
#include "request_body.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRandomGenerator>

#include <cstring>

RequestBody::RequestBody(QObject* parent)
    : QIODevice(parent)
{}

RequestBody::~RequestBody() = default;

void RequestBody::appendBytes(const QByteArray& bytes)
{
    Segment segment;
    segment.bytes = bytes;
    segment.size = bytes.size();
    m_size += segment.size;
    m_segments.push_back(std::move(segment));
}

bool RequestBody::appendFile(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    // A sequential source such as a pipe is refused, because the body needs a size up front and
    // has to seek in the file.
    if (!file->open(QIODevice::ReadOnly) || file->isSequential()) {
        return false;
    }
    Segment segment;
    // The size is fixed here and counted into the body's total, while the file stays open until
    // the body is destroyed.
    segment.size = file->size();
    segment.file = std::move(file);
    m_size += segment.size;
    m_segments.push_back(std::move(segment));
    return true;
}

bool RequestBody::open(OpenMode mode)
{
    if (mode != ReadOnly) {
        return false;
    }
    return QIODevice::open(mode);
}

bool RequestBody::seek(qint64 position)
{
    if (position < 0 || position > m_size) {
        return false;
    }
    qint64 rest = position;
    m_current = 0;
    while (m_current < qsizetype(m_segments.size()) && rest >= m_segments[m_current].size &&
           m_segments[m_current].size > 0) {
        rest -= m_segments[m_current].size;
        ++m_current;
    }
    m_offset = rest;
    // QIODevice keeps a position of its own, which must move together with the segment and offset.
    return QIODevice::seek(position);
}

bool RequestBody::reset()
{
    if (m_consumed) {
        return false;
    }
    return seek(0);
}

qint64 RequestBody::readData(char* data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize && m_current < qsizetype(m_segments.size())) {
        Segment& segment = m_segments[m_current];
        // A read may span segments: with segments of 10 and 30 bytes and maxSize 16, the first
        // round copies 10, the next finds nothing left and moves on, and the third copies 6,
        // leaving the offset at 6.
        const qint64 wanted = std::min(maxSize - done, segment.size - m_offset);
        if (wanted <= 0) {
            ++m_current;
            m_offset = 0;
            continue;
        }
        if (segment.file) {
            // Only the offset is tracked, so the file is positioned before each read.
            if (!segment.file->seek(m_offset)) {
                return -1;
            }
            const qint64 got = segment.file->read(data + done, wanted);
            // The file ended before the size taken in appendFile(). The total already counts those
            // bytes, so the read fails instead of delivering a shorter body.
            if (got <= 0) {
                return -1;
            }
            m_offset += got;
            done += got;
        } else {
            std::memcpy(data + done, segment.bytes.constData() + m_offset, size_t(wanted));
            m_offset += wanted;
            done += wanted;
        }
    }
    // A read that delivered nothing leaves the body rewindable.
    if (done > 0) {
        m_consumed = true;
    }
    return done;
}

// The contents are not searched for the boundary; 64 random bits make a clash with them very
// unlikely.
MultipartForm::MultipartForm()
    : m_boundary("sarvento-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16))
    , m_body(new RequestBody)
{}

MultipartForm::~MultipartForm()
{
    // Null once finish() has handed the body over, so only an unfinished form deletes it.
    delete m_body;
}

namespace {

// The escaping browsers use for names in multipart/form-data.
QByteArray quoted(const QString& value)
{
    // The name a"b becomes "a%22b", so a quote or line break in it cannot end the header early.
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

} // namespace

QByteArray MultipartForm::partHead(const QString& name) const
{
    return "--" + m_boundary + "\r\nContent-Disposition: form-data; name=" + quoted(name);
}

void MultipartForm::addField(const QString& name, const QString& value)
{
    m_body->appendBytes(partHead(name) + "\r\n\r\n" + value.toUtf8() + "\r\n");
}

bool MultipartForm::addFile(const QString& field, const QString& fileName, const QString& path, const QByteArray& bytes)
{
    // The type comes from the file name's extension alone; the content is not opened for it.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    const QByteArray contentType =
        type.isValid() && !type.isDefault() ? type.name().toUtf8() : QByteArray("application/octet-stream");
    m_body->appendBytes(partHead(field) + "; filename=" + quoted(fileName) + "\r\nContent-Type: " + contentType +
                        "\r\n\r\n");
    // A path takes precedence over the bytes, which are used only when the path is empty.
    if (!path.isEmpty()) {
        if (!m_body->appendFile(path)) {
            return false;
        }
    } else {
        m_body->appendBytes(bytes);
    }
    m_body->appendBytes("\r\n");
    return true;
}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

RequestBody* MultipartForm::finish()
{
    m_body->appendBytes("--" + m_boundary + "--\r\n");
    m_body->open(QIODevice::ReadOnly);
    // The caller owns the body from here on. The form's pointer is null afterwards, so nothing may
    // be added and finish() may not be called again.
    return std::exchange(m_body, nullptr);
}
