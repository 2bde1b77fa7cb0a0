/*
 * Turns JSON text into an ordered_json value by recursive descent, after checking the whole text
 * for valid UTF-8. A stream is first read into memory; either way one Parser serves one text, and
 * its methods share a byte position that they move past what they have read. parse_value chooses
 * by the next character and is called again from arrays and objects, with the nesting depth handed
 * down. Damaged text ends in a JsonError, so a caller gets a whole value or none.
 */
#include <charconv>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "storage/json_text.h"
#include "text/utf8.h"

namespace ombrivo {

using nlohmann::ordered_json;

namespace {

constexpr std::size_t SHORT_OBJECT = 32;  // members searched without an index

using Members = std::vector<std::pair<std::string, ordered_json>>;

// Gives the place of `key` among `members`, or members.size(); `index` is empty for a short
// object and covers all of a long one.
std::size_t find_key(const Members& members,
                     const std::unordered_map<std::string, std::size_t>& index,
                     const std::string& key) {
    // An empty index must mean that none was built yet. parse_object indexes all members at once
    // and then adds each later one, as a missing entry would let a duplicate through.
    if (index.empty()) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == key) {
                return i;
            }
        }
        return members.size();
    }
    const auto found = index.find(key);
    return found == index.end() ? members.size() : found->second;
}

// Where the first byte that is no UTF-8 lies, or text.size(); runs of ASCII, most of any
// archive file, are passed over eight bytes at a time.
std::size_t first_invalid_utf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.size() - pos >= 8) {
            // Only the top bit of each byte is tested, so byte order does not matter, and memcpy
            // reads from any alignment. After a non-ASCII character the next turn tries eight
            // bytes again.
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + pos, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                pos += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        char32_t c;
        const std::size_t len = utf8::decode(text, pos, c);
        if (len == 0) {
            return pos;
        }
        pos += len;
    }
    return pos;
}

// Reads one text once. Each parse method starts on the first byte of its item and stops just
// behind the last; white space around items is skipped by the caller.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    ordered_json parse_document() {
        // The mark is itself valid UTF-8, so the next check would let it pass.
        if (text_.starts_with("\xEF\xBB\xBF")) {
            fail("Unexpected UTF-8 BOM (the file must not start with a byte-order mark)");
        }
        // Must come before parsing: parse_string copies bytes as they stand, and fail_at counts
        // characters by their lead bytes.
        if (const std::size_t bad = first_invalid_utf8(text_); bad != text_.size()) {
            const auto b = static_cast<unsigned char>(text_[bad]);
            throw JsonError("invalid UTF-8 " + utf8::byte_at(b, bad));
        }
        skip_space();
        ordered_json value = parse_value(0);
        skip_space();
        // Also catches what a shorter token leaves behind: 012 is read as 0, and the 1 fails here.
        if (pos_ != text_.size()) {
            fail("Extra data");
        }
        return value;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const { fail_at(what, pos_); }

    // The position as line and column, counted in characters from 1, and the character index.
    [[noreturn]] void fail_at(const std::string& what, std::size_t at) const {
        std::size_t line = 1;
        std::size_t column = 1;
        std::size_t chars = 0;
        for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
            const auto b = static_cast<unsigned char>(text_[i]);
            if ((b & 0xC0) == 0x80) {
                continue;
            }
            ++chars;
            if (b == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonError(what + ": line " + std::to_string(line) + " column " +
                        std::to_string(column) + " (char " + std::to_string(chars) + ")");
    }

    void skip_space() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }

    bool take(std::string_view word) {
        if (text_.substr(pos_).starts_with(word)) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    // `depth` is the number of containers open around this value; only a bracket or brace raises
    // it.
    ordered_json parse_value(std::size_t depth) {
        if (pos_ >= text_.size()) {
            fail("Expecting value");
        }
        switch (text_[pos_]) {
            case '{':
                return parse_object(depth + 1);
            case '[':
                return parse_array(depth + 1);
            case '"':
                return ordered_json(parse_string());
            default:
                break;
        }
        // take compares a prefix only, so nullx yields null here and the x is refused by the
        // caller, as extra data or a missing delimiter.
        if (take("null")) {
            return nullptr;
        }
        if (take("true")) {
            return true;
        }
        if (take("false")) {
            return false;
        }
        if (take("NaN")) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (take("Infinity")) {
            return std::numeric_limits<double>::infinity();
        }
        if (take("-Infinity")) {
            return -std::numeric_limits<double>::infinity();
        }
        return parse_number();
    }

    // Both container parsers start here, so the limit bounds the recursion. The test comes before
    // the step over the bracket, so that the error points at it: 512 nested brackets pass, the
    // 513th is refused.
    void enter(std::size_t depth) {
        if (depth > MAX_JSON_DEPTH) {
            fail("Nesting deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
        }
        ++pos_;
    }

    ordered_json parse_array(std::size_t depth) {
        enter(depth);
        ordered_json array = ordered_json::array();
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return array;
        }
        while (true) {
            skip_space();
            array.push_back(parse_value(depth));
            skip_space();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return array;
            }
            fail("Expecting ',' delimiter");
        }
    }

    ordered_json parse_object(std::size_t depth) {
        enter(depth);
        // Members are gathered first; a repeated key is looked for by a plain pass while the
        // object is short and through an index once it is long, so that neither the many small
        // objects of a card nor a hostile long one cost much.
        // The gathering vector of each depth is kept from one object to the next, so that
        // only the first object at a depth pays for its growth.
        if (scratch_.size() < depth) {
            // Depth counts from 1 and includes arrays, so in [{}] the object has depth 2 and uses
            // scratch_[1]. Growing a deque at its end keeps the `members` references of the
            // enclosing calls valid; a vector would not.
            scratch_.resize(depth);
        }
        Members& members = scratch_[depth - 1];
        members.clear();
        std::unordered_map<std::string, std::size_t> index;
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return ordered_json::object();
        }
        while (true) {
            skip_space();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                fail("Expecting property name enclosed in double quotes");
            }
            std::string key = parse_string();
            skip_space();
            if (pos_ >= text_.size() || text_[pos_] != ':') {
                fail("Expecting ':' delimiter");
            }
            ++pos_;
            skip_space();
            ordered_json value = parse_value(depth);
            // For {"a":1,"b":2,"a":3} the third key is found at 0 and only the value there is
            // replaced, giving a=3, then b=2.
            if (const std::size_t at = find_key(members, index, key); at < members.size()) {
                members[at].second = std::move(value);
            } else {
                members.emplace_back(std::move(key), std::move(value));
                if (!index.empty() || members.size() > SHORT_OBJECT) {
                    // Runs once, when the 33rd distinct key has just been added: the loop indexes
                    // the first 32, the line after it the new one. The index holds copies of keys
                    // and positions, so it stays valid when `members` reallocates.
                    if (index.empty()) {
                        index.reserve(members.size() * 2);
                        for (std::size_t i = 0; i + 1 < members.size(); ++i) {
                            index.emplace(members[i].first, i);
                        }
                    }
                    index.emplace(members.back().first, members.size() - 1);
                }
            }
            skip_space();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                break;
            }
            fail("Expecting ',' delimiter");
        }
        ordered_json object = ordered_json::object();
        auto& map = object.get_ref<ordered_json::object_t&>();
        // Appending to the underlying vector avoids ordered_map's own emplace, which searches all
        // earlier keys each time. This is correct only because the loop above leaves each key in
        // `members` once.
        auto& items = static_cast<ordered_json::object_t::Container&>(map);
        items.reserve(members.size());
        for (auto& [key, value] : members) {
            items.emplace_back(std::move(key), std::move(value));
        }
        return object;
    }

    unsigned read_hex4(std::size_t at) const {
        // `at` must not exceed the text size, or the unsigned subtraction would wrap around. Both
        // calls meet this, as they come just after a matched u.
        if (text_.size() - at < 4) {
            fail_at("Invalid \\uXXXX escape", at - 1);
        }
        unsigned value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const char c = text_[i];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                fail_at("Invalid \\uXXXX escape", at - 1);
            }
        }
        return value;
    }

    static void append_utf8(std::string& out, char32_t c) {
        // The caller must pass no surrogate and nothing above 0x10FFFF. The lead byte carries the
        // length and the top bits, each further byte six bits: U+20AC becomes 0xE2, 0x82, 0xAC.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::string parse_string() {
        const std::size_t start = pos_++;
        std::string out;
        while (true) {
            const std::size_t run = pos_;
            // Plain bytes are copied in whole runs. Bytes of a multi-byte character are all 0x80
            // or more, so none looks like a quote or backslash; the cast keeps them from comparing
            // as negative, and so as control characters, where char is signed.
            while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\' &&
                   static_cast<unsigned char>(text_[pos_]) >= 0x20) {
                ++pos_;
            }
            out.append(text_.substr(run, pos_ - run));
            if (pos_ >= text_.size()) {
                fail_at("Unterminated string starting at", start);
            }
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c != '\\') {
                fail("Invalid control character at");
            }
            if (pos_ + 1 >= text_.size()) {
                fail_at("Unterminated string starting at", start);
            }
            const char e = text_[pos_ + 1];
            // pos_ now lies behind both bytes, so the errors thrown in this switch subtract 2, or
            // 6 once the hex digits are passed, to point at the backslash.
            pos_ += 2;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    char32_t code = read_hex4(pos_);
                    pos_ += 4;
                    if (code >= 0xD800 && code <= 0xDBFF && text_.substr(pos_).starts_with("\\u")) {
                        const char32_t low = read_hex4(pos_ + 2);
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                            pos_ += 6;
                        }
                    }
                    if (code >= 0xD800 && code <= 0xDFFF) {
                        // A lone surrogate is no character and could not be written back.
                        fail_at("Invalid \\uXXXX escape (lone surrogate)", pos_ - 6);
                    }
                    append_utf8(out, code);
                    break;
                }
                default:
                    fail_at("Invalid \\escape", pos_ - 2);
            }
        }
    }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    ordered_json parse_number() {
        const std::size_t start = pos_;
        auto digits = [&] {
            while (pos_ < text_.size() && is_digit(text_[pos_])) {
                ++pos_;
            }
        };
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
        }
        if (pos_ >= text_.size() || !is_digit(text_[pos_])) {
            pos_ = start;
            fail("Expecting value");
        }
        if (text_[pos_] == '0') {
            ++pos_;
        } else {
            digits();
        }
        bool fractional = false;
        // A point counts only with a digit behind it, and so does the exponent below. In 1. or 1e
        // the number ends after the 1, and the rest fails in the caller.
        if (pos_ + 1 < text_.size() && text_[pos_] == '.' && is_digit(text_[pos_ + 1])) {
            fractional = true;
            ++pos_;
            digits();
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            std::size_t after = pos_ + 1;
            if (after < text_.size() && (text_[after] == '+' || text_[after] == '-')) {
                ++after;
            }
            if (after < text_.size() && is_digit(text_[after])) {
                fractional = true;
                pos_ = after;
                digits();
            }
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // Signed is tried first, so 5 is stored as signed and only values from 9223372036854775808
        // to 18446744073709551615 become unsigned.
        if (!fractional) {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                return value;
            }
            std::uint64_t unsigned_value = 0;
            if (*first != '-' && std::from_chars(first, last, unsigned_value).ec == std::errc{}) {
                return unsigned_value;
            }
            fail_at("Integer out of the 64-bit range", start);
        }
        double value = 0;
        const auto result = std::from_chars(first, last, value);
        // from_chars leaves `value` unchanged when out of range, so the result is chosen here and
        // the sign applied afterwards: -1e400 gives negative infinity, -1e-400 negative zero.
        if (result.ec == std::errc::result_out_of_range) {
            // Too large for a double reads as an infinity, too small as a zero.
            value = overflows(first, last) ? std::numeric_limits<double>::infinity() : 0.0;
            if (*first == '-') {
                value = -value;
            }
        } else if (result.ec != std::errc{} || result.ptr != last) {
            fail_at("Invalid number", start);
        }
        return value;
    }

    // Whether a number outside the double range lies above it rather than below: the decimal
    // exponent of its first significant digit is positive.
    static bool overflows(const char* first, const char* last) {
        // Places the first nonzero digit relative to the decimal point. In 0.0005e-400 it is digit
        // 4, counted from 0, with one digit before the point: 1 - 1 - 4 - 400 = -404, too small.
        // In 12e400 it is digit 0 of two: 2 - 1 - 0 + 400 = 401, too large.
        long long power = -1;  // of the digit before the current one
        long long first_significant = 0;
        bool seen = false;
        bool fraction = false;
        long long integer_digits = 0;
        const char* p = first + (*first == '-');
        for (; p != last && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                fraction = true;
                continue;
            }
            integer_digits += fraction ? 0 : 1;
            ++power;
            if (!seen && *p != '0') {
                seen = true;
                first_significant = power;
            }
        }
        long long exponent = 0;
        if (p != last) {
            // parse_number takes an e only with a digit after it, so there is a character to read
            // here.
            ++p;
            const bool negative = *p == '-';
            p += (*p == '+' || *p == '-');
            // The cap keeps a long row of exponent digits from overflowing; the result stays below
            // 10000000.
            for (; p != last && exponent < 1000000; ++p) {
                exponent = exponent * 10 + (*p - '0');
            }
            exponent = negative ? -exponent : exponent;
        }
        // Zero is a sufficient dividing line, because nonzero numbers outside the double range lie
        // hundreds of powers of ten from it on either side.
        return integer_digits - 1 - first_significant + exponent > 0;
    }

    // A view only, so the caller's text must outlive the parser.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::deque<Members> scratch_;  // by depth; a deque keeps each in place as more are added
};

}  // namespace

ordered_json read_json_text(std::string_view text) {
    return Parser(text).parse_document();
}

ordered_json read_json(std::istream& in) {
    std::string text;
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an endless stream is given up at most one buffer past the
        // limit. Exactly 33554432 bytes still pass. The message spells the limit out and must
        // change with the constant.
        if (text.size() > MAX_JSON_FILE_SIZE) {
            throw JsonError("the file is larger than 32 MiB");
        }
    }
    // The last, short read sets the fail bit along with the end bit, and its bytes were appended
    // through gcount; only bad() tells a broken stream from that ordinary end.
    if (in.bad()) {
        throw JsonError("the input stream failed");
    }
    return read_json_text(text);
}

}  // namespace ombrivo
