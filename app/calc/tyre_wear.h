#pragma once

// The tyre wear calculator of one axle, the nominal depth of a new tyre and the search for the
// depths a used tyre was left with.
//
// Everything reads the texts the rider typed or picked, as the tab shows them. Brand, size and
// compound are matched by containment of fixed lower-case words after lower-casing the text,
// never trimmed: "Pirelli " still contains "pirelli", but a compound "r " is not the rain
// compound "r".
//
// Case folding is match_lower/match_upper of text/text_case.h. Comparing two free texts with
// each other (the used-tyre search) needs the full Unicode mapping: the caller hands it in.
//
// A wear result carries numbers; the tab turns them into the texts it shows.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/session_setup.h"
#include "text/text_case.h"

namespace ombrivo {

// The depths that rate a tyre's tread.
struct WearThresholds {
    double drop_depth;  // mm: performance drops below it
    double new_depth;   // mm: a new tyre
};

// Gives the thresholds of the first rule that matches brand and size (PMT, KR108, KR109,
// Pirelli front or rear, any other tyre).
WearThresholds wear_thresholds(std::string_view brand, std::string_view size, bool is_front);

// Gives the depth text a new tyre of that make starts with ("3.2", "4.0", "2.5"), or nothing
// for a make the rules do not know.
std::optional<std::string> nominal_new_depth(std::string_view brand, std::string_view size,
                                             bool is_front);

// Tells whether the wear calculator counts the tyre as a rain tyre: compound exactly "r" on a
// PMT, or a compound holding "scr", "w1", "w2" or "rain" (the advice's rain test differs).
bool is_wear_rain_tyre(std::string_view brand, std::string_view compound);

// What the wear calculator reads: the texts of one axle.
struct TyreWearInput {
    std::string laps;
    std::string pre_left;    // mm
    std::string pre_right;   // mm
    std::string post_left;   // mm
    std::string post_right;  // mm
    std::string brand;
    std::string size;
    std::string compound;
    bool is_front = true;
};

enum class WearStatus {
    computed,  // every output below holds
    no_laps,   // laps unreadable, or 0 or fewer: no output
    rain,      // the averages hold; drop, end and grip do not apply to a rain tyre
    failed,    // a result came out of range: no output
};

// The outputs of one axle.
struct TyreWearResult {
    WearStatus status = WearStatus::no_laps;
    std::optional<double> average_left;   // mm per lap; none when a depth is unreadable
    std::optional<double> average_right;  // mm per lap
    // Laps to the drop depth and to the end of the tread, not below 0; none when the tread
    // wears by 0.001 mm per lap or less.
    std::optional<double> laps_to_drop;
    std::optional<double> laps_to_end;
    double grip = 0.0;  // %, 0 to 100
};

// Gives the wear of one axle.
TyreWearResult calc_tyre_wear(const TyreWearInput& input);

// The post depths a used tyre was left with.
struct UsedTyreDepths {
    std::string left;   // mm
    std::string right;  // mm
};

// Lower-cases a text for comparing two free texts.
using TextFold = std::function<std::string(std::string_view)>;

// Walks the sessions of `sessions` that came before the card `card_id` (a lower session_id),
// newest first, and gives the post depths of the first one whose tyre on that axle has the same
// brand, size and compound after `fold` and at least one post depth filled; nothing when none
// (always for the first card).
std::optional<UsedTyreDepths> find_used_tyre_depths(const std::vector<SessionSetup>& sessions,
                                                    std::int64_t card_id, bool is_front,
                                                    std::string_view brand, std::string_view size,
                                                    std::string_view compound,
                                                    const TextFold& fold);

}  // namespace ombrivo
