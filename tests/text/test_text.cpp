/*
 * Checks trimming through a table of texts, then probes the white space set itself at its borders.
 * The table works on UTF-8 bytes, the border test on single code points.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/case_label.h"
#include "text/text.h"

namespace ombrivo {
namespace {

struct TrimCase {
    const char* label;
    std::string text;
    std::string trimmed;
};

class TrimText : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimText, RemovesWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(trim_text(GetParam().text), GetParam().trimmed);
}

using namespace std::string_literals;

// The s suffix keeps the leading NUL, where a plain literal would end at once. A lone byte A0 is
// not the no-break space, which is C2 A0 in UTF-8. E3 80 is an unfinished U+3000, so only the
// blank after it goes.
INSTANTIATE_TEST_SUITE_P(
    Table, TrimText,
    testing::Values(TrimCase{"empty", "", ""}, TrimCase{"blanks_only", "   ", ""},
                    TrimCase{"ascii_set", "\t\n\v\f\r Rossi \r\n", "Rossi"},
                    TrimCase{"separators_28_to_31", "\x1c\x1d\x1e\x1fRossi\x1f", "Rossi"},
                    TrimCase{"inside_kept", " Valentino\tRossi ", "Valentino\tRossi"},
                    TrimCase{"next_line_and_no_break", "\u0085\u00a0Rossi\u00a0", "Rossi"},
                    TrimCase{"unicode_spaces",
                             "\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000Rossi\u3000\u2009",
                             "Rossi"},
                    TrimCase{"zero_width_kept", "\u200bRossi\ufeff", "\u200bRossi\ufeff"},
                    TrimCase{"accents_kept", " \u00e8 ", "\u00e8"},
                    TrimCase{"nul_kept", "\0 a"s, "\0 a"s},
                    TrimCase{"broken_utf8_is_no_space", "\xa0 a \xc2", "\xa0 a \xc2"},
                    TrimCase{"broken_before_space", "a\xe3\x80 ", "a\xe3\x80"}),
    test::CaseLabel());

TEST(TrimText, WhiteSpaceSetEndsWhereTheFolderCleaningEnds) {
    // Neighbours just outside the ranges, such as 0x84 and 0x86 around 0x85, and zero-width
    // characters that look blank but do not count.
    for (char32_t c : {0x08, 0x0E, 0x1B, 0x21, 0x84, 0x86, 0x9F, 0x200B, 0xFEFF, 0x180E}) {
        EXPECT_FALSE(is_white_space(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : {0x09, 0x0D, 0x1C, 0x1F, 0x20, 0x85, 0xA0, 0x2005, 0x3000}) {
        EXPECT_TRUE(is_white_space(c)) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace ombrivo
