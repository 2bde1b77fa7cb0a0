#pragma once

// Case mapping for matching texts against fixed ASCII words (compound codes, tyre makers, the
// rider category "pro", the Italian condition words).
//
// The words are ASCII, so match_lower and match_upper map exactly the characters whose full
// Unicode case mapping holds an ASCII letter (ASCII itself, the dotted capital I, the Kelvin
// sign, the sharp s, the long s, the Latin ligatures, ...) and leave every other character, and
// every byte that is no valid UTF-8, as it is. Against ASCII words that gives the same answer as
// a full Unicode case mapping, without a Unicode table.

#include <string>
#include <string_view>

#include "text/text_export.h"

namespace ombrivo {

// Gives `text` (UTF-8) lower-cased as far as ASCII words can tell.
OMBRIVO_TEXT_EXPORT std::string match_lower(std::string_view text);
// Gives `text` (UTF-8) upper-cased as far as ASCII words can tell.
OMBRIVO_TEXT_EXPORT std::string match_upper(std::string_view text);

}  // namespace ombrivo
