// A request body streamed once from bytes and files, which Qt cannot rewind to send it again.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <memory>

class QFile;

class RequestBody : public QIODevice
{
    Q_OBJECT

public:
    explicit RequestBody(QObject* parent = nullptr);
    ~RequestBody() override;

    void appendBytes(const QByteArray& bytes);
    // False when the file cannot be opened for reading.
    bool appendFile(const QString& path);

    // Opens the body for reading; the segments are fixed from then on.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 position) override;
    // Succeeds only while nothing has been read, so a send never happens twice.
    bool reset() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Segment
    {
        QByteArray bytes;
        std::unique_ptr<QFile> file;
        qint64 size = 0;
    };

    std::vector<Segment> m_segments;
    qint64 m_size = 0;
    qsizetype m_current = 0;
    qint64 m_offset = 0;
    bool m_consumed = false;
};

// A multipart/form-data body as RequestBody segments.
class MultipartForm
{
public:
    MultipartForm();
    ~MultipartForm();
    MultipartForm(const MultipartForm&) = delete;
    MultipartForm& operator=(const MultipartForm&) = delete;

    void addField(const QString& name, const QString& value);
    // False when the file cannot be read.
    bool addFile(const QString& field, const QString& fileName, const QString& path, const QByteArray& bytes);

    QByteArray contentType() const;
    // Finishes the form and hands over the body.
    RequestBody* finish();

private:
    QByteArray partHead(const QString& name) const;

    QByteArray m_boundary;
    RequestBody* m_body;
};
