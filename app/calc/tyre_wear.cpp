/*
 * Turns the texts typed for one axle into wear per lap, laps left and grip, and finds the depths
 * of new and used tyres. One ordered set of rules feeds both the thresholds and the new-tyre fill,
 * so both judge a tyre alike. The wear calculation reads the laps first, then the depths of each
 * side, and leaves early for unusable laps or a rain tyre before it looks up a threshold. The
 * used-tyre search stands apart and compares stored texts through the caller's fold.
 */
#include "calc/tyre_wear.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/numbers.h"
#include "text/text.h"
#include "text/text_case.h"

namespace ombrivo {

namespace {

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// One row of the tread rules, tested in order on the lower-cased brand and size.
struct TreadRule {
    double drop_depth;          // mm
    double new_depth;           // mm
    std::string_view new_text;  // what the new-tyre fill writes; "" writes nothing
};

// Each rule states the new depth as a number and as a text, so a change to one needs the same
// change to the other.
constexpr TreadRule PMT{1.5, 3.2, "3.2"};
constexpr TreadRule KR108{1.8, 4.0, "4.0"};
constexpr TreadRule KR109{1.4, 3.2, "3.2"};
constexpr TreadRule PIRELLI_FRONT{1.2, 2.5, "2.5"};
constexpr TreadRule PIRELLI_REAR{2.0, 4.0, "4.0"};
// The empty text leaves the new-tyre fill without a value, while 3.0 still serves as full depth
// for the grip.
constexpr TreadRule ANY_OTHER{1.0, 3.0, ""};

// The order decides when two rules fit: a PMT brand wins over a KR108 size, and a KR108 size wins
// over the Pirelli brand. The axle matters only for Pirelli.
const TreadRule& tread_rule(std::string_view brand, std::string_view size, bool is_front) {
    const std::string b = match_lower(brand);
    const std::string s = match_lower(size);
    if (contains(b, "pmt")) {
        return PMT;
    }
    if (contains(s, "kr108")) {
        return KR108;
    }
    if (contains(s, "kr109")) {
        return KR109;
    }
    if (contains(b, "pirelli")) {
        return is_front ? PIRELLI_FRONT : PIRELLI_REAR;
    }
    return ANY_OTHER;
}

// One side of the tread: its average wear, when both depths read, and its post depth.
struct SideWear {
    std::optional<double> average;  // mm per lap
    double post = 0.0;              // mm
};

SideWear side_wear(std::string_view pre, std::string_view post, double laps) {
    const std::optional<double> before = parse_decimal(pre);
    const std::optional<double> after = parse_decimal(post);
    if (!before || !after) {
        return {};
    }
    return {(*before - *after) / laps, *after};
}

}  // namespace

WearThresholds wear_thresholds(std::string_view brand, std::string_view size, bool is_front) {
    const TreadRule& rule = tread_rule(brand, size, is_front);
    return {rule.drop_depth, rule.new_depth};
}

std::optional<std::string> nominal_new_depth(std::string_view brand, std::string_view size,
                                             bool is_front) {
    const TreadRule& rule = tread_rule(brand, size, is_front);
    if (rule.new_text.empty()) {
        return std::nullopt;
    }
    return std::string(rule.new_text);
}

bool is_wear_rain_tyre(std::string_view brand, std::string_view compound) {
    const std::string b = match_lower(brand);
    const std::string c = match_lower(compound);
    if (c == "r" && contains(b, "pmt")) {
        return true;
    }
    return contains(c, "scr") || contains(c, "w1") || contains(c, "w2") || contains(c, "rain");
}

TyreWearResult calc_tyre_wear(const TyreWearInput& input) {
    TyreWearResult result;
    std::int64_t laps = 0;
    // Blank laps stay 0 and leave through the check below, with the same no_laps result as
    // unreadable ones.
    if (!trim_text(input.laps).empty()) {
        const std::optional<std::int64_t> typed = parse_whole(input.laps);
        if (!typed) {
            return result;
        }
        laps = *typed;
    }
    if (laps <= 0) {
        return result;
    }
    const auto laps_run = static_cast<double>(laps);
    const SideWear left = side_wear(input.pre_left, input.post_left, laps_run);
    const SideWear right = side_wear(input.pre_right, input.post_right, laps_run);
    // Stored before the rain test, so that a rain result still carries the averages.
    result.average_left = left.average;
    result.average_right = right.average;

    if (is_wear_rain_tyre(input.brand, input.compound)) {
        result.status = WearStatus::rain;
        return result;
    }
    const WearThresholds thresholds = wear_thresholds(input.brand, input.size, input.is_front);

    double rate = 0.0;       // mm per lap
    double remaining = 0.0;  // mm
    // With both sides known, the worst of each is taken, even from different sides: left 0.05 per
    // lap with 2.6 mm and right 0.03 with 2.4 mm give 0.05 and 2.4. With neither known, both stay
    // 0 and the result is still computed, with no laps and grip 0.
    if (left.average && right.average) {
        rate = std::max(*left.average, *right.average);
        remaining = std::min(left.post, right.post);
    } else if (left.average) {
        rate = *left.average;
        remaining = left.post;
    } else if (right.average) {
        rate = *right.average;
        remaining = right.post;
    }

    // Also keeps zero and negative rates out of the division. A PMT with 2.4 mm at 0.05 per lap
    // has 18 laps to the 1.5 mm drop and 48 to the end.
    if (rate > 0.001) {
        // Below zero, and a result that is no number, count as zero laps.
        const auto laps_left = [rate](double tread) {
            const double left = tread / rate;
            return left > 0.0 ? left : 0.0;
        };
        result.laps_to_drop = laps_left(remaining - thresholds.drop_depth);
        result.laps_to_end = laps_left(remaining - 0.0);
        if (!std::isfinite(*result.laps_to_drop) || !std::isfinite(*result.laps_to_end)) {
            // The tread's laps have no whole part to show.
            return TyreWearResult{WearStatus::failed, {}, {}, {}, {}, 0.0};
        }
    }
    // 2.4 mm on a PMT is 75 % of 3.2; a tread deeper than new counts as 100.
    if (remaining > 0.0) {
        const double share = remaining / thresholds.new_depth * 100.0;
        const double floored = share > 0.0 ? share : 0.0;
        result.grip = floored < 100.0 ? floored : 100.0;
    }
    result.status = WearStatus::computed;
    return result;
}

std::optional<UsedTyreDepths> find_used_tyre_depths(const std::vector<SessionSetup>& sessions,
                                                    std::int64_t card_id, bool is_front,
                                                    std::string_view brand, std::string_view size,
                                                    std::string_view compound,
                                                    const TextFold& fold) {
    const std::string target_brand = fold(brand);
    const std::string target_size = fold(size);
    const std::string target_compound = fold(compound);
    // Only sessions run before the card tell how its tyre was left; a later one ran after it.
    std::vector<const SessionSetup*> earlier;
    for (const SessionSetup& session : sessions) {
        if (session.session_id < card_id) {
            earlier.push_back(&session);
        }
    }
    // Puts the newest session first; sessions with equal ids keep their list order.
    std::stable_sort(earlier.begin(), earlier.end(),
                     [](const auto* a, const auto* b) { return a->session_id > b->session_id; });
    for (const SessionSetup* session : earlier) {
        const TyreDetails& tyre = is_front ? session->tyres.front : session->tyres.rear;
        if (fold(tyre.brand) != target_brand || fold(tyre.size) != target_size ||
            fold(tyre.compound) != target_compound) {
            continue;
        }
        // A matching tyre with both depths empty is passed over for an older session. One filled
        // side is enough, and the other is returned empty.
        if (!tyre.wear_left_post.empty() || !tyre.wear_right_post.empty()) {
            return UsedTyreDepths{tyre.wear_left_post, tyre.wear_right_post};
        }
    }
    return std::nullopt;
}

}  // namespace ombrivo
