// Reads arbitrary bytes as an archive file: the JSON reader, then both record kinds from what it
// read. Whatever the reader accepts must write back and read again as the very same text, and
// the records built from it must write as JSON too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "models/archive_config.h"
#include "models/errors.h"
#include "models/session_setup.h"
#include "storage/json_file.h"

using nlohmann::ordered_json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ordered_json value;
    try {
        value = ombrivo::read_json_text(text);
    } catch (const ombrivo::JsonError&) {
        return 0;
    }
    const std::string written = ombrivo::write_json_text(value);
    if (ombrivo::write_json_text(ombrivo::read_json_text(written)) != written) {
        std::abort();
    }
    if (!value.is_object() && !value.is_null()) {
        return 0;
    }
    try {
        ombrivo::write_json_text(ombrivo::ArchiveConfig::from_dict(value).to_dict());
    } catch (const ombrivo::ModelError&) {
    }
    try {
        ombrivo::write_json_text(ombrivo::SessionSetup::from_dict(value).to_dict());
    } catch (const ombrivo::ModelError&) {
    }
    return 0;
}
