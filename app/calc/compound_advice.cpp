/*
 * Turns the compounds allowed on each axle, a track condition and a lap count into a compound, a
 * pressure and a warmer temperature. advise_compounds drives it: get_best_compound ranks the
 * candidates through compound_score, then the winner goes to get_rain_pressures or
 * get_slick_pressure_and_temp. Makes, sizes, compounds and conditions are recognised by matching
 * case-folded text, so the order of the keyword checks decides what a mixed text means. No state
 * is kept between calls; the texts of the condition labels are passed down to wherever the
 * condition is read.
 */
#include "calc/compound_advice.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "calc/numbers.h"
#include "calc/tyre_wear.h"
#include "models/compound_temperatures.h"
#include "text/text.h"
#include "text/utf8.h"

namespace ombrivo {

namespace {

using Words = std::initializer_list<std::string_view>;

// Compares bytes, so both sides must already be in the same letter case. An empty word would be
// found in any text.
bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

bool contains_any(std::string_view text, Words words) {
    return std::any_of(words.begin(), words.end(),
                       [text](std::string_view word) { return contains(text, word); });
}

bool equals_any(std::string_view text, Words words) {
    return std::any_of(words.begin(), words.end(),
                       [text](std::string_view word) { return text == word; });
}

// The words of `text` between runs of white space.
std::vector<std::string_view> split_words(std::string_view text) {
    // The views point into `text` and are valid only as long as its storage is. `start` is the
    // first byte of the word being read, or npos between words: a blank closes an open word, a
    // non-blank opens one.
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    std::size_t start = std::string_view::npos;
    while (pos < text.size()) {
        char32_t c = 0;
        std::size_t length = utf8::decode(text, pos, c);
        const bool blank = length != 0 && is_white_space(c);
        // A byte that does not decode counts as part of a word. Stepping over it by one keeps the
        // loop moving; a length of 0 would never end it.
        if (length == 0) {
            length = 1;
        }
        if (blank && start != std::string_view::npos) {
            words.push_back(text.substr(start, pos - start));
            start = std::string_view::npos;
        } else if (!blank && start == std::string_view::npos) {
            start = pos;
        }
        pos += length;
    }
    // A word that runs to the end of the text has no blank behind it to close it.
    if (start != std::string_view::npos) {
        words.push_back(text.substr(start));
    }
    return words;
}

bool has_word(std::string_view text, std::string_view word) {
    const std::vector<std::string_view> words = split_words(text);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The range of a compound that is no table code, by the keywords of its upper-cased text.
std::string_view keyword_range(std::string_view upper) {
    // The first group that matches decides, so "SOFT WET" reads as rain. is_rain searches for
    // these same words; the two lists have to agree for a rain compound to get the rain range.
    if (contains_any(upper, {"RAIN", "WET", "BAGNATO", "SCR", "W1", "W2"})) {
        return "5-25 \u00B0C";
    }
    // A "Q" anywhere in the text is enough, so this group takes every text with that letter that
    // no rain word has claimed.
    if (contains_any(upper, {"SCX", "QUALIFICA", "Q"})) {
        return "30-55 \u00B0C";
    }
    if (contains_any(upper, {"SC0", "SOFT", "MORBIDA", "SS"})) {
        return "25-45 \u00B0C";
    }
    if (contains_any(upper, {"SC1", "MEDIUM", "MEDIA"})) {
        return "20-40 \u00B0C";
    }
    if (contains_any(upper, {"SC2", "HARD", "DURA"})) {
        return "15-30 \u00B0C";
    }
    if (contains_any(upper, {"SC3", "ENDURANCE", "END"})) {
        return "10-25 \u00B0C";
    }
    // Single letters count only as whole words, because as substrings they would match ordinary
    // text: "PIRELLI S" gives 25-45, while "SLICK" falls through to the default.
    if (has_word(upper, "S")) {
        return "25-45 \u00B0C";
    }
    if (has_word(upper, "M")) {
        return "20-40 \u00B0C";
    }
    if (has_word(upper, "H")) {
        return "15-30 \u00B0C";
    }
    if (has_word(upper, "E")) {
        return "10-25 \u00B0C";
    }
    return "15-40 \u00B0C";
}

// The score change of a compound for the planned laps.
double lap_band_change(std::string_view comp, std::int64_t target_laps) {
    // The lowest score wins, so a negative change favours the compound. A text can be soft and
    // hard at once, such as "SC0/SC2": at 30 laps the changes cancel out (15 - 15), while below 10
    // laps soft takes precedence and gives -30.
    const bool soft = is_soft_compound(comp);
    const bool hard = is_hard_compound(comp);
    double change = 0.0;
    if (target_laps < 10) {
        change += soft ? -30.0 : 0.0;
        change += (hard && !soft) ? 15.0 : 0.0;
    } else if (target_laps <= 22) {
        change += hard ? -5.0 : 0.0;
    } else if (target_laps <= 35) {
        change += soft ? 15.0 : 0.0;
        change += hard ? -15.0 : 0.0;
    } else {
        change += soft ? 30.0 : 0.0;
        change += hard ? -25.0 : 0.0;
    }
    return change;
}

// A size is a 17-inch one when its lower-cased text names the rim or a 17-inch range.
bool is_17_inch(std::string_view lower_size) {
    return contains_any(lower_size, {"17", "diablo", "nhs"});
}

// A low and a high bound. width_and_aspect also uses it as a plain pair, with the width in low and
// the aspect in high.
struct Range {
    double low;
    double high;
};

struct SlickRanges {
    Range pressure;  // bar
    Range warmer;    // °C
};

// Expects brand and size already lower-cased, while the compound may come in any case. The first
// make found in the brand text decides.
std::optional<SlickRanges> slick_ranges(std::string_view brand, std::string_view size,
                                        std::string_view compound, bool is_front, bool pro) {
    if (contains(brand, "pirelli")) {
        if (is_17_inch(size)) {
            // The hotter warmer range needs the whole trimmed text to be the code: " sc0 " gets 95
            // to 110, but "Pirelli SC0" gets 80 to 100.
            const std::string hot = trim_text(match_upper(compound));
            const Range warmer =
                equals_any(hot, {"SC0", "SCX", "MS0"}) ? Range{95.0, 110.0} : Range{80.0, 100.0};
            if (!is_front) {
                return SlickRanges{{1.5, 1.8}, warmer};
            }
            // A pro's range only reaches further down; the upper bound stays at 2.45 bar.
            return SlickRanges{pro ? Range{2.1, 2.45} : Range{2.35, 2.45}, warmer};
        }
        return SlickRanges{is_front ? Range{1.4, 1.6} : Range{1.35, 1.55}, {70.0, 90.0}};
    }
    if (contains(brand, "pmt")) {
        return SlickRanges{{1.2, 1.6}, {75.0, 85.0}};
    }
    if (contains(brand, "dunlop")) {
        return is_front ? SlickRanges{{2.3, 2.5}, {75.0, 85.0}}
                        : SlickRanges{{1.2, 1.7}, {85.0, 95.0}};
    }
    return std::nullopt;
}

// A share that falls from 0.85 on a cold track to 0.1 from 50 °C up. It works in opposite
// directions in get_slick_pressure_and_temp: a larger share raises the pressure from its low end
// and lowers the warmer from its high end. A bound belongs to the hotter band, so exactly 35 gives
// 0.4.
double track_temperature_factor(double track_temp) {
    if (track_temp >= 50.0) {
        return 0.1;
    }
    if (track_temp >= 42.0) {
        return 0.25;
    }
    if (track_temp >= 35.0) {
        return 0.4;
    }
    if (track_temp >= 28.0) {
        return 0.55;
    }
    if (track_temp >= 20.0) {
        return 0.7;
    }
    return 0.85;
}

// Shifts the share used for the pressure, not the one for the warmer. The bands have the same
// limits as in lap_band_change, and 10 to 22 laps is the neutral one.
double laps_factor(std::int64_t target_laps) {
    if (target_laps < 10) {
        return -0.15;
    }
    if (target_laps <= 22) {
        return 0.0;
    }
    if (target_laps <= 35) {
        return -0.08;
    }
    return -0.12;
}

// Takes ASCII digits only and, unlike std::isdigit, is defined for a negative char, which a UTF-8
// byte can be.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The number of digits (at most `most`) from pos on.
std::size_t digits_at(std::string_view text, std::size_t pos, std::size_t most) {
    std::size_t count = 0;
    while (pos + count < text.size() && count < most && is_digit(text[pos + count])) {
        ++count;
    }
    return count;
}

// Expects nothing but digits. Its callers pass at most three, which a double holds exactly.
double whole_number(std::string_view digits) {
    double value = 0.0;
    for (const char c : digits) {
        value = value * 10.0 + (c - '0');
    }
    return value;
}

// The width and aspect of the first "www/aa" in the size text (two or three digits on each
// side, three taken where there are three).
std::optional<Range> width_and_aspect(std::string_view size) {
    for (std::size_t start = 0; start < size.size(); ++start) {
        const std::size_t width = digits_at(size, start, 3);
        // Trying every start lets a longer run of digits still match: "1200/70" fits nothing at
        // its first digit, and the next start gives 200 and 70. The loop ends below 2, so the
        // unsigned count cannot wrap when there are no digits.
        for (std::size_t taken = width; taken >= 2; --taken) {
            const std::size_t slash = start + taken;
            if (slash < size.size() && size[slash] == '/') {
                const std::size_t aspect = digits_at(size, slash + 1, 3);
                if (aspect >= 2) {
                    return Range{whole_number(size.substr(start, taken)),
                                 whole_number(size.substr(slash + 1, aspect))};
                }
            }
        }
    }
    return std::nullopt;
}

// The warmer change for a section wider or narrower than the reference tyre's.
double size_adjustment(std::string_view lower_size, bool is_front) {
    const std::optional<Range> found = width_and_aspect(lower_size);
    // A size without a readable width and aspect leaves the warmer unchanged.
    if (!found) {
        return 0.0;
    }
    const double w = found->low;
    const double a = found->high;
    // The aspect is the height in percent of the width. A front 120/70 gives 120 * 84 = 10080 mm²,
    // the 17-inch front reference, and so no change; a 17-inch rear 200/60 gives 24000 against
    // 21660, a ratio of about 1.108 and so about +3.2 °C.
    const double section = w * (w * a / 100.0);
    const bool inch_17 = is_17_inch(lower_size);
    const double reference = inch_17 ? (is_front ? 10080.0 : 21660.0)  // mm²
                                     : (is_front ? 9000.0 : 9600.0);
    const double ratio = section / reference;
    return (ratio - 1.0) * 30.0;  // °C
}

double limited(double value, double low, double high) {
    return std::max(low, std::min(high, value));
}

}  // namespace

bool is_rain(std::string_view comp) {
    if (comp.empty()) {
        return false;
    }
    const std::string upper = match_upper(comp);
    // A bare "R" counts only as the whole text, since the letter also occurs in ordinary words
    // such as the makes' names.
    return equals_any(upper, {"R", "RAIN", "SCR1", "SCR2", "W1", "W2"}) ||
           contains_any(upper, {"RAIN", "WET", "BAGNATO", "SCR", "W1", "W2"});
}

bool is_soft_compound(std::string_view comp) {
    const std::string upper = match_upper(comp);
    // Short codes such as "S" and "MS0" must be the whole text, while the words of the second list
    // may stand anywhere: "Pirelli SC0" is soft by this test, "Pirelli S" is not.
    return equals_any(upper, {"SS", "S", "SCX", "SC0", "MS0", "MS1"}) ||
           contains_any(upper, {"SOFT", "SCX", "SC0", "QUALIFICA", "Q"});
}

bool is_hard_compound(std::string_view comp) {
    const std::string upper = match_upper(comp);
    // The bare codes "M" and "E" count as hard, so they take the hard changes in lap_band_change.
    return equals_any(upper, {"M", "H", "SC2", "SC3", "MS3", "MS4", "E"}) ||
           contains_any(upper, {"HARD", "ENDURANCE", "SC2", "SC3"});
}

std::string compound_range(std::string_view comp) {
    if (const auto range = find_compound_temperature_range(comp)) {
        return std::string(*range);
    }
    return std::string(keyword_range(match_upper(comp)));
}

TrackConditionTexts track_condition_texts(
    const std::function<std::span<const std::string_view>(std::string_view key)>& texts_of) {
    TrackConditionTexts texts;
    for (const TrackConditionLabel& label : TRACK_CONDITION_LABELS) {
        // The span from texts_of must stay valid until this inner loop ends; the texts themselves
        // are copied, so the result does not depend on it afterwards.
        for (const std::string_view text : texts_of(label.key)) {
            if (!text.empty()) {
                texts.push_back({std::string(text), label.reading});
            }
        }
    }
    return texts;
}

TrackReading read_track_condition(std::string_view condition, const TrackConditionTexts& labels) {
    const std::string lower = match_lower(condition);
    // A label must equal the whole condition. Labels are tried before the keywords because the
    // keywords cover Italian only.
    for (const TrackConditionText& label : labels) {
        if (match_lower(label.text) == lower) {
            return label.reading;
        }
    }
    // Typed text: the Italian words of the labels.
    TrackReading reading;
    // Wetness and grade are read independently: "pesante" alone gives severity 4 with wet still
    // false. When several grade words occur, the first in this order counts.
    reading.wet = contains_any(lower, {"bagnato", "umido"});
    if (contains(lower, "pesante")) {
        reading.severity = 4;
    } else if (contains(lower, "intermedio")) {
        reading.severity = 3;
    } else if (contains(lower, "leggero")) {
        reading.severity = 2;
    } else if (contains(lower, "chiazze")) {
        reading.severity = 0;
    }
    return reading;
}

bool is_wet_condition(std::string_view condition, const TrackConditionTexts& labels) {
    return read_track_condition(condition, labels).wet;
}

std::optional<double> compound_score(std::string_view comp, double temp, bool wet,
                                     std::int64_t target_laps) {
    if (comp.empty() || comp == "-") {
        return std::nullopt;
    }
    const std::string range = compound_range(comp);
    if (wet != is_rain(comp)) {
        return std::nullopt;
    }
    const std::optional<TemperatureLimits> limits = temperature_limits(range);
    if (!limits) {
        return std::nullopt;
    }
    const auto lowest = static_cast<double>(limits->min);
    const auto highest = static_cast<double>(limits->max);
    // The distance from the middle of the range, plus 20 outside it; the limits themselves are
    // still inside. "Pirelli SC1" (20-40) at 45 °C for 15 laps scores 15 + 20 + 0 = 35. The lap
    // change can make a score negative: "Pirelli SC0" (25-45) at 38 °C for 8 laps scores 3 - 30 =
    // -27.
    double score = std::abs(temp - (lowest + highest) / 2.0);
    if (temp < lowest || temp > highest) {
        score += 20.0;
    }
    return score + lap_band_change(comp, target_laps);
}

std::string get_best_compound(const std::vector<std::string>& available_compounds, double temp,
                              std::string_view condition, std::int64_t target_laps,
                              const TrackConditionTexts& labels) {
    const bool wet = is_wet_condition(condition, labels);
    std::string best;
    double best_score = std::numeric_limits<double>::infinity();
    for (const std::string& comp : available_compounds) {
        const std::optional<double> score = compound_score(comp, temp, wet, target_laps);
        // The strict comparison keeps the earlier of two equal scores, so the order of the list
        // matters. Starting from infinity lets any finite score win the first time.
        if (score && *score < best_score) {
            best = comp;
            best_score = *score;
        }
    }
    return best;
}

std::optional<PressureAdvice> get_slick_pressure_and_temp(
    std::string_view brand, std::string_view size, std::string_view compound, bool is_front,
    double track_temp, std::int64_t target_laps, std::string_view rider_skill) {
    const std::string lower_brand = match_lower(brand);
    const std::string lower_size = match_lower(size);
    const bool pro = match_lower(rider_skill) == "pro";
    const std::optional<SlickRanges> ranges =
        slick_ranges(lower_brand, lower_size, compound, is_front, pro);
    if (!ranges) {
        return std::nullopt;
    }
    const Range p = ranges->pressure;
    const Range t = ranges->warmer;
    const double temp_factor = track_temperature_factor(track_temp);
    const double adjustment = size_adjustment(lower_size, is_front);
    // The sum can drop below 0, as with 0.1 - 0.15 on a track of 50 °C for fewer than 10 laps; the
    // limit then gives the lowest pressure of the range.
    const double combined = limited(temp_factor + laps_factor(target_laps), 0.0, 1.0);

    const double pressure = limited(p.low + combined * (p.high - p.low), p.low, p.high);
    // A wide section may push the warmer up to 5 °C above its range, but a narrow one never below
    // it. For a pro on a Pirelli 120/70 17-inch front with SC1 at 30 °C for 15 laps, the share is
    // 0.55: the pressure is 2.1 + 0.55 * 0.35, shown as 2.29, and the warmer 100 - 0.55 * 20 = 89.
    const double warmer =
        limited(t.high - temp_factor * (t.high - t.low) + adjustment, t.low, t.high + 5.0);
    return PressureAdvice{format_fixed(pressure, 2), format_fixed(std::nearbyint(warmer), 0)};
}

int rain_severity(std::string_view condition, const TrackConditionTexts& labels) {
    return read_track_condition(condition, labels).severity;
}

PressureAdvice get_rain_pressures(std::string_view brand, std::string_view size, bool is_front,
                                  std::string_view condition, const TrackConditionTexts& labels) {
    const std::string b = match_lower(brand);
    const std::string s = match_lower(size);
    // A "kr" in the size marks the tyre as Dunlop even when the brand text does not. This settles
    // the warmer at once, while the pressure below tests the other makes first.
    const bool dunlop = contains(b, "dunlop") || contains(s, "kr");
    const std::string warmer = dunlop ? "40" : "50";
    const auto severity = static_cast<double>(rain_severity(condition, labels));
    const bool pirelli = contains(b, "pirelli");
    const bool inch_17 = is_17_inch(s);

    double pressure = 0.0;  // bar
    if (contains(b, "pmt") || (pirelli && !inch_17)) {
        pressure = 1.5 + 0.1 * severity;
    } else if (pirelli) {
        pressure = (is_front ? 2.0 : 1.7) + 0.1 * severity;
    } else if (dunlop) {
        // Severity 0 to 4 is spread over the whole range: a rear goes from 1.9 to 2.2 bar, with
        // 2.05 at severity 2.
        pressure =
            is_front ? 2.1 + (2.2 - 2.1) * (severity / 4.0) : 1.9 + (2.2 - 1.9) * (severity / 4.0);
    } else {
        // Unlike the slick advice, an unlisted make still gets a pressure here, so a rain axle is
        // never without values.
        pressure = 1.9 + 0.1 * severity;
    }
    return {format_fixed(pressure, 2), warmer};
}

CompoundAdvice advise_compounds(const AdviceRequest& request, const TrackConditionTexts& labels) {
    CompoundAdvice advice;
    const auto nothing_allowed = [](const std::vector<std::string>& compounds) {
        // std::all_of is true for an empty list, so an axle with no entries counts as allowing
        // none.
        return std::all_of(compounds.begin(), compounds.end(),
                           [](const std::string& c) { return c.empty() || c == "-"; });
    };
    if (nothing_allowed(request.front_compounds) && nothing_allowed(request.rear_compounds)) {
        advice.status = AdviceStatus::no_compounds;
        return advice;
    }
    advice.front.compound = get_best_compound(request.front_compounds, request.track_temp,
                                              request.condition, request.planned_laps, labels);
    advice.rear.compound = get_best_compound(request.rear_compounds, request.track_temp,
                                             request.condition, request.planned_laps, labels);
    // One axle with a compound is enough to go on; the other then keeps its empty compound and
    // gets no values.
    if (advice.front.compound.empty() && advice.rear.compound.empty()) {
        advice.status = AdviceStatus::none_found;
        return advice;
    }
    advice.status = AdviceStatus::advised;

    // Reads the compound already chosen for the axle, so it must run after both choices. An empty
    // compound is not rain and skips the second branch too, which leaves values unset.
    const auto advise_axle = [&request, &labels](AxleAdvice& axle, const std::string& brand,
                                                 const std::string& size, bool is_front) {
        if (is_rain(axle.compound)) {
            axle.rain = true;
            axle.values = get_rain_pressures(brand, size, is_front, request.condition, labels);
        } else if (!axle.compound.empty()) {
            axle.values = get_slick_pressure_and_temp(brand, size, axle.compound, is_front,
                                                      request.track_temp, request.planned_laps,
                                                      request.rider_category);
        }
    };
    advise_axle(advice.front, request.front_brand, request.front_size, true);
    advise_axle(advice.rear, request.rear_brand, request.rear_size, false);

    // Depends on rain and values, which advise_axle has just filled in.
    advice.front.rider_note = !advice.front.rain && advice.front.values &&
                              contains(match_lower(request.front_brand), "pirelli") &&
                              is_17_inch(match_lower(request.front_size));
    const bool pro = match_lower(request.rider_category) == "pro";
    // These are the front pressure bounds slick_ranges uses for a 17-inch Pirelli, written out as
    // text, so the two places have to change together. The range is set whether or not rider_note
    // is.
    advice.rider_range = pro ? "2.10\u20132.45" : "2.35\u20132.45";
    return advice;
}

}  // namespace ombrivo
