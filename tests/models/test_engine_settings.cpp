/*
 * Checks the two free-form members of EngineSettings, gears and clutch_data, through default
 * construction, reading and writing. Comparisons use dumped text, so key order and number form
 * count.
 */
#include <gtest/gtest.h>

#include "models/engine_settings.h"
#include "record_test_support.h"

namespace ombrivo::test {
namespace {

const char* const SIX_EMPTY_GEARS =
    R"([{"primary":"","secondary":""},{"primary":"","secondary":""},)"
    R"({"primary":"","secondary":""},{"primary":"","secondary":""},)"
    R"({"primary":"","secondary":""},{"primary":"","secondary":""}])";

TEST(EngineSettings, DefaultGearsAreSixEmptyGearMaps) {
    EXPECT_EQ(EngineSettings{}.gears.dump(), SIX_EMPTY_GEARS);
    EXPECT_EQ(gear_pair("15", "41").dump(), R"({"primary":"15","secondary":"41"})");
}

// A stored empty array stays empty; only a missing or null member brings back the six default
// gears. Lists of another length and incomplete gear maps are not padded.
TEST(EngineSettings, GearsAreReadAsStoredOrAsTheDefaultWhenMissingOrNull) {
    EXPECT_EQ(EngineSettings::from_dict(Json::object()).gears.dump(), SIX_EMPTY_GEARS);
    EXPECT_EQ(EngineSettings::from_dict({{"gears", nullptr}}).gears.dump(), SIX_EMPTY_GEARS);
    EXPECT_EQ(EngineSettings::from_dict({{"gears", Json::array()}}).gears.dump(), "[]");
    const Json three = Json::parse(R"([{"primary":"14","secondary":"39"},{"primary":"17"},{}])");
    EXPECT_EQ(EngineSettings::from_dict({{"gears", three}}).to_dict().at("gears").dump(),
              three.dump());
}

// Comparing JSON values with == would treat 2 and 2.0 as equal; the dumped texts tell them apart,
// and also keep the sign of -0.0.
TEST(EngineSettings, ClutchDataKeepsKeyOrderAndNumberKinds) {
    const Json clutch = Json::parse(
        R"({"ramp_angle": 38.0, "springs": 6, "plates": [1.5, 2, 2.0], "brand": "X", "a": -0.0})");
    const EngineSettings engine = EngineSettings::from_dict({{"clutch_data", clutch}});
    EXPECT_EQ(engine.to_dict().at("clutch_data").dump(), clutch.dump());
    EXPECT_EQ(EngineSettings::from_dict(engine.to_dict()).clutch_data.dump(), clutch.dump());
}

}  // namespace
}  // namespace ombrivo::test
