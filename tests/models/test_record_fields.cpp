// The rules every record shares, run over all thirteen: key order, defaults, missing and unknown
// keys, round trips, the kind tests of texts, parts, lists and maps, and the flag truth rule.
// Each record's kinds are taken from its default JSON form: a string is a text, a bool a flag, an
// array a list, an empty object a map, any other object a part.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "record_test_support.h"
#include "support/case_label.h"
#include "support/fixed_clock.h"

namespace ombrivo::test {
namespace {

using RecordTypes = ::testing::Types<Rider, Bike, Track, ArchiveConfig, ForkSettings, ShockSettings,
                                     SuspensionSettings, TyreDetails, TyresSettings, EngineSettings,
                                     GeometrySettings, MaintenanceSettings, SessionSetup>;

// The last value takes whatever the other kinds leave over, such as a numeric default. No
// wrong-kind test below covers it.
enum class Kind { text, flag, list, map, part, whole };

Kind kind_of(const Json& default_value) {
    switch (default_value.type()) {
        case Json::value_t::string:
            return Kind::text;
        case Json::value_t::boolean:
            return Kind::flag;
        case Json::value_t::array:
            return Kind::list;
        case Json::value_t::object:
            // Emptiness is the only sign of a map. A map field given a non-empty default would be
            // taken for a part and tested by the wrong rules, since a part refuses null and a map
            // accepts it.
            return default_value.empty() ? Kind::map : Kind::part;
        default:
            return Kind::whole;
    }
}

// A JSON form whose every text, flag, list and map differs from its default, parts filled alike;
// whole numbers keep their value. Lists hold elements of mixed kinds, which are stored untested.
Json filled(const Json& defaults) {
    // Keys are added in the order of the defaults, which the comparisons of dumped text rely on.
    Json out = Json::object();
    for (const auto& [key, value] : defaults.items()) {
        switch (kind_of(value)) {
            case Kind::text:
                // The blanks at both ends and the non-ASCII letter show up any trimming or
                // re-encoding: the key notes gets " notes è ".
                out[key] = " " + key + " \u00E8 ";
                break;
            case Kind::flag:
                out[key] = true;
                break;
            case Kind::list:
                out[key] = Json::parse(R"(["a", 2, {"height": "12", "k": "30"}, null])");
                break;
            case Kind::map:
                // The key z before a exposes sorting, and 38.0 beside 6 exposes a change of number
                // kind.
                out[key] = Json::parse(R"({"z": 38.0, "a": 6, "l": [1, 2.5], "brand": "X"})");
                break;
            case Kind::part:
                out[key] = filled(value);
                break;
            case Kind::whole:
                out[key] = value;
                break;
        }
    }
    return out;
}

// The top-level keys of the record's JSON form whose fields are of `kind`.
template <class T>
std::vector<std::string> keys_of_kind(Kind kind) {
    std::vector<std::string> keys;
    // The named variable keeps the JSON alive for the loop: items() only refers to the object, and
    // a temporary could be destroyed before the first pass.
    const Json defaults = built_record<T>().to_dict();
    for (const auto& [key, value] : defaults.items()) {
        if (kind_of(value) == kind) {
            keys.push_back(key);
        }
    }
    return keys;
}

// A new fixture, and with it a new fixed clock, is made for each test. Expected and actual records
// thus see the same minute, which records with a derived date need to compare equal.
template <class T>
class RecordRules : public ::testing::Test {
  protected:
    FixedClock clock{2026, 3, 7, 9, 5};
};

class RecordNames {
  public:
    template <class T>
    static std::string GetName(int) {
        // Cuts the namespace off the type name, leaving Rider for instance. Without a colon, rfind
        // gives npos, and adding 1 wraps to 0, which keeps the whole name.
        const std::string name = ::testing::internal::GetTypeName<T>();
        return name.substr(name.rfind(':') + 1);
    }
};

// Nine tests over thirteen records make 117 runs. A record with no field of the kind under test
// passes that test with an empty loop.
TYPED_TEST_SUITE(RecordRules, RecordTypes, RecordNames);

TYPED_TEST(RecordRules, ToDictWritesEveryFieldInFieldOrder) {
    EXPECT_EQ(keys_of(built_record<TypeParam>().to_dict()), RecordTraits<TypeParam>::keys);
}

// The second input also holds an unknown key with a null value, so unknown keys must be skipped
// without a kind test.
TYPED_TEST(RecordRules, EmptyOrUnknownKeysReadAsRecordBuiltWithNoValues) {
    const TypeParam expected = built_record<TypeParam>();
    EXPECT_EQ(TypeParam::from_dict(Json::object()), expected);
    EXPECT_EQ(TypeParam::from_dict(Json{{"no_such_field", nullptr}, {"spring", 5}}), expected);
}

// The dumped text catches changes in key order or number form, which the second check, comparing
// records, could miss.
TYPED_TEST(RecordRules, FilledFormSurvivesRoundTrip) {
    const Json form = filled(built_record<TypeParam>().to_dict());
    const TypeParam record = TypeParam::from_dict(form);
    EXPECT_EQ(record.to_dict().dump(), form.dump());
    EXPECT_EQ(TypeParam::from_dict(record.to_dict()), record);
}

TYPED_TEST(RecordRules, EachMemberReadAloneLeavesTheOthersAtTheirDefaults) {
    const Json defaults = built_record<TypeParam>().to_dict();
    const Json form = filled(defaults);
    for (const auto& [key, value] : form.items()) {
        SCOPED_TRACE(key);
        Json expected = defaults;
        // Assigning to an existing key keeps its position in ordered_json, so the expected text
        // differs from the defaults only in this one value.
        expected[key] = value;
        EXPECT_EQ(TypeParam::from_dict(Json{{key, value}}).to_dict().dump(), expected.dump());
    }
}

// The error names data because no field has been reached yet; the same name appears when a part is
// not an object.
TYPED_TEST(RecordRules, DataThatIsNoObjectFailsNamingData) {
    for (const Json& data : {Json(nullptr), Json::array(), Json("x"), Json(5), Json(true)}) {
        SCOPED_TRACE(data.dump());
        EXPECT_EQ(kind_error_field([&] { TypeParam::from_dict(data); }), "data");
    }
}

// Null is refused here, unlike for lists and maps, where it stands for the default. Numbers and
// flags are not converted to text either.
TYPED_TEST(RecordRules, TextMemberOfAnotherKindFailsNamingTheField) {
    const auto bad_values = {Json(nullptr), Json(5),       Json(2.5),
                             Json(false),   Json::array(), Json::object()};
    for (const std::string& key : keys_of_kind<TypeParam>(Kind::text)) {
        for (const Json& bad : bad_values) {
            SCOPED_TRACE(key + " = " + bad.dump());
            EXPECT_EQ(kind_error_field([&] { TypeParam::from_dict(Json{{key, bad}}); }), key);
        }
    }
}

// The error names data and not the key of the part, so the message alone does not tell which part
// was wrong. An empty object is accepted and gives the part its defaults.
TYPED_TEST(RecordRules, PartMemberMustBeAnObject) {
    const Json defaults = built_record<TypeParam>().to_dict();
    for (const std::string& key : keys_of_kind<TypeParam>(Kind::part)) {
        for (const Json& bad : {Json(nullptr), Json("x"), Json(5), Json(false), Json::array()}) {
            SCOPED_TRACE(key + " = " + bad.dump());
            EXPECT_EQ(kind_error_field([&] { TypeParam::from_dict(Json{{key, bad}}); }), "data");
        }
        EXPECT_EQ(TypeParam::from_dict(Json{{key, Json::object()}}).to_dict(), defaults);
    }
}

// Null gives the record's default list, which need not be empty: for gears it is the six empty
// gear maps. Any other kind fails under the field's own key, even a single text.
TYPED_TEST(RecordRules, ListMemberIsAnArrayOrNull) {
    const Json defaults = built_record<TypeParam>().to_dict();
    for (const std::string& key : keys_of_kind<TypeParam>(Kind::list)) {
        SCOPED_TRACE(key);
        EXPECT_EQ(TypeParam::from_dict(Json{{key, nullptr}}).to_dict().dump(), defaults.dump());
        for (const Json& bad : {Json("a"), Json(5), Json(true), Json::object()}) {
            SCOPED_TRACE(bad.dump());
            EXPECT_EQ(kind_error_field([&] { TypeParam::from_dict(Json{{key, bad}}); }), key);
        }
    }
}

// An empty array is not accepted in place of an empty map, although both hold nothing.
TYPED_TEST(RecordRules, MapMemberIsAnObjectOrNull) {
    const Json defaults = built_record<TypeParam>().to_dict();
    for (const std::string& key : keys_of_kind<TypeParam>(Kind::map)) {
        SCOPED_TRACE(key);
        EXPECT_EQ(TypeParam::from_dict(Json{{key, nullptr}}).to_dict().dump(), defaults.dump());
        for (const Json& bad : {Json::array(), Json("a"), Json(5), Json(true)}) {
            SCOPED_TRACE(bad.dump());
            EXPECT_EQ(kind_error_field([&] { TypeParam::from_dict(Json{{key, bad}}); }), key);
        }
    }
}

struct TruthCase {
    const char* label;
    Json value;
    bool expected;
};

class FlagTruth : public ::testing::TestWithParam<TruthCase> {};

// One row is read through flags of two different records, showing that the rule does not depend on
// the record.
TEST_P(FlagTruth, FlagTakesTheTruthValueOfWhatItHolds) {
    const TruthCase& row = GetParam();
    EXPECT_EQ(Bike::from_dict(Json{{"has_slipper_clutch", row.value}}).has_slipper_clutch,
              row.expected);
    EXPECT_EQ(MaintenanceSettings::from_dict(Json{{"is_race", row.value}}).is_race, row.expected);
}

// Numbers are false only when equal to zero, so -0.0 is false and NaN is true. Texts, lists and
// maps go by emptiness and not by content: "false", "0" and [0] all count as true.
INSTANTIATE_TEST_SUITE_P(
    RecordFields, FlagTruth,
    ::testing::Values(
        TruthCase{"null", Json(nullptr), false}, TruthCase{"false", Json(false), false},
        TruthCase{"zero", Json(0), false}, TruthCase{"zero_float", Json(0.0), false},
        TruthCase{"negative_zero", Json(-0.0), false}, TruthCase{"empty_text", Json(""), false},
        TruthCase{"empty_list", Json::array(), false},
        TruthCase{"empty_map", Json::object(), false}, TruthCase{"true", Json(true), true},
        TruthCase{"one", Json(1), true}, TruthCase{"minus_one", Json(-1), true},
        TruthCase{"fraction", Json(0.5), true},
        TruthCase{"nan", Json(std::numeric_limits<double>::quiet_NaN()), true},
        TruthCase{"text_false", Json("false"), true}, TruthCase{"text_zero", Json("0"), true},
        TruthCase{"list_of_zero", Json::array({0}), true},
        TruthCase{"map_of_zero", Json{{"a", 0}}, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ombrivo::test
