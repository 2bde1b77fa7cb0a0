/*
 * Moves the clutch values between the two stored JSON maps, the held ClutchValues and the input
 * texts. load_clutch_values builds complete columns, with defaults where a map has nothing usable;
 * read_clutch_inputs lays the typed texts over them; write_clutch_values copies the result back
 * into the maps. Loading has to come first, because writing looks its keys up with at, which
 * throws on a missing one. The remaining functions convert spring counts and plate lists between
 * text, JSON and numbers.
 */
#include "calc/clutch_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/numbers.h"
#include "calc/stored_text.h"
#include "text/text.h"

namespace ombrivo {

namespace {

using Json = nlohmann::ordered_json;

// Older key names of the two progressive initial rates: read as fallbacks, never written.
constexpr std::string_view OLD_PRIMARY_RATE_KEY = "stm_k_primary";
// Looked up when the newer key has no usable value. Since saving leaves this key in the map, the
// newer key must keep winning, or an old rate would come back.
constexpr std::string_view OLD_SECONDARY_RATE_KEY = "stm_k_secondary";

// Applied to the initial rate when no final rate is stored: 90 gives 144 N/mm here, and 160 gives
// 288 with the progressive factor.
constexpr double OEM_FINAL_RATE_FACTOR = 1.6;
constexpr double PROGRESSIVE_FINAL_RATE_FACTOR = 1.8;

struct NumberDefault {
    std::string_view key;
    double value;
};

// The defaults of the values that do not derive from another one.
constexpr std::array PLAIN_DEFAULTS{
    NumberDefault{MEASURED_STACK_KEY, 38.0},
    NumberDefault{HOUSING_SPACE_KEY, 40.0},
    NumberDefault{"oem_preload_measured", 4.0},
    NumberDefault{"oem_k", 90.0},
    NumberDefault{"oem_k_xmax", 5.0},
    NumberDefault{"stm_k_prim_xmax", 4.0},
    NumberDefault{"stm_k_sec_xmax", 2.0},
    NumberDefault{"stm_free_length_primary", 5.0},
    NumberDefault{"stm_assembly_space_primary", 3.5},
    NumberDefault{"stm_free_length_secondary", 3.0},
    NumberDefault{"stm_assembly_space_secondary", 1.5},
};

// A progressive spring's initial and final rate, with the older initial-rate key and defaults.
struct RateDefault {
    std::string_view initial_key;
    std::string_view old_initial_key;
    double initial;
    std::string_view final_key;
};

// Each final rate has no default of its own; load_column derives it from the initial rate it
// settled on.
constexpr std::array PROGRESSIVE_RATES{
    RateDefault{"stm_k_prim_init", OLD_PRIMARY_RATE_KEY, 160.0, "stm_k_prim_final"},
    RateDefault{"stm_k_sec_init", OLD_SECONDARY_RATE_KEY, 60.0, "stm_k_sec_final"},
};

// The default plates add up to 8 * 3.0 + 7 * 2.0 = 38 mm, the same as the default measured stack,
// so an untouched column shows no wear. Changing one of these values without the others breaks
// that match.
constexpr int DEFAULT_FRICTION_PLATES = 8;
constexpr double DEFAULT_FRICTION_PLATE = 3.0;  // mm
constexpr int DEFAULT_STEEL_PLATES = 7;
constexpr double DEFAULT_STEEL_PLATE = 2.0;  // mm
constexpr std::int64_t DEFAULT_NUM_SPRINGS = 6;
constexpr double DEFAULT_DELTA_RPM = 1000.0;  // rpm

std::string key_text(std::string_view key) {
    return std::string(key);
}

bool is_number(const Json& value) {
    // The kind is tested first because get<double> throws on a text, an object or an array.
    return value.is_number() && std::isfinite(value.get<double>());
}

bool is_plate_list(const Json& value) {
    // An empty array passes, so a stored empty list stays empty and does not turn into the default
    // plates. A single bad entry rejects the whole list.
    return value.is_array() && std::all_of(value.begin(), value.end(), is_number);
}

// The spring count a stored value holds: a whole number, or a whole floating-point number
// within the 64-bit range.
std::optional<Json> as_count(const Json& value) {
    // Integers pass unchanged, zero and negative ones included; no lower limit is applied to the
    // count.
    if (value.is_number_integer()) {
        return value;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        constexpr double limit = 9007199254740992.0;  // 2^53: every whole double below is exact
        // The range is checked before the cast, because converting a double outside the 64-bit
        // range is undefined. 6.0 becomes 6, while 6.5 is refused and load_column falls back to
        // the default count.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) <= limit) {
            return Json(static_cast<std::int64_t>(number));
        }
    }
    return std::nullopt;
}

// The stored value of key when it is present and passes accepts, else nothing.
template <typename Accepts>
const Json* stored(const Json& map, std::string_view key, Accepts accepts) {
    // Lets the callers pass a map that is null or of another kind; each key then takes its
    // default.
    if (!map.is_object()) {
        return nullptr;
    }
    const auto it = map.find(key_text(key));
    // The pointer leads into map itself, so it holds only as long as map lives unchanged. The
    // callers here copy the value out.
    return it != map.end() && accepts(*it) ? &*it : nullptr;
}

// x rounded to one decimal, the nearest tenth of its exact value.
double round_to_tenth(double x) {
    // A finite rate times its factor can still overflow, and an infinite result has no tenths to
    // round, so it is passed through.
    if (!std::isfinite(x)) {
        return x;
    }
    // Rounding through text gives the double nearest to the written decimal: 47.3 * 1.8 is about
    // 85.14, becomes "85.1" and is read back as 85.1.
    return parse_decimal(format_fixed(x, 1), DecimalPoint::point_only).value_or(x);
}

Json plate_list(const Json& map, std::string_view key, int count, double thickness) {
    if (const Json* list = stored(map, key, is_plate_list)) {
        return *list;
    }
    return Json(std::vector<double>(static_cast<std::size_t>(count), thickness));
}

// Fills the keys of both brand families whatever the brand is, so that switching brand in the
// panel finds values, and the later at lookups for either family succeed.
Json load_column(const Json& map) {
    Json column = Json::object();
    column[key_text(FRICTION_PLATES_KEY)] =
        plate_list(map, FRICTION_PLATES_KEY, DEFAULT_FRICTION_PLATES, DEFAULT_FRICTION_PLATE);
    column[key_text(STEEL_PLATES_KEY)] =
        plate_list(map, STEEL_PLATES_KEY, DEFAULT_STEEL_PLATES, DEFAULT_STEEL_PLATE);
    for (const NumberDefault& plain : PLAIN_DEFAULTS) {
        const Json* value = stored(map, plain.key, is_number);
        column[key_text(plain.key)] = value ? *value : Json(plain.value);
    }

    // Must follow the loop above, which puts oem_k in the column. The final rate is derived from
    // that value, whether it was stored or a default.
    const double oem_k = column.at("oem_k").get<double>();
    const Json* oem_k_final = stored(map, "oem_k_final", is_number);
    column["oem_k_final"] =
        oem_k_final ? *oem_k_final : Json(round_to_tenth(oem_k * OEM_FINAL_RATE_FACTOR));

    const Json* count =
        stored(map, NUM_SPRINGS_KEY, [](const Json& v) { return as_count(v).has_value(); });
    // The test accepted the stored value as it was, so it is converted again here to hold a whole
    // number even when the map has 6.0.
    column[key_text(NUM_SPRINGS_KEY)] = count ? *as_count(*count) : Json(DEFAULT_NUM_SPRINGS);

    for (const RateDefault& rate : PROGRESSIVE_RATES) {
        const Json* initial = stored(map, rate.initial_key, is_number);
        // The newer key is tried first, then the older one, then the default. An older key holding
        // 100 gives an initial rate of 100 and, without a stored final rate, a final one of 180.
        if (initial == nullptr) {
            initial = stored(map, rate.old_initial_key, is_number);
        }
        const Json initial_value = initial ? *initial : Json(rate.initial);
        const Json* final_rate = stored(map, rate.final_key, is_number);
        column[key_text(rate.initial_key)] = initial_value;
        column[key_text(rate.final_key)] =
            final_rate
                ? *final_rate
                : Json(round_to_tenth(initial_value.get<double>() * PROGRESSIVE_FINAL_RATE_FACTOR));
    }
    return column;
}

void write_column(const ClutchValues& values, ClutchSide side, Json& map) {
    if (!map.is_object()) {
        map = Json::object();
    }
    const Json& column = values.column(side);
    // The brand goes into both maps, although load_clutch_values takes it from the next one.
    map[key_text(CLUTCH_BRAND_KEY)] = values.brand;
    for (const std::string_view key :
         {FRICTION_PLATES_KEY, STEEL_PLATES_KEY, MEASURED_STACK_KEY, HOUSING_SPACE_KEY}) {
        map[key_text(key)] = column.at(key_text(key));
    }
    // Restricted to the held brand's springs, so the values stored for the other family survive a
    // save untouched.
    for (const std::string_view key : spring_keys(values.brand)) {
        map[key_text(key)] = column.at(key_text(key));
    }
}

}  // namespace

bool is_oem_clutch(std::string_view brand) {
    return brand == CLUTCH_OEM;
}

std::vector<std::string_view> spring_keys(std::string_view brand) {
    if (is_oem_clutch(brand)) {
        return {OEM_SPRING_KEYS.begin(), OEM_SPRING_KEYS.end()};
    }
    return {PROGRESSIVE_SPRING_KEYS.begin(), PROGRESSIVE_SPRING_KEYS.end()};
}

ClutchValues load_clutch_values(const Json& data_next, const Json& data_current) {
    ClutchValues values;
    const auto is_brand = [](const Json& v) {
        // The comparison is exact, including case; a different spelling counts as no brand and
        // gives OEM.
        return v.is_string() && std::find(CLUTCH_BRANDS.begin(), CLUTCH_BRANDS.end(),
                                          v.get<std::string>()) != CLUTCH_BRANDS.end();
    };
    const Json* brand = stored(data_next, CLUTCH_BRAND_KEY, is_brand);
    values.brand = brand ? brand->get<std::string>() : std::string(CLUTCH_OEM);
    values.column(ClutchSide::current) = load_column(data_current);
    values.column(ClutchSide::next) = load_column(data_next);
    const Json* delta = stored(data_next, DELTA_RPM_KEY, is_number);
    values.delta_rpm = delta ? *delta : Json(DEFAULT_DELTA_RPM);
    return values;
}

void read_clutch_inputs(ClutchValues& values, std::string_view brand, const ClutchInputText& text) {
    values.brand = std::string(brand);
    std::vector<std::string_view> keys{MEASURED_STACK_KEY, HOUSING_SPACE_KEY};
    const std::vector<std::string_view> springs = spring_keys(brand);
    keys.insert(keys.end(), springs.begin(), springs.end());
    for (const std::string_view key : keys) {
        for (const ClutchSide side : CLUTCH_SIDES) {
            const std::string typed = text(side, key);
            // The count takes its own path so that it is held as a whole number. The other inputs
            // become floating-point even when unchanged, so a held 40 turns into 40.0 here.
            if (key == NUM_SPRINGS_KEY) {
                if (const auto count = read_spring_count(typed)) {
                    values.column(side)[key_text(key)] = *count;
                }
            } else if (const auto number = parse_decimal(typed)) {
                values.column(side)[key_text(key)] = *number;
            }
        }
    }
    if (const auto delta = parse_decimal(text(ClutchSide::next, DELTA_RPM_KEY))) {
        values.delta_rpm = *delta;
    }
}

void write_clutch_values(const ClutchValues& values, Json& data_next, Json& data_current) {
    write_column(values, ClutchSide::current, data_current);
    write_column(values, ClutchSide::next, data_next);
    // Comes after write_column, which has made data_next an object by then; indexing a JSON array
    // or text by key would throw.
    data_next[key_text(DELTA_RPM_KEY)] = values.delta_rpm;
}

std::optional<std::int64_t> read_spring_count(std::string_view text) {
    return parse_whole(text, OutOfRange::unreadable);
}

std::optional<std::vector<double>> read_plate_list(std::string_view text) {
    std::vector<double> plates;
    std::size_t start = 0;
    // The bound includes text.size(), so an empty text or one ending in a comma gets a last, empty
    // piece, which is dropped. "3.0, ,2.9," gives 3.0 and 2.9.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = trim_text(text.substr(start, comma - start));
        if (!piece.empty()) {
            // The comma is already the separator here, so it cannot serve as a decimal mark: "3,0"
            // is read as two plates, 3 and 0.
            const auto thickness = parse_decimal(piece, DecimalPoint::point_only);
            if (!thickness) {
                return std::nullopt;
            }
            plates.push_back(*thickness);
        }
        start = comma + 1;
    }
    return plates;
}

std::vector<double> plate_thicknesses(const Json& list) {
    std::vector<double> plates;
    if (list.is_array()) {
        for (const Json& plate : list) {
            // Entries that are not numbers are skipped, and a value that is not an array gives an
            // empty list, so the sums in the statistics need no checks of their own.
            if (plate.is_number()) {
                plates.push_back(plate.get<double>());
            }
        }
    }
    return plates;
}

std::string held_value_text(const Json& value) {
    if (value.is_number() || value.is_string()) {
        return stored_text(value);
    }
    if (value.is_array()) {
        // Each item goes through this same function, and the ", " between them is a form
        // read_plate_list accepts, so a shown plate list can be read back.
        std::string joined;
        for (auto item = value.begin(); item != value.end(); ++item) {
            if (item != value.begin()) {
                joined += ", ";
            }
            joined += held_value_text(*item);
        }
        return joined;
    }
    // What remains, such as null, a boolean or an object, is shown as its JSON text.
    return value.dump();
}

}  // namespace ombrivo
