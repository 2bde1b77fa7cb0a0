#pragma once

// The archive files on disk: their JSON text (storage/json_text.h) read from a file, and written
// in place of one.
//
// Replacing a file: the text is formatted in memory first, then written through a locked
// temporary file of a fresh name beside it (storage/replace_file.h): a whole file is at the
// target at every moment, the old one until the rename and the new one after it; on any failure
// the temporary file is removed and the old file stays.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "storage/json_text.h"
#include "storage/storage_export.h"

namespace ombrivo {

// Replaces the file `filepath` by the JSON text of `data`; throws IoError
// "Failed to write JSON to <filepath>: <cause>".
OMBRIVO_STORAGE_EXPORT void save_json_file(const std::string& filepath,
                                           const nlohmann::ordered_json& data);

// Gives the JSON object of the file `filepath`, or no value when it holds null; throws IoError
// "Failed to read JSON from <filepath>: <cause>", also for any other top-level value.
OMBRIVO_STORAGE_EXPORT std::optional<nlohmann::ordered_json> load_json_file(
    const std::string& filepath);

}  // namespace ombrivo
