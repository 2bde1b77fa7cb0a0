#include <gtest/gtest.h>

#include <string>

#include "text/text_case.h"

namespace ombrivo {
namespace {

TEST(TextCase, MapsTheCharactersThatCanMeetAsciiWords) {
    EXPECT_EQ(match_lower("Pirelli SC1"), "pirelli sc1");
    EXPECT_EQ(match_lower("\u212AR108"), "kr108");  // Kelvin sign
    EXPECT_EQ(match_lower("P\u0130RELL\u0130"), "pi\u0307relli\u0307");
    EXPECT_EQ(match_upper("\u017Foft"), "SOFT");  // long s
    EXPECT_EQ(match_upper("stra\u00DFe"), "STRASSE");
    EXPECT_EQ(match_upper("\uFB01ne"), "FINE");
    // Other characters and broken bytes pass through unchanged.
    EXPECT_EQ(match_lower("\u00C9t\u00E9"), "\u00C9t\u00E9");
    EXPECT_EQ(match_upper(std::string("a\xFF"
                                      "b")),
              std::string("A\xFF"
                          "B"));
}

}  // namespace
}  // namespace ombrivo
