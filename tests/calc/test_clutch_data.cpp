/*
 * Checks the clutch data layer: loading two JSON maps into a next and a current column, reading
 * typed texts over the held values, writing the held values back, and turning plate lists and held
 * values from or into text. Data flows through load_clutch_values, read_clutch_inputs and
 * write_clutch_values in that order, with ClutchInputs supplying the panel's texts for the middle
 * step. Loading and writing both take the next map before the current one. Many checks compare
 * dump() texts, because JSON equality treats 38 and 38.0 as the same number while the stored kind
 * matters here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calc/clutch_data.h"
#include "support/case_label.h"
#include "test_clutch_inputs.h"

namespace ombrivo::test {
namespace {

using Json = nlohmann::ordered_json;

// The dump of the held value of key in side (dump tells 38 from 38.0).
std::string held(const ClutchValues& values, ClutchSide side, std::string_view key) {
    // at throws for a key the column does not hold, so a misspelt or dropped key fails the test
    // instead of giving a null dump.
    return values.column(side).at(std::string(key)).dump();
}

constexpr auto current = ClutchSide::current;
constexpr auto next = ClutchSide::next;

// The default final rates agree with the derived ones tested further down: 90.0 x 1.6 = 144.0 for
// oem_k_final, 160.0 x 1.8 = 288.0 and 60.0 x 1.8 = 108.0 for the two stm finals. Changing a
// default initial rate therefore means changing its final here too.
TEST(ClutchLoad, EmptyMapsGiveTheDefaultsInBothColumns) {
    const ClutchValues values = load_clutch_values(Json::object(), Json::object());
    EXPECT_EQ(values.brand, "OEM");
    EXPECT_EQ(values.delta_rpm.dump(), "1000.0");
    for (const ClutchSide side : CLUTCH_SIDES) {
        const Json& column = values.column(side);
        // Eight friction plates and seven steel plates, held as floating point; the spring count
        // below is the one default held as an integer.
        EXPECT_EQ(column.at("friction_plates").dump(), "[3.0,3.0,3.0,3.0,3.0,3.0,3.0,3.0]");
        EXPECT_EQ(column.at("steel_plates").dump(), "[2.0,2.0,2.0,2.0,2.0,2.0,2.0]");
        const std::vector<std::pair<const char*, const char*>> expected{
            {"measured_stack", "38.0"},
            {"housing_space", "40.0"},
            {"oem_preload_measured", "4.0"},
            {"oem_k", "90.0"},
            {"oem_k_final", "144.0"},
            {"oem_k_xmax", "5.0"},
            {"oem_num_springs", "6"},
            {"stm_k_prim_init", "160.0"},
            {"stm_k_prim_final", "288.0"},
            {"stm_k_prim_xmax", "4.0"},
            {"stm_k_sec_init", "60.0"},
            {"stm_k_sec_final", "108.0"},
            {"stm_k_sec_xmax", "2.0"},
            {"stm_free_length_primary", "5.0"},
            {"stm_assembly_space_primary", "3.5"},
            {"stm_free_length_secondary", "3.0"},
            {"stm_assembly_space_secondary", "1.5"},
        };
        for (const auto& [key, dump] : expected) {
            EXPECT_EQ(held(values, side, key), dump) << key;
        }
        // The 2 stands for the two plate lists checked above, 17 + 2 = 19 keys in all. An extra
        // key in a column fails here, so brand and delta rpm must stay outside the columns.
        EXPECT_EQ(column.size(), expected.size() + 2);
    }
}

TEST(ClutchLoad, BrandAndDeltaRpmComeFromTheNextMapOnly) {
    const Json next_map = {{"brand", "SUTER"}};
    const Json current_map = {{"brand", "STM"}, {"delta_rpm_current", 1500.0}};
    const ClutchValues values = load_clutch_values(next_map, current_map);
    EXPECT_EQ(values.brand, "SUTER");
    EXPECT_EQ(values.delta_rpm.dump(), "1000.0");

    // The same two maps with their roles exchanged: what was ignored above is now taken, which
    // shows that the position of the argument decides and not the content.
    const ClutchValues swapped = load_clutch_values(current_map, next_map);
    EXPECT_EQ(swapped.brand, "STM");
    EXPECT_EQ(swapped.delta_rpm.dump(), "1500.0");
}

TEST(ClutchLoad, EachColumnFromItsOwnMap) {
    // The first argument fills the next column, so 37.5 belongs to next and 36.25 to current; a
    // mix-up of the two maps fails both checks.
    const ClutchValues values =
        load_clutch_values({{"measured_stack", 37.5}}, {{"measured_stack", 36.25}});
    EXPECT_EQ(held(values, current, "measured_stack"), "36.25");
    EXPECT_EQ(held(values, next, "measured_stack"), "37.5");
}

// One load: map is passed as the next map beside an empty current map, and key is then looked up
// in the next column.
struct LoadCase {
    const char* label;
    Json map;
    const char* key;
    const char* expected;  // the held value's dump
};

class ClutchLoadedValue : public testing::TestWithParam<LoadCase> {};

TEST_P(ClutchLoadedValue, IsTheStoredValueOrItsDefault) {
    const LoadCase& c = GetParam();
    const ClutchValues values = load_clutch_values(c.map, Json::object());
    EXPECT_EQ(held(values, next, c.key), c.expected);
}

// A missing final rate is derived from the initial one and rounded to a tenth: oem_k 100 gives 100
// x 1.6 = 160.0, and stm_k_secondary 50.5 gives 50.5 x 1.8 = 90.9. A stored final wins and keeps
// its kind, so 120 stays 120. The older keys stm_k_primary and stm_k_secondary count only where
// the newer key gives no value, and a final is derived from whichever initial was taken.
INSTANTIATE_TEST_SUITE_P(
    DerivedRates, ClutchLoadedValue,
    testing::Values(
        LoadCase{"oem_final_from_loaded_initial", {{"oem_k", 100}}, "oem_k_final", "160.0"},
        // 0.15625 x 1.6 is 0.25 exactly: the nearest tenth of a tie is the even one.
        LoadCase{"oem_final_tie_rounds_to_even", {{"oem_k", 0.15625}}, "oem_k_final", "0.2"},
        LoadCase{
            "oem_final_stored_wins", {{"oem_k", 100}, {"oem_k_final", 120}}, "oem_k_final", "120"},
        LoadCase{"older_primary_key", {{"stm_k_primary", 150}}, "stm_k_prim_init", "150"},
        LoadCase{
            "final_from_older_primary_key", {{"stm_k_primary", 150}}, "stm_k_prim_final", "270.0"},
        LoadCase{"new_primary_key_before_older",
                 {{"stm_k_prim_init", 170.0}, {"stm_k_primary", 150}},
                 "stm_k_prim_init",
                 "170.0"},
        LoadCase{"older_secondary_key", {{"stm_k_secondary", 50.5}}, "stm_k_sec_final", "90.9"},
        LoadCase{"secondary_final_stored_wins",
                 {{"stm_k_sec_init", 70.0}, {"stm_k_sec_final", 99.9}},
                 "stm_k_sec_final",
                 "99.9"}),
    CaseLabel{});

// A usable value keeps its JSON kind, while a text, null, flag or infinity gives the default. One
// bad plate discards the whole list, so [3.0,"x"] becomes the eight default plates, but an empty
// list is valid and stays empty. A count must be whole: 8.0 is held as 8, whereas 6.5 and "8" give
// the default 6. An unusable value under a newer key does not hide the older key, hence 150 in the
// last case.
INSTANTIATE_TEST_SUITE_P(
    StoredKinds, ClutchLoadedValue,
    testing::Values(
        LoadCase{"whole_number_stays_whole", {{"housing_space", 40}}, "housing_space", "40"},
        LoadCase{"whole_plates_stay_whole", {{"steel_plates", {2, 2}}}, "steel_plates", "[2,2]"},
        LoadCase{"empty_plate_list_kept", {{"steel_plates", Json::array()}}, "steel_plates", "[]"},
        LoadCase{"text_for_a_number", {{"measured_stack", "38"}}, "measured_stack", "38.0"},
        LoadCase{"null_for_a_number", {{"measured_stack", nullptr}}, "measured_stack", "38.0"},
        LoadCase{"flag_for_a_number", {{"measured_stack", true}}, "measured_stack", "38.0"},
        LoadCase{"not_finite",
                 {{"measured_stack", std::numeric_limits<double>::infinity()}},
                 "measured_stack",
                 "38.0"},
        LoadCase{"plate_list_with_a_text",
                 {{"friction_plates", {3.0, "x"}}},
                 "friction_plates",
                 "[3.0,3.0,3.0,3.0,3.0,3.0,3.0,3.0]"},
        LoadCase{"number_for_a_plate_list",
                 {{"friction_plates", 3.0}},
                 "friction_plates",
                 "[3.0,3.0,3.0,3.0,3.0,3.0,3.0,3.0]"},
        LoadCase{"whole_float_count", {{"oem_num_springs", 8.0}}, "oem_num_springs", "8"},
        LoadCase{"fractional_count", {{"oem_num_springs", 6.5}}, "oem_num_springs", "6"},
        LoadCase{"text_count", {{"oem_num_springs", "8"}}, "oem_num_springs", "6"},
        LoadCase{"text_initial_rate_takes_the_older_key",
                 {{"stm_k_prim_init", "x"}, {"stm_k_primary", 150}},
                 "stm_k_prim_init",
                 "150"}),
    CaseLabel{});

// Brand names match by exact case, so "stm" is as unknown as "Foo". A number or null must give OEM
// as well, without an exception.
TEST(ClutchLoad, UnknownBrandIsOem) {
    for (const Json& brand : {Json("stm"), Json("Foo"), Json(3), Json(nullptr)}) {
        EXPECT_EQ(load_clutch_values({{"brand", brand}}, Json::object()).brand, "OEM")
            << brand.dump();
    }
}

// Every input the save reads, in its reading order, for each brand.
std::vector<std::pair<ClutchSide, std::string>> reading_order(std::string_view brand) {
    // The position of an entry in this list is the index that new_text and new_value turn into its
    // value. The two measures come before the brand's spring keys, and each key is listed for
    // current and then for next.
    std::vector<std::pair<ClutchSide, std::string>> order;
    std::vector<std::string_view> keys{"measured_stack", "housing_space"};
    for (const std::string_view key : spring_keys(brand)) {
        keys.push_back(key);
    }
    for (const std::string_view key : keys) {
        order.emplace_back(current, std::string(key));
        order.emplace_back(next, std::string(key));
    }
    // Delta rpm has a single input, on the next side, so it is added once after the pairs.
    order.emplace_back(next, std::string(DELTA_RPM_KEY));
    return order;
}

// The text typed into every input: a new value that tells which input it came from.
std::string new_text(std::size_t index, std::string_view key) {
    // Input 3 gets "3,25", or "13" if it is a count. Starting counts at 10 keeps them apart from
    // the default 6, and the comma exercises the decimal comma.
    return key == NUM_SPRINGS_KEY ? std::to_string(10 + index) : std::to_string(index) + ",25";
}

Json new_value(std::size_t index, std::string_view key) {
    // Must mirror new_text: index 3 gives 3.25, or 13 for a count. A quarter is exact in binary,
    // so the dumps compare without rounding trouble.
    return key == NUM_SPRINGS_KEY ? Json(static_cast<std::int64_t>(10 + index))
                                  : Json(static_cast<double>(index) + 0.25);
}

// The parameter is the brand. The plain TEST cases below share only the suite name: they use no
// fixture, and the parameterized ones are registered under the Brands prefix.
class ClutchSaveReading : public testing::TestWithParam<const char*> {};

// Each input is read on its own: an unreadable one, wherever it stands in the reading order,
// keeps only its own held value, and every other input is taken.
TEST_P(ClutchSaveReading, AnUnreadableInputKeepsOnlyItsOwnValue) {
    const std::string brand = GetParam();
    // housing_space is held as the integer 40 in the next column, so when its input is the
    // unreadable one, the check also proves that 40 is not turned into 40.0.
    const ClutchValues loaded = load_clutch_values({{"housing_space", 40}}, Json::object());
    const auto order = reading_order(brand);
    // The last round, with bad equal to the size, matches no input, so there every input is
    // readable.
    for (std::size_t bad = 0; bad <= order.size(); ++bad) {
        ClutchInputs inputs(loaded);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto& [side, key] = order[i];
            // A count becomes unreadable through a decimal point, the other inputs through an
            // empty text.
            inputs.set(side, key,
                       i == bad ? (key == NUM_SPRINGS_KEY ? "6.0" : "") : new_text(i, key));
        }
        // Each round starts again from the loaded values, so nothing taken in one round can hide a
        // value lost in the next. Presetting OEM shows for the other brands that
        // read_clutch_inputs stores the brand it is given.
        ClutchValues values = loaded;
        values.brand = "OEM";
        read_clutch_inputs(values, brand, inputs.reader());
        EXPECT_EQ(values.brand, brand);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto& [side, key] = order[i];
            // Delta rpm lies outside the columns, so looking its key up there would throw.
            const Json& now = key == DELTA_RPM_KEY ? values.delta_rpm : values.column(side).at(key);
            const Json& before =
                key == DELTA_RPM_KEY ? loaded.delta_rpm : loaded.column(side).at(key);
            const Json expected = i == bad ? before : new_value(i, key);
            EXPECT_EQ(now.dump(), expected.dump()) << "unreadable " << bad << ", input " << i;
        }
        // The plate lists are not read by the save.
        EXPECT_EQ(values.column(current).at("friction_plates"),
                  loaded.column(current).at("friction_plates"));
    }
}

// Two inputs are unreadable in one read here, each with its readable partner in the other column.
// The inputs not typed over still show their held values.
TEST(ClutchSaveReading, EveryUnreadableInputKeepsItsValueAndTheOthersAreTaken) {
    ClutchValues values = load_clutch_values(Json::object(), Json::object());
    ClutchInputs inputs(values);
    inputs.set(current, "measured_stack", "x")
        .set(next, "measured_stack", "37.5")
        .set(current, "oem_k", "")
        .set(next, "oem_k", "95")
        .set(next, DELTA_RPM_KEY, "1200");
    read_clutch_inputs(values, "OEM", inputs.reader());
    EXPECT_EQ(held(values, current, "measured_stack"), "38.0");
    EXPECT_EQ(held(values, next, "measured_stack"), "37.5");
    EXPECT_EQ(held(values, current, "oem_k"), "90.0");
    EXPECT_EQ(held(values, next, "oem_k"), "95.0");
    EXPECT_EQ(values.delta_rpm.dump(), "1200.0");
}

INSTANTIATE_TEST_SUITE_P(Brands, ClutchSaveReading, testing::Values("OEM", "STM", "SUTER"));

// Blanks around a count and a plus sign are accepted, so " +8 " is held as 8, while "6,0" leaves
// the count at 6.
TEST(ClutchSaveReading, CountTakesASignAndBlanksButNoPoint) {
    ClutchValues values = load_clutch_values(Json::object(), Json::object());
    ClutchInputs inputs(values);
    inputs.set(current, NUM_SPRINGS_KEY, " +8 ").set(next, NUM_SPRINGS_KEY, "6,0");
    read_clutch_inputs(values, "OEM", inputs.reader());
    EXPECT_EQ(held(values, current, NUM_SPRINGS_KEY), "8");
    EXPECT_EQ(held(values, next, NUM_SPRINGS_KEY), "6");
}

// A count beyond the 64-bit range is unreadable: it keeps the held count instead of being
// stored clamped to the range's end.
TEST(ClutchSaveReading, ACountBeyondTheRangeIsUnreadable) {
    // The first text lies above the 64-bit range, the second is one below its lowest value,
    // -9223372036854775808.
    for (const char* typed : {"99999999999999999999", "-9223372036854775809"}) {
        ClutchValues values = load_clutch_values(Json::object(), Json::object());
        ClutchInputs inputs(values);
        inputs.set(next, NUM_SPRINGS_KEY, typed);
        read_clutch_inputs(values, "OEM", inputs.reader());
        EXPECT_EQ(held(values, next, NUM_SPRINGS_KEY), "6") << typed;
    }
    // The highest 64-bit value is still read and the next one up gives no value. A negative count
    // such as -4 is readable too: the reader checks the form and the range, not the sense of the
    // number.
    EXPECT_EQ(read_spring_count("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(read_spring_count("9223372036854775808"), std::nullopt);
    EXPECT_EQ(read_spring_count(" -4 "), -4);
}

// A typed number replaces the held kind as well as the value: the next column loads the integer
// 38, and typing 38 with blanks around it makes it 38.0.
TEST(ClutchSaveReading, NumbersReadFromInputsAreFloatingPoint) {
    ClutchValues values = load_clutch_values({{"measured_stack", 38}}, Json::object());
    ClutchInputs inputs(values);
    inputs.set(next, "measured_stack", " 38 ").set(current, "measured_stack", "37,8");
    read_clutch_inputs(values, "OEM", inputs.reader());
    EXPECT_EQ(held(values, next, "measured_stack"), "38.0");
    EXPECT_EQ(held(values, current, "measured_stack"), "37.8");
}

TEST(ClutchWrite, WritesTheHeldBrandsKeysAndKeepsEveryOtherKey) {
    // ordered_json keeps insertion order, so the dump below also fixes where keys go: existing
    // keys are updated in place and missing ones are appended.
    Json next_map = {{"notes", "keep"},
                     {"oem_k", 95},
                     {"stm_k_primary", 150},
                     {"measured_stack", 37.0},
                     {"brand", "OEM"}};
    Json current_map = {{"delta_rpm_current", 1200.0}, {"oem_num_springs", 5}};
    ClutchValues values = load_clutch_values(next_map, current_map);
    // The brand changes after loading, as it would by a choice in the panel. Both brands' values
    // are already in the columns, so no second load is needed.
    values.brand = "STM";
    write_clutch_values(values, next_map, current_map);

    // stm_k_prim_init takes 150 from the older key, which itself stays, and the final is 150 x 1.8
    // = 270.0. oem_k keeps 95 because the STM brand writes no OEM key. Delta rpm is the default
    // 1000.0, since the next map held none and the 1200.0 of the current map is not loaded.
    EXPECT_EQ(next_map.dump(),
              R"({"notes":"keep","oem_k":95,"stm_k_primary":150,"measured_stack":37.0,)"
              R"("brand":"STM","friction_plates":[3.0,3.0,3.0,3.0,3.0,3.0,3.0,3.0],)"
              R"("steel_plates":[2.0,2.0,2.0,2.0,2.0,2.0,2.0],"housing_space":40.0,)"
              R"("stm_k_prim_init":150,"stm_k_prim_final":270.0,"stm_k_prim_xmax":4.0,)"
              R"("stm_k_sec_init":60.0,"stm_k_sec_final":108.0,"stm_k_sec_xmax":2.0,)"
              R"("stm_free_length_primary":5.0,"stm_assembly_space_primary":3.5,)"
              R"("stm_free_length_secondary":3.0,"stm_assembly_space_secondary":1.5,)"
              R"("delta_rpm_current":1000.0})");
    // The current map gets no delta rpm of its own: its stored one stays as it was.
    EXPECT_EQ(current_map.at("delta_rpm_current").dump(), "1200.0");
    EXPECT_EQ(current_map.at("oem_num_springs").dump(), "5");
    EXPECT_EQ(current_map.at("brand"), "STM");
    // The column does hold a default oem_k, but a key of another brand is not added to the map.
    EXPECT_FALSE(current_map.contains("oem_k"));
    EXPECT_TRUE(current_map.contains("stm_assembly_space_secondary"));
}

// The stored stm_k_prim_init is loaded and a final rate is derived from it, but with brand OEM
// neither is written: the stored 175.0 stays in the next map and no stm key appears in either map.
TEST(ClutchWrite, OemWritesTheFiveOemKeysOnly) {
    Json next_map = {{"stm_k_prim_init", 175.0}};
    Json current_map = Json::object();
    const ClutchValues values = load_clutch_values(next_map, current_map);
    write_clutch_values(values, next_map, current_map);
    for (const Json* map : {&next_map, &current_map}) {
        EXPECT_EQ(map->at("brand"), "OEM");
        for (const std::string_view key : OEM_SPRING_KEYS) {
            EXPECT_TRUE(map->contains(std::string(key))) << key;
        }
        EXPECT_FALSE(map->contains("stm_k_prim_final"));
    }
    EXPECT_EQ(next_map.at("stm_k_prim_init").dump(), "175.0");
    EXPECT_FALSE(current_map.contains("stm_k_prim_init"));
    EXPECT_EQ(next_map.at("oem_num_springs").dump(), "6");
}

TEST(ClutchWrite, NullMapBecomesAnObject) {
    // A default-constructed Json is null, not an object, so both loading and writing have to cope
    // with it. The values are complete before the write starts changing the maps.
    Json next_map;
    Json current_map;
    write_clutch_values(load_clutch_values(next_map, current_map), next_map, current_map);
    EXPECT_TRUE(next_map.is_object());
    EXPECT_EQ(next_map.at("measured_stack").dump(), "38.0");
    EXPECT_EQ(current_map.at("brand"), "OEM");
}

// No value in expected means the text is unreadable, which differs from an empty list, the valid
// result for a text without plates.
struct PlateCase {
    const char* label;
    const char* text;
    std::optional<std::vector<double>> expected;
};

class ClutchPlateList : public testing::TestWithParam<PlateCase> {};

TEST_P(ClutchPlateList, CutsAtCommasAndReadsPointDecimals) {
    EXPECT_EQ(read_plate_list(GetParam().text), GetParam().expected);
}

using Plates = std::vector<double>;

// The comma only separates here, so "3,0" gives the plates 3.0 and 0.0, although the number inputs
// read "37,8" as 37.8. Empty pieces are dropped, but a single unreadable piece rejects the whole
// text rather than leaving a shorter list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClutchPlateList,
    testing::Values(PlateCase{"two_plates", "3.0, 3.0", Plates{3.0, 3.0}},
                    PlateCase{"comma_separates_only", "3,0", Plates{3.0, 0.0}},
                    PlateCase{"empty_text", "", Plates{}}, PlateCase{"blanks_only", "  ", Plates{}},
                    PlateCase{"empty_pieces_dropped", " , 2.5 ,, ", Plates{2.5}},
                    PlateCase{"whole_and_signed", "3, +2.75, -1", Plates{3.0, 2.75, -1.0}},
                    PlateCase{"letter_after_a_plate", "3.0, 3.0x", std::nullopt},
                    PlateCase{"letter_alone", "a", std::nullopt},
                    PlateCase{"semicolon", "3.0; 2.0", std::nullopt},
                    PlateCase{"blank_inside_a_plate", "3 .0", std::nullopt}),
    CaseLabel{});

struct HeldTextCase {
    const char* label;
    Json value;
    const char* expected;
};

class ClutchHeldText : public testing::TestWithParam<HeldTextCase> {};

TEST_P(ClutchHeldText, ShowsValuesAsThePanelDoes) {
    EXPECT_EQ(held_value_text(GetParam().value), GetParam().expected);
}

// A float keeps its .0 and an integer gets none, so the text shows the held kind. 0.1 + 0.2 needs
// all its 17 digits to read back as the same double. Lists are joined by a comma and a blank
// without brackets, a form read_plate_list accepts, and an empty list gives an empty text, which
// reads back as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClutchHeldText,
    testing::Values(HeldTextCase{"whole_float", 38.0, "38.0"}, HeldTextCase{"whole_number", 6, "6"},
                    HeldTextCase{"fraction", 3.5, "3.5"},
                    HeldTextCase{"shortest_exact", 0.1 + 0.2, "0.30000000000000004"},
                    HeldTextCase{"small", 1e-05, "1e-05"}, HeldTextCase{"large", 1e16, "1e+16"},
                    HeldTextCase{"negative_zero", -0.0, "-0.0"},
                    HeldTextCase{"plate_list", Json{3.0, 2.5}, "3.0, 2.5"},
                    HeldTextCase{"whole_plate_list", Json{3, 3}, "3, 3"},
                    HeldTextCase{"empty_list", Json::array(), ""}),
    CaseLabel{});

}  // namespace
}  // namespace ombrivo::test
