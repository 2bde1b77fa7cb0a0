/*
 * Fixes the message texts of the model errors, the parts a KindError gives back, and the common
 * base class that lets a caller catch both kinds as ModelError.
 */
#include <gtest/gtest.h>

#include <string>

#include "models/errors.h"

namespace ombrivo::test {
namespace {

TEST(Errors, KindErrorMessageHasTheFixedForm) {
    const KindError error("year", "string", "number");
    EXPECT_STREQ(error.what(), "Argument 'year' has incorrect type (expected string, got number)");
    EXPECT_EQ(error.argument(), "year");
    EXPECT_EQ(error.expected(), "string");
    EXPECT_EQ(error.received(), "number");
}

// The name has 250 characters in 500 bytes, so its first 200 characters take 400 bytes. The 201
// letters e lose one and the 200 letters g stay whole. Only the message is cut: argument() still
// returns the full name.
TEST(Errors, KindErrorCutsEachPartTo200Characters) {
    std::string long_name;
    for (int i = 0; i < 250; ++i) {
        long_name += "\u00E8";  // two bytes each: the cut counts characters
    }
    const std::string cut_name = long_name.substr(0, 400);
    const KindError error(long_name, std::string(201, 'e'), std::string(200, 'g'));
    EXPECT_EQ(std::string(error.what()),
              "Argument '" + cut_name + "' has incorrect type (expected " + std::string(200, 'e') +
                  ", got " + std::string(200, 'g') + ")");
    EXPECT_EQ(error.argument(), long_name);
}

TEST(Errors, BothErrorsAreModelErrors) {
    EXPECT_THROW(throw KindError("data", "object", "null"), ModelError);
    EXPECT_THROW(throw ConversionError("session_id", "nan"), ModelError);
    EXPECT_STREQ(ConversionError("session_id", "nan").what(),
                 "Argument 'session_id' cannot be converted to a whole number (got nan)");
}

}  // namespace
}  // namespace ombrivo::test
