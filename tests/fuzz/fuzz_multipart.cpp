#include "multipart_parser.h"

#include <cstddef>
#include <cstdint>

// The first line is taken as the content type, the rest as the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray type = newline < 0 ? QByteArray("multipart/form-data; boundary=B") : input.left(newline);
    const QByteArray body = newline < 0 ? input : input.mid(newline + 1);
    if (const std::optional<MultipartForm> form = parseMultipart(type, body)) {
        for (const MultipartFile& file : form->files) {
            (void)form->file(file.fieldName);
        }
    }
    return 0;
}
