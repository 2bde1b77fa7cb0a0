/*
 * Checks which tyre texts are kept, defaulted or refused when tyre records are read from JSON
 * maps.
 */
#include <gtest/gtest.h>

#include "models/tyres_settings.h"
#include "record_test_support.h"

namespace ombrivo::test {
namespace {

TEST(TyresSettings, TyreStateIsStoredAsGivenWithNuovaWhenMissing) {
    EXPECT_EQ(TyreDetails{}.is_new, "Nuova");
    EXPECT_EQ(TyreDetails::from_dict(Json::object()).is_new, "Nuova");
    EXPECT_EQ(TyreDetails::from_dict({{"is_new", "Usata"}}).is_new, "Usata");
    // Only a missing key gives the default; a stored empty text stays empty.
    EXPECT_EQ(TyreDetails::from_dict({{"is_new", ""}}).is_new, "");
    EXPECT_EQ(kind_error_field([] { TyreDetails::from_dict({{"is_new", nullptr}}); }), "is_new");
}

// Numbers are not turned into text, and the error names the inner field, not the rear group around
// it.
TEST(TyresSettings, TreadDepthStoredAsNumberFails) {
    EXPECT_EQ(kind_error_field([] {
                  TyresSettings::from_dict({{"rear", {{"wear_left_post", 3.2}}}});
              }),
              "wear_left_post");
}

TEST(TyresSettings, OnlyRearStoredGivesADefaultFront) {
    const TyresSettings tyres = TyresSettings::from_dict({{"rear", {{"laps", "12"}}}});
    EXPECT_EQ(tyres.front, TyreDetails{});
    EXPECT_EQ(tyres.rear.laps, "12");
    EXPECT_EQ(tyres.rear.is_new, "Nuova");
}

}  // namespace
}  // namespace ombrivo::test
