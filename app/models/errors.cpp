/*
 * Composes the what() texts of the model's two error types and stores the parts that callers can
 * read back. The base class needs its message at construction, so kind_message and
 * conversion_message run inside the initialiser lists. Both pass each variable part through cut,
 * which bounds the length of the message.
 */
#include "models/errors.h"

#include <cstddef>

namespace ombrivo {

namespace {

constexpr std::size_t MESSAGE_PART_LIMIT = 200;  // characters (code points), not bytes

// The longest prefix of a UTF-8 text with at most `limit` characters.
std::string_view cut(std::string_view text, std::size_t limit) {
    // Cutting happens at a lead byte, so a character is not split: with limit 2, "aéb" (four
    // bytes) stops at byte 3 and gives "aé". The result is a view into the caller's text.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0U) == 0x80U;
        if (!continuation) {
            if (characters == limit) {
                return text.substr(0, i);
            }
            ++characters;
        }
    }
    return text;
}

std::string kind_message(std::string_view argument, std::string_view expected,
                         std::string_view received) {
    std::string message = "Argument '";
    message += cut(argument, MESSAGE_PART_LIMIT);
    message += "' has incorrect type (expected ";
    message += cut(expected, MESSAGE_PART_LIMIT);
    message += ", got ";
    message += cut(received, MESSAGE_PART_LIMIT);
    message += ")";
    return message;
}

std::string conversion_message(std::string_view argument, std::string_view value) {
    std::string message = "Argument '";
    message += cut(argument, MESSAGE_PART_LIMIT);
    message += "' cannot be converted to a whole number (got ";
    message += cut(value, MESSAGE_PART_LIMIT);
    message += ")";
    return message;
}

}  // namespace

ModelError::~ModelError() = default;

// Only the message is shortened; the three members keep the parts in full.
KindError::KindError(std::string_view argument, std::string_view expected,
                     std::string_view received)
    : ModelError(kind_message(argument, expected, received)),
      argument_(argument),
      expected_(expected),
      received_(received) {}

KindError::~KindError() = default;

ConversionError::ConversionError(std::string_view argument, std::string_view value)
    : ModelError(conversion_message(argument, value)), argument_(argument) {}

ConversionError::~ConversionError() = default;

}  // namespace ombrivo
