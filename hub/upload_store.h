// Keeps uploaded files under the data folder; the sender's file name is only ever a label.
#pragma once

#include "multipart_parser.h"

#include <QString>

namespace UploadStore {

constexpr qint64 maxBytes = 10 * 1024 * 1024;

// The problem with a file (an Indonesian message), or empty when it may be stored. Images only when asked.
QString problem(const MultipartFile& file, bool imagesOnly);
// Stores the bytes under a random name in the folder; the stored name, empty on failure.
QString store(const QString& directory, const MultipartFile& file);
QByteArray contentTypeOf(const QString& fileName);
bool isImage(const QString& fileName);

} // namespace UploadStore
