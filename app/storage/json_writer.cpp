/*
 * Turns an ordered_json value into indented JSON text. append_value walks the value recursively
 * and, with its helpers for strings and numbers, appends to one shared string, so the text grows
 * strictly from front to back. The stream version builds that whole text before it writes, so a
 * value that cannot be written leaves the stream untouched.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "storage/json_text.h"
#include "text/text.h"
#include "text/utf8.h"

namespace ombrivo {

using nlohmann::ordered_json;

// Defined outside the header so that, where the ABI uses a key function, the class's virtual table
// is emitted here alone.
JsonError::~JsonError() = default;

namespace {

#ifdef _WIN32
// The text carries its own carriage returns, so the output stream must be in binary mode; text
// mode would turn each break into \r\r\n.
constexpr std::string_view NEWLINE = "\r\n";
#else
constexpr std::string_view NEWLINE = "\n";
#endif
constexpr std::size_t INDENT = 4;
constexpr const char* HEX_DIGITS = "0123456789abcdef";

void append_string(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plain = 0;  // start of the bytes not yet copied
    std::size_t pos = 0;
    auto flush = [&] { out.append(text.substr(plain, pos - plain)); };
    while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        // Decoded only to check it; the bytes stay in the pending run and are copied unchanged by
        // a later flush.
        if (b >= 0x80) {
            char32_t c;
            const std::size_t len = utf8::decode(text, pos, c);
            if (len == 0) {
                throw JsonError("text is not valid UTF-8 (" + utf8::byte_at(b, pos) + ")");
            }
            pos += len;
            continue;
        }
        const char* escape = nullptr;
        switch (b) {
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\f':
                escape = "\\f";
                break;
            default:
                break;
        }
        if (escape == nullptr && b >= 0x20) {
            ++pos;
            continue;
        }
        // The run before the special byte must go out ahead of its escape. For a, line break, b
        // this copies a, appends \n as two characters and restarts the run at b, which the last
        // flush copies.
        flush();
        if (escape != nullptr) {
            out += escape;
        } else {
            out += "\\u00";
            out += HEX_DIGITS[b >> 4];
            out += HEX_DIGITS[b & 15];
        }
        plain = ++pos;
    }
    flush();
    out += '"';
}

template <typename Int>
void append_integer(std::string& out, Int value) {
    // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so to_chars has
    // room for all of them.
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

void append_double(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // The point or exponent in this text matters on reading back: parse_number makes a double of
    // 3.0 but an integer of 3.
    out += shortest_decimal_text(value);
}

void append_value(std::string& out, const ordered_json& value, std::size_t depth) {
    switch (value.type()) {
        case ordered_json::value_t::null:
            out += "null";
            return;
        case ordered_json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case ordered_json::value_t::number_integer:
            append_integer(out, value.get<std::int64_t>());
            return;
        // Kept apart from the signed case, since values above 9223372036854775807 do not fit
        // std::int64_t.
        case ordered_json::value_t::number_unsigned:
            append_integer(out, value.get<std::uint64_t>());
            return;
        case ordered_json::value_t::number_float:
            append_double(out, value.get<double>());
            return;
        case ordered_json::value_t::string:
            append_string(out, value.get_ref<const std::string&>());
            return;
        case ordered_json::value_t::array:
        case ordered_json::value_t::object:
            break;
        default:
            throw JsonError("a binary or discarded value cannot be written as JSON");
    }
    const bool is_object = value.is_object();
    if (value.empty()) {
        out += is_object ? "{}" : "[]";
        return;
    }
    out += is_object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += NEWLINE;
        // `depth` is the level of the container's own brackets: at depth 1 its members get 8
        // blanks and the closing bracket 4.
        out.append((depth + 1) * INDENT, ' ');
        // key() is valid for object iterators only; on an array it throws.
        if (is_object) {
            append_string(out, it.key());
            out += ": ";
        }
        append_value(out, it.value(), depth + 1);
    }
    out += NEWLINE;
    out.append(depth * INDENT, ' ');
    out += is_object ? '}' : ']';
}

}  // namespace

std::string write_json_text(const ordered_json& value) {
    std::string out;
    append_value(out, value, 0);
    return out;
}

void write_json(std::ostream& out, const ordered_json& value) {
    const std::string text = write_json_text(value);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the test brings out write errors that buffering would otherwise hide until
    // later.
    out.flush();
    if (!out) {
        throw JsonError("the output stream failed");
    }
}

}  // namespace ombrivo
