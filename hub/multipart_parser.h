// Reads a multipart/form-data body into its text fields and files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

struct MultipartFile
{
    QString fieldName;
    QString fileName;
    QByteArray contentType;
    QByteArray bytes;
};

struct MultipartForm
{
    QMap<QString, QString> fields;
    QList<MultipartFile> files;

    const MultipartFile* file(const QString& fieldName) const;
};

// None when the content type is not multipart/form-data or the body is malformed.
std::optional<MultipartForm> parseMultipart(const QByteArray& contentType, const QByteArray& body);
