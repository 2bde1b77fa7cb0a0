#pragma once

// The JSON text of every archive file, both ways.
//
// Layout: UTF-8 without a byte-order mark, members in the value's own order, four blanks per
// level, "{}" and "[]" for empty containers, characters outside ASCII as themselves, no final
// line break. Whole numbers are written plainly; fractional ones in the shortest text that reads
// back as the same value, always with a point or an exponent (3.0, 1e-05, 1e+16, fixed notation
// from 1e-4 up to 1e16); NaN, Infinity and -Infinity as those words (storage/json_writer.cpp).
//
// Reading is strict: standard JSON plus those three words, no byte-order mark, no trailing text,
// only valid UTF-8, member order kept, the later of two equal keys winning at the first one's
// place. Nesting beyond MAX_JSON_DEPTH and files above MAX_JSON_FILE_SIZE are read errors, so a
// hostile file fails like any damaged one instead of exhausting the stack or the memory.
// Integers outside the 64-bit ranges are read errors rather than silently rounded
// (storage/json_reader.cpp).

#include <cstddef>
#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "storage/storage_export.h"

namespace ombrivo {

inline constexpr std::size_t MAX_JSON_DEPTH = 512;
inline constexpr std::uintmax_t MAX_JSON_FILE_SIZE = 32u << 20;  // bytes

// A text that is no JSON of the archive files, or a value that cannot be written as one.
class OMBRIVO_STORAGE_EXPORT JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    ~JsonError() override;
};

// Gives the JSON text of `value`; throws JsonError for text that is no valid UTF-8 or a binary.
OMBRIVO_STORAGE_EXPORT std::string write_json_text(const nlohmann::ordered_json& value);

// Writes the JSON text of `value` to `out`; throws JsonError, also when the stream fails.
OMBRIVO_STORAGE_EXPORT void write_json(std::ostream& out, const nlohmann::ordered_json& value);

// Gives the one JSON value that `text` holds; throws JsonError.
OMBRIVO_STORAGE_EXPORT nlohmann::ordered_json read_json_text(std::string_view text);

// Reads the one JSON value of the rest of `in` (at most MAX_JSON_FILE_SIZE bytes); throws
// JsonError.
OMBRIVO_STORAGE_EXPORT nlohmann::ordered_json read_json(std::istream& in);

}  // namespace ombrivo
