/*
 * Checks the compound advice from its parts up to the whole: a compound's temperature range and
 * family, the reading of a track condition, the score and the choice of the lowest one, the
 * pressure and warmer figures, and finally advise_compounds, which joins them for both axles.
 * Conditions are read against labels(), one set of label texts that the tests share; a text that
 * matches no label falls back on Italian words. Compound names appear with and without the make,
 * because a bare code and a full name can read differently.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/compound_advice.h"
#include "support/case_label.h"
#include "text/text_case.h"
#include "translations/translation_table.h"

namespace ombrivo {
namespace {

using test::CaseLabel;

// The condition labels' texts from the translation table, handed over as the tyres tab does.
const TrackConditionTexts& labels() {
    // A function-local static, built on the first call and then shared. A key missing from the
    // table gives an empty span instead of a null dereference.
    static const TrackConditionTexts texts = track_condition_texts([](std::string_view key) {
        const TranslationRow* row = translation_table().find(key);
        return row == nullptr ? std::span<const std::string_view>()
                              : std::span<const std::string_view>(row->texts);
    });
    return texts;
}

struct BestCase {
    const char* label;
    std::vector<std::string> compounds;
    double temp;  // °C
    const char* condition;
    std::int64_t laps;
    std::string expected;
};

class BestCompound : public testing::TestWithParam<BestCase> {};

TEST_P(BestCompound, TakesTheLowestScoreFirstOfEqualOnes) {
    const BestCase& c = GetParam();
    EXPECT_EQ(get_best_compound(c.compounds, c.temp, c.condition, c.laps, labels()), c.expected);
}

const std::vector<std::string> PIRELLI_SLICKS{"Pirelli SCX", "Pirelli SC0", "Pirelli SC1",
                                              "Pirelli SC2"};

// Names with a make go by keywords and bare codes by the table, so SC1 and SC2 are tried in both
// forms. With 8 laps SC0 scores -30 against SCX's -22.5; with 30 laps SCX stands at 22.5 and SC2
// at 17.5, and SC1 comes out lowest. Wet admits rain compounds alone, dry leaves them out, and
// with nothing left the answer is an empty string. "very wet" is neither a label nor Italian, so
// it counts as dry.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestCompound,
    testing::Values(
        BestCase{"KeywordRanges",
                 {"Pirelli SC1", "Pirelli SC2"},
                 30,
                 "Asciutto veloce",
                 15,
                 "Pirelli SC1"},
        BestCase{"TableRanges", {"SC1", "SC2"}, 30, "", 15, "SC1"},
        BestCase{"FewLapsFavourSoft", PIRELLI_SLICKS, 35, "Asciutto veloce", 8, "Pirelli SC0"},
        BestCase{"ManyLapsFavourHarder", PIRELLI_SLICKS, 35, "Asciutto veloce", 30, "Pirelli SC1"},
        BestCase{"TieKeepsTheFirst",
                 {"Dunlop MS1", "Dunlop MS2", "Dunlop MS3"},
                 30,
                 "",
                 12,
                 "Dunlop MS1"},
        BestCase{"BareCodesTie", {"MS1", "MS2", "MS3"}, 30, "", 12, "MS2"},
        BestCase{"WetTakesOnlyRain",
                 {"Pirelli SC1", "Pirelli SC2", "Pirelli SCR1"},
                 18,
                 "Bagnato leggero",
                 12,
                 "Pirelli SCR1"},
        BestCase{"DampIsWet", {"SC1", "W2"}, 18, "Umido a chiazze", 12, "W2"},
        BestCase{"EnglishHeavyWetIsWet",
                 {"Pirelli SC1", "Pirelli SCR1"},
                 18,
                 "Heavy wet",
                 12,
                 "Pirelli SCR1"},
        BestCase{"GermanWizardLabelIsWet", {"SC1", "W2"}, 18, "Nass (Stark)", 12, "W2"},
        BestCase{"EnglishDryIsDry", {"W2", "SC1"}, 18, "Fast dry", 12, "SC1"},
        BestCase{"TypedEnglishIsNoLabel", {"SC1", "W2"}, 18, "very wet", 12, "SC1"},
        BestCase{"DryWithOnlyRainGivesNone", {"SCR1", "Rain"}, 20, "Asciutto lento", 12, ""},
        BestCase{"DashAndEmptySkipped", {"-", "", "M"}, 30, "", 12, "M"},
        BestCase{"NothingAllowed", {"-"}, 30, "", 12, ""},
        BestCase{"OutsideTheRangeCosts20", {"H", "S"}, 30, "", 12, "S"}),
    CaseLabel{});

TEST(CompoundScore, FollowsTheWorkedExamples) {
    EXPECT_DOUBLE_EQ(*compound_score("Pirelli SC2", 30, false, 15), 2.5);
    // Laps move the score in opposite directions: from 8 to 30 laps at 35 degrees SCX goes from
    // -22.5 up to 22.5, while SC2 falls from 47.5 to 17.5.
    EXPECT_DOUBLE_EQ(*compound_score("Pirelli SCX", 35, false, 8), -22.5);
    EXPECT_DOUBLE_EQ(*compound_score("Pirelli SC0", 35, false, 8), -30);
    EXPECT_DOUBLE_EQ(*compound_score("Pirelli SC2", 35, false, 8), 47.5);
    EXPECT_DOUBLE_EQ(*compound_score("Pirelli SCX", 35, false, 30), 22.5);
    EXPECT_DOUBLE_EQ(*compound_score("Pirelli SC2", 35, false, 30), 17.5);
    // The base is the distance from the middle of the range: SCR1 has 5-25, so 18 is 3 away from
    // 15.
    EXPECT_DOUBLE_EQ(*compound_score("Pirelli SCR1", 18, true, 12), 3);
    // A limit counts as inside the range.
    EXPECT_DOUBLE_EQ(*compound_score("SC1", 40, false, 12), 12.5);
    // Negative planned laps fall in the band of fewer than 10.
    EXPECT_DOUBLE_EQ(*compound_score("S", 27.5, false, -3), -30);
    // A compound both soft and hard gets both changes from 23 laps on.
    EXPECT_DOUBLE_EQ(*compound_score("Soft Hard", 27.5, false, 40), 12.5);
    // Under 10 laps such a compound gets the soft change only.
    EXPECT_DOUBLE_EQ(*compound_score("Soft Hard", 27.5, false, 8), -22.5);
    // A compound of the wrong kind for the weather has no score at all, rather than a high one, so
    // no temperature fit can bring it back into the choice.
    EXPECT_FALSE(compound_score("SC1", 30, true, 12));
    EXPECT_FALSE(compound_score("W1", 30, false, 12));
}

struct RangeCase {
    const char* label;
    const char* compound;
    const char* range;
};

class CompoundRange : public testing::TestWithParam<RangeCase> {};

TEST_P(CompoundRange, ComesFromTheTableElseFromKeywords) {
    EXPECT_EQ(compound_range(GetParam().compound), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompoundRange,
    testing::Values(RangeCase{"TableCode", "SC1", "15-40 \u00B0C"},
                    RangeCase{"TableCodeAnyCase", "rain", "10-25 \u00B0C"},
                    RangeCase{"TableCodeWithBlankIsNoCode", "SC1 ", "20-40 \u00B0C"},
                    RangeCase{"RainWords", "Pirelli SCR1", "5-25 \u00B0C"},
                    RangeCase{"Qualifying", "Qualifica", "30-55 \u00B0C"},
                    RangeCase{"Soft", "PMT SS", "25-45 \u00B0C"},
                    RangeCase{"Medium", "Media", "20-40 \u00B0C"},
                    RangeCase{"Hard", "Pirelli SC2", "15-30 \u00B0C"},
                    RangeCase{"Endurance", "Pirelli SC3", "10-25 \u00B0C"},
                    RangeCase{"EnduranceHoldsDura", "Endurance", "15-30 \u00B0C"},
                    RangeCase{"WordS", "PMT S", "25-45 \u00B0C"},
                    RangeCase{"WordM", "Dunlop m", "20-40 \u00B0C"},
                    RangeCase{"WordH", "X\tH", "15-30 \u00B0C"},
                    RangeCase{"WordE", "Acme E", "10-25 \u00B0C"},
                    RangeCase{"LetterInsideAWordIsNoWord", "Dunlop MS1", "15-40 \u00B0C"},
                    RangeCase{"Fallback", "Acme 42", "15-40 \u00B0C"}),
    CaseLabel{});

TEST(CompoundFamilies, TellRainSoftAndHard) {
    for (const char* rain : {"R", "rain", "SCR2", "w1", "Pirelli Wet", "Bagnato", "Pirelli SCR1"}) {
        EXPECT_TRUE(is_rain(rain)) << rain;
    }
    // R alone is a rain code, but as a word after a make it is not, so "PMT R" is no rain
    // compound.
    for (const char* dry : {"", "SC1", "PMT R", "Pirelli"}) {
        EXPECT_FALSE(is_rain(dry)) << dry;
    }
    EXPECT_TRUE(is_soft_compound("SS"));
    EXPECT_TRUE(is_soft_compound("s"));
    EXPECT_TRUE(is_soft_compound("Pirelli SCX"));
    EXPECT_TRUE(is_soft_compound("Qualifica"));
    // Range and family follow separate rules: "PMT SS" and "PMT S" have the soft range of 25-45,
    // yet do not belong to the soft family.
    EXPECT_FALSE(is_soft_compound("PMT SS"));
    EXPECT_FALSE(is_soft_compound("PMT S"));
    EXPECT_TRUE(is_hard_compound("e"));
    EXPECT_TRUE(is_hard_compound("Pirelli SC3"));
    EXPECT_FALSE(is_hard_compound("PMT H"));
}

struct ConditionCase {
    const char* label;
    const char* condition;
    bool wet;
    int severity;
};

class TrackCondition : public testing::TestWithParam<ConditionCase> {};

TEST_P(TrackCondition, ReadsLabelsOfEveryLanguageAndItalianWordsElsewhere) {
    const ConditionCase& c = GetParam();
    // The two single-value functions must agree with the halves of read_track_condition.
    const TrackReading reading = read_track_condition(c.condition, labels());
    EXPECT_EQ(reading.wet, c.wet);
    EXPECT_EQ(reading.severity, c.severity);
    EXPECT_EQ(is_wet_condition(c.condition, labels()), c.wet);
    EXPECT_EQ(rain_severity(c.condition, labels()), c.severity);
}

// A label must match as a whole, ignoring case; "Heavy wet!" misses by one character. Without a
// label, wetness and severity are read from Italian words independently: "pista bagnata, leggero"
// lacks "bagnato" and so is not wet, yet "leggero" gives 2. Severity 1 is also the result when no
// word matches, so it appears on dry and empty texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackCondition,
    testing::Values(ConditionCase{"ItalianHeavy", "Bagnato pesante", true, 4},
                    ConditionCase{"ItalianAnyCase", "UMIDO", true, 1},
                    ConditionCase{"ItalianPatchy", "Umido a chiazze", true, 0},
                    ConditionCase{"ItalianDry", "Asciutto veloce", false, 1},
                    ConditionCase{"EnglishSheetHeavy", "Heavy wet", true, 4},
                    ConditionCase{"EnglishSheetDamp", "Damp", true, 1},
                    ConditionCase{"EnglishWizardPatchy", "Damp (Patchy)", true, 0},
                    ConditionCase{"EnglishDry", "Slow dry", false, 1},
                    ConditionCase{"FrenchHeavy", "Mouill\u00e9 lourd", true, 4},
                    ConditionCase{"FrenchWizardMedium", "Mouill\u00e9 (Moyen)", true, 3},
                    ConditionCase{"GermanWizardHeavy", "Nass (Stark)", true, 4},
                    ConditionCase{"GermanLightInCapitals", "LEICHT NASS", true, 2},
                    ConditionCase{"SpanishMedium", "Mojado medio", true, 3},
                    ConditionCase{"SpanishDry", "Seco r\u00e1pido", false, 1},
                    ConditionCase{"TypedItalian", "pista bagnata, leggero", false, 2},
                    ConditionCase{"TypedOther", "heavy rain", false, 1},
                    ConditionCase{"LabelWithTextAroundIsNoLabel", "Heavy wet!", false, 1},
                    ConditionCase{"Empty", "", false, 1}),
    CaseLabel{});

// Every label of every language reads as its own key says, so no label of one key is also
// the label of a key that reads otherwise.
TEST(TrackCondition, EveryLabelReadsAsItsKey) {
    const TranslationTable& table = translation_table();
    for (const TrackConditionLabel& label : TRACK_CONDITION_LABELS) {
        const TranslationRow* row = table.find(label.key);
        // Ends the test before a missing row is dereferenced below.
        ASSERT_NE(row, nullptr) << label.key;
        for (std::size_t lang = 0; lang < LANGUAGE_COUNT; ++lang) {
            const TrackReading reading = read_track_condition(row->texts[lang], labels());
            EXPECT_EQ(reading.wet, label.reading.wet) << label.key << " " << LANGUAGE_CODES[lang];
            EXPECT_EQ(reading.severity, label.reading.severity)
                << label.key << " " << LANGUAGE_CODES[lang];
        }
        // The Italian label says the same by its words, so Italian results do not change.
        const std::string italian(row->texts[0]);
        // Looks for the words in the label itself, without labels(), so the Italian fallback is
        // checked apart from the label matching.
        const std::string lower = match_lower(italian);
        EXPECT_EQ(
            lower.find("bagnato") != std::string::npos || lower.find("umido") != std::string::npos,
            label.reading.wet)
            << label.key;
    }
}

struct SlickCase {
    const char* label;
    const char* brand;
    const char* size;
    const char* compound;
    bool is_front;
    double temp;  // °C
    std::int64_t laps;
    const char* rider;
    std::optional<PressureAdvice> expected;
};

class SlickPressure : public testing::TestWithParam<SlickCase> {};

TEST_P(SlickPressure, GivesPressureAndWarmer) {
    const SlickCase& c = GetParam();
    EXPECT_EQ(get_slick_pressure_and_temp(c.brand, c.size, c.compound, c.is_front, c.temp, c.laps,
                                          c.rider),
              c.expected);
}

// Serves both the slick cases and the AdviseCompounds request, so a change here moves expected
// values in both.
constexpr const char* NHS_FRONT = "Pirelli Diablo Superbike NHS 120/70";
constexpr const char* NHS_REAR = "Pirelli Diablo Superbike NHS 200/65";

// Results are compared as text, which also fixes their rounding. In the first two rows the rider
// category alone takes the pressure from 2.41 to 2.29. The warmer of 110 needs the bare compound
// code, with blanks around it ignored: "SCX" gets it, while "Pirelli SCX" gets 98 under the same
// conditions. The make decides whether there is a result: Michelin gives nullopt even with a
// Pirelli tyre as the size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlickPressure,
    testing::Values(SlickCase{"PirelliFrontAmateur", "Pirelli", NHS_FRONT, "Pirelli SC1", true, 30,
                              10, "Amateur", PressureAdvice{"2.41", "89"}},
                    SlickCase{"PirelliFrontPro", "Pirelli", NHS_FRONT, "Pirelli SC1", true, 30, 10,
                              "PRO", PressureAdvice{"2.29", "89"}},
                    SlickCase{"HotCompoundAndWideSection", "Pirelli", NHS_REAR, "SCX", false, 38,
                              15, "Amateur", PressureAdvice{"1.62", "110"}},
                    SlickCase{"HotCompoundTrimmed", "Pirelli", NHS_REAR, " scx ", false, 38, 15,
                              "Amateur", PressureAdvice{"1.62", "110"}},
                    SlickCase{"MakeNameMakesItNoHotCompound", "Pirelli", NHS_REAR, "Pirelli SCX",
                              false, 38, 15, "Amateur", PressureAdvice{"1.62", "98"}},
                    SlickCase{"PmtHalfDegreeToEven", "PMT", "PMT Slick 100/90", "PMT SS", true, 15,
                              12, "", PressureAdvice{"1.54", "76"}},
                    SlickCase{"DunlopRearWarmerLimited", "Dunlop", "Dunlop KR108 Slick 200/70",
                              "MS2", false, 45, 25, "", PressureAdvice{"1.28", "100"}},
                    SlickCase{"PirelliOtherRimWarmerLimited", "Pirelli", "120/80-12", "SC1", true,
                              50, 40, "", PressureAdvice{"1.40", "95"}},
                    SlickCase{"FewLapsFloorTheFactor", "Dunlop", "", "MS1", true, 55, 5, "",
                              PressureAdvice{"2.30", "84"}},
                    SlickCase{"UnknownMake", "Michelin", NHS_FRONT, "SC1", true, 30, 10, "",
                              std::nullopt}),
    CaseLabel{});

struct RainCase {
    const char* label;
    const char* brand;
    const char* size;
    bool is_front;
    const char* condition;
    PressureAdvice expected;
};

class RainPressure : public testing::TestWithParam<RainCase> {};

TEST_P(RainPressure, FollowsMakeAndSeverity) {
    const RainCase& c = GetParam();
    EXPECT_EQ(get_rain_pressures(c.brand, c.size, c.is_front, c.condition, labels()), c.expected);
}

// Unlike slicks, rain tyres have figures for other makes: Michelin gets 2.00 at severity 1 and
// 2.30 when heavy. A KR size brings the Dunlop warmer of 40 even under another make. "Heavy wet"
// is a label and reads as heavy; "Heavy rain" is not and stays at severity 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RainPressure,
    testing::Values(
        RainCase{"PirelliDiabloRainFront",
                 "Pirelli",
                 "Pirelli Diablo Rain NHS 120/70",
                 true,
                 "Bagnato leggero",
                 {"2.20", "50"}},
        RainCase{
            "PirelliRear17", "Pirelli", "190/55 R17", false, "Bagnato pesante", {"2.10", "50"}},
        RainCase{
            "PirelliOtherRim", "Pirelli", "120/80-12", true, "Bagnato intermedio", {"1.80", "50"}},
        RainCase{"PmtPatchy", "PMT", "", false, "Umido a chiazze", {"1.50", "50"}},
        RainCase{"DunlopFrontLight", "Dunlop", "", true, "Umido", {"2.12", "40"}},
        RainCase{"KrSizeRearMedium", "Acme", "KR389", false, "Bagnato intermedio", {"2.12", "40"}},
        RainCase{"OtherMakeHeavy", "Michelin", "", true, "Bagnato pesante", {"2.30", "50"}},
        RainCase{"EnglishLabelIsHeavy", "Michelin", "", true, "Heavy wet", {"2.30", "50"}},
        RainCase{"SpanishLabelIsLight", "Dunlop", "", false, "Mojado ligero", {"2.05", "40"}},
        RainCase{
            "TypedOtherLanguageIsSeverityOne", "Michelin", "", true, "Heavy rain", {"2.00", "50"}}),
    CaseLabel{});

TEST(RainSeverity, ReadsItalianWords) {
    EXPECT_EQ(rain_severity("Bagnato pesante", labels()), 4);
    EXPECT_EQ(rain_severity("BAGNATO INTERMEDIO", labels()), 3);
    EXPECT_EQ(rain_severity("Bagnato leggero", labels()), 2);
    // The patchy word wins over the damp one: with "chiazze" the result is 0, while "Umido" alone
    // gives 1, the same as an empty text.
    EXPECT_EQ(rain_severity("Umido a chiazze", labels()), 0);
    EXPECT_EQ(rain_severity("Umido", labels()), 1);
    EXPECT_EQ(rain_severity("", labels()), 1);
}

class AdviseCompounds : public testing::Test {
  protected:
    // Filled by position, so the order must follow AdviceRequest; front and rear values have the
    // same types, and swapping them would still compile. gtest builds a new fixture for each test,
    // so a test may change request without affecting the others. The rear list holds a slick and a
    // rain compound, so a change of condition switches its proposal.
    AdviceRequest request{{"Pirelli SC1", "Pirelli SC2"},
                          {"SCX", "Pirelli SCR1"},
                          30.0,
                          "Asciutto veloce",
                          10,
                          "Pirelli",
                          NHS_FRONT,
                          "Pirelli",
                          NHS_REAR,
                          "Amateur"};
};

TEST_F(AdviseCompounds, GivesBothAxlesWithTheRiderNoteOnAPirelliFront) {
    const CompoundAdvice advice = advise_compounds(request, labels());
    EXPECT_EQ(advice.status, AdviceStatus::advised);
    EXPECT_EQ(advice.front.compound, "Pirelli SC1");
    EXPECT_FALSE(advice.front.rain);
    // The same inputs as the PirelliFrontAmateur case, hence the same figures.
    EXPECT_EQ(advice.front.values, (PressureAdvice{"2.41", "89"}));
    EXPECT_TRUE(advice.front.rider_note);
    EXPECT_EQ(advice.rear.compound, "SCX");
    // The note belongs to the front axle; the rear make is Pirelli too and gets none.
    EXPECT_FALSE(advice.rear.rider_note);
    EXPECT_EQ(advice.rider_range, "2.35\u20132.45");

    // The category lowers just the bottom of the range, from 2.35 to 2.10; the top stays at 2.45.
    request.rider_category = "pro";
    EXPECT_EQ(advise_compounds(request, labels()).rider_range, "2.10\u20132.45");
}

TEST_F(AdviseCompounds, RainCompoundGetsRainValues) {
    request.condition = "Bagnato leggero";
    request.track_temp = 18.0;
    request.front_compounds = {"Pirelli SC1"};
    const CompoundAdvice advice = advise_compounds(request, labels());
    // One axle with a proposal is enough for advised. The front, left with a dry compound in the
    // wet, shows it by an empty name and no values.
    EXPECT_EQ(advice.status, AdviceStatus::advised);
    EXPECT_EQ(advice.front.compound, "");
    EXPECT_FALSE(advice.front.values);
    EXPECT_EQ(advice.rear.compound, "Pirelli SCR1");
    EXPECT_TRUE(advice.rear.rain);
    // The light-wet figure; a heavy condition gives 2.10 for the same tyre in the last test.
    EXPECT_EQ(advice.rear.values, (PressureAdvice{"1.90", "50"}));
}

TEST_F(AdviseCompounds, UnknownMakeGetsACompoundWithoutValues) {
    request.front_brand = "Michelin";
    const CompoundAdvice advice = advise_compounds(request, labels());
    // The compound is chosen without regard to the tyre's make, while the pressure depends on it,
    // so a name without values is a normal result that callers must handle.
    EXPECT_EQ(advice.front.compound, "Pirelli SC1");
    EXPECT_FALSE(advice.front.values);
    EXPECT_FALSE(advice.front.rider_note);
}

TEST_F(AdviseCompounds, TellsNothingAllowedFromNothingSuitable) {
    // A dash or an empty entry is no compound, so neither axle has anything to score.
    request.front_compounds = {"-"};
    request.rear_compounds = {"", "-"};
    EXPECT_EQ(advise_compounds(request, labels()).status, AdviceStatus::no_compounds);

    // SCR1 is a real compound, but a rain one under a dry condition: there was something to judge
    // and nothing fitted.
    request.front_compounds = {"SCR1"};
    request.rear_compounds = {"-"};
    EXPECT_EQ(advise_compounds(request, labels()).status, AdviceStatus::none_found);
}

TEST_F(AdviseCompounds, AWetLabelOfAnotherLanguageProposesRain) {
    request.condition = "Heavy wet";
    request.track_temp = 18.0;
    const CompoundAdvice advice = advise_compounds(request, labels());
    // The label reads as wet with severity 4, so the front, which holds dry compounds only, stays
    // empty and the rear takes its rain compound at the heavy figure.
    EXPECT_EQ(advice.front.compound, "");
    EXPECT_EQ(advice.rear.compound, "Pirelli SCR1");
    EXPECT_TRUE(advice.rear.rain);
    EXPECT_EQ(advice.rear.values, (PressureAdvice{"2.10", "50"}));
}

}  // namespace
}  // namespace ombrivo
