#pragma once

// Trimming of stored and typed text. White space is the set of the folder-name cleaning:
// U+0009-000D, U+001C-001F, U+0020, U+0085, U+00A0, U+1680, U+2000-200A, U+2028, U+2029,
// U+202F, U+205F and U+3000 (not U+200B nor U+FEFF). Text is UTF-8; a byte that does not
// start a valid character counts as no white space, so broken text is cut at no odd place.

#include <string>
#include <string_view>

#include "text/text_export.h"

namespace ombrivo {

// Tells whether the code point `c` counts as white space.
OMBRIVO_TEXT_EXPORT bool is_white_space(char32_t c);

// Gives `text` without white space at either end; white space inside stays.
OMBRIVO_TEXT_EXPORT std::string trim_text(std::string_view text);

// Gives the shortest decimal text that reads back as the finite `value`, always with a point or
// an exponent: "3.0", "0.1", "2.5", "1e-05", "1e+16", fixed notation for decimal exponents from
// -4 to 15 ("1000000000000000.0"). The archive files and the clutch tool's read-outs use it.
OMBRIVO_TEXT_EXPORT std::string shortest_decimal_text(double value);

}  // namespace ombrivo
