// A file the user chose in a picker, as the service client sends it: from disk by its path, or
// from memory for a pasted picture.
#pragma once

#include "api_service.h"
#include "kit/file_picker_row.h"

#include <optional>

namespace ChosenFiles {

inline std::optional<ApiService::ChosenFile> forUpload(const std::optional<FilePickerRow::ChosenFile>& chosen)
{
    if (!chosen) {
        return std::nullopt;
    }
    ApiService::ChosenFile file;
    file.name = chosen->name;
    file.path = chosen->path;
    if (chosen->path.isEmpty()) {
        file.bytes = chosen->bytes;
    }
    return file;
}

} // namespace ChosenFiles
