#pragma once

// The tyre compound, hot pressure and warmer advice.
//
// A compound is chosen per axle among the ones the bike allows, by how close the track
// temperature lies to the middle of the compound's working range, with a penalty outside the
// range and a bonus or penalty for soft and hard compounds by the planned laps. Its working
// range comes from the compound table when the text is a bare code ("SC1") and from keywords
// in the text otherwise ("Pirelli SC1"), so a make's name in front of the code changes the
// range. Slick compounds then get a hot pressure and a warmer temperature from the make's
// ranges, the track temperature and the planned laps (the warmer also from the tyre's section);
// rain compounds from the make and the rain's severity.
//
// A track condition is stored as the label picked, in the language of that moment, or as typed.
// A label of the sheet's or the wizard's condition list, in any of the five languages and in any
// letter case, says by its key whether the track is wet and how hard it rains; any other text is
// read by the Italian words of the labels: "bagnato" or "umido" make a track wet, and "pesante",
// "intermedio", "leggero" and "chiazze" grade the rain. The calculators know the labels by key
// only: the caller hands over their texts in every language (TrackConditionTexts).
//
// Compounds are read as listed, never trimmed, except that a hot compound is recognised after
// trimming. Arithmetic is in double precision in the order the rules give; a pressure is shown
// with two decimals and a warmer rounded to the nearest whole degree, halves to even.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivo {

// Tells whether a compound text names a rain compound ("" does not).
bool is_rain(std::string_view comp);
// Tells whether a compound text names a soft compound.
bool is_soft_compound(std::string_view comp);
// Tells whether a compound text names a hard compound (a text may be soft and hard).
bool is_hard_compound(std::string_view comp);
// Gives the working range text of a compound ("15-40 °C"): its table entry, else its keywords.
std::string compound_range(std::string_view comp);
// What a track condition says of the rain.
struct TrackReading {
    bool wet = false;  // wet or damp
    int severity = 1;  // 0 (patchy) to 4 (heavy); 1 where the text names no grade
};

// A track-condition label and what it says.
struct TrackConditionLabel {
    std::string_view key;  // translation key
    TrackReading reading;
};

// The condition labels of the sheet (track_cond_*) and of the wizard (track_*).
inline constexpr std::array<TrackConditionLabel, 14> TRACK_CONDITION_LABELS{{
    {"track_cond_dry_fast", {false, 1}},
    {"track_cond_dry_slow", {false, 1}},
    {"track_cond_damp_patchy", {true, 0}},
    {"track_cond_damp", {true, 1}},
    {"track_cond_wet_light", {true, 2}},
    {"track_cond_wet_medium", {true, 3}},
    {"track_cond_wet_heavy", {true, 4}},
    {"track_dry_fast", {false, 1}},
    {"track_dry_slow", {false, 1}},
    {"track_damp_patchy", {true, 0}},
    {"track_damp", {true, 1}},
    {"track_wet_light", {true, 2}},
    {"track_wet_med", {true, 3}},
    {"track_wet_heavy", {true, 4}},
}};

// The text of a condition label in one language and what the label says.
struct TrackConditionText {
    std::string text;
    TrackReading reading;
};

// The texts of the condition labels, in the order of TRACK_CONDITION_LABELS and, within a label,
// of its languages: the first that matches a condition decides.
using TrackConditionTexts = std::vector<TrackConditionText>;

// Gives the texts of the condition labels; texts_of gives the texts of a key in every language
// (none for a key it does not know). Empty texts are left out.
TrackConditionTexts track_condition_texts(
    const std::function<std::span<const std::string_view>(std::string_view key)>& texts_of);

// Reads a stored or shown track condition (see above) against the labels' texts.
TrackReading read_track_condition(std::string_view condition, const TrackConditionTexts& labels);
// Tells whether a condition text describes a wet or damp track.
bool is_wet_condition(std::string_view condition, const TrackConditionTexts& labels);

// Gives the score of a compound under the conditions (lower is better), or nothing when the
// compound is skipped: "" or "-", a slick on a wet track, a rain compound on a dry one, or a
// range that does not read.
std::optional<double> compound_score(std::string_view comp, double temp, bool wet,
                                     std::int64_t target_laps);

// Gives the compound of available_compounds with the lowest score (the first of equal ones) at
// track temperature temp (°C) under condition for target_laps planned laps, or "" when none
// qualifies.
std::string get_best_compound(const std::vector<std::string>& available_compounds, double temp,
                              std::string_view condition, std::int64_t target_laps,
                              const TrackConditionTexts& labels);

// A hot pressure and a warmer temperature, as shown.
struct PressureAdvice {
    std::string pressure;  // bar, two decimals
    std::string warmer;    // °C, whole degrees

    friend bool operator==(const PressureAdvice&, const PressureAdvice&) = default;
};

// Gives the pressure and warmer of a slick compound, or nothing for a make outside the slick
// table (Pirelli, PMT, Dunlop); rider_skill "pro" in any letter case narrows a Pirelli front.
std::optional<PressureAdvice> get_slick_pressure_and_temp(
    std::string_view brand, std::string_view size, std::string_view compound, bool is_front,
    double track_temp, std::int64_t target_laps, std::string_view rider_skill);

// Gives the rain severity of a condition text, 0 (patchy) to 4 (heavy); 1 when it names none.
int rain_severity(std::string_view condition, const TrackConditionTexts& labels);

// Gives the pressure and warmer of a rain compound of that make for the condition.
PressureAdvice get_rain_pressures(std::string_view brand, std::string_view size, bool is_front,
                                  std::string_view condition, const TrackConditionTexts& labels);

// What the advice reads once the planned laps are known.
struct AdviceRequest {
    std::vector<std::string> front_compounds;  // "-" stands for none
    std::vector<std::string> rear_compounds;
    double track_temp = 0.0;  // °C
    std::string condition;
    std::int64_t planned_laps = 10;
    std::string front_brand;
    std::string front_size;
    std::string rear_brand;
    std::string rear_size;
    std::string rider_category;  // the profile's, or the amateur label when it has none
};

// The advice for one axle.
struct AxleAdvice {
    std::string compound;                  // "" when none was chosen
    bool rain = false;                     // a rain compound: its values are rain values
    std::optional<PressureAdvice> values;  // none without a compound or for an unknown make
    bool rider_note = false;  // a Pirelli 17-inch front slick: show the rider's pressure range
};

enum class AdviceStatus {
    advised,       // at least one axle has a compound
    no_compounds,  // neither axle allows any compound
    none_found,    // no allowed compound suits the conditions
};

struct CompoundAdvice {
    AdviceStatus status = AdviceStatus::none_found;
    AxleAdvice front;
    AxleAdvice rear;
    std::string rider_range;  // the rider note's pressure range, "2.10–2.45" for a pro
};

// Gives the advice for both axles, the condition read against the labels' texts.
CompoundAdvice advise_compounds(const AdviceRequest& request, const TrackConditionTexts& labels);

}  // namespace ombrivo
