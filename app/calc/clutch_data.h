#pragma once

// The slipper-clutch tool's data: its map in a card's engine group and the values its panel
// holds for the two columns.
//
// The tool works on two maps at once. The next column is the clutch map of the card's own
// engine group; the current column is that of the previous card, so what the rider detected in
// the session just run is written back into the card that planned it. The maps are the records'
// own: the panel writes into them in place and never replaces them, and keys the tool does not
// write (the other brand's springs, older key names, anything else) stay as they are.
//
// Held values keep the JSON kind they were loaded with: a housing space the file holds as 40 is
// written back as 40 until the rider's input replaces it. What the panel reads from its inputs
// is a floating-point number, the spring count a whole number and a plate list a list of
// floating-point numbers. A stored value of another kind than the tool's (a text where a number
// belongs, a plate list holding a text, a non-finite number, a brand other than the three) counts
// as absent and takes its default; the tool never writes such a value itself. A spring count
// stored as a whole floating-point number (6.0) is held as the whole number 6.

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivo {

// The three clutch types: OEM has a set of identical progressive springs, STM and SUTER one
// primary and one secondary progressive spring (same keys, same calculations).
inline constexpr std::string_view CLUTCH_OEM = "OEM";
inline constexpr std::string_view CLUTCH_STM = "STM";
inline constexpr std::string_view CLUTCH_SUTER = "SUTER";
inline constexpr std::array<std::string_view, 3> CLUTCH_BRANDS{CLUTCH_OEM, CLUTCH_STM,
                                                               CLUTCH_SUTER};

// Keys of the clutch map.
inline constexpr std::string_view CLUTCH_BRAND_KEY = "brand";
inline constexpr std::string_view FRICTION_PLATES_KEY = "friction_plates";  // mm each
inline constexpr std::string_view STEEL_PLATES_KEY = "steel_plates";        // mm each
inline constexpr std::string_view MEASURED_STACK_KEY = "measured_stack";    // mm
inline constexpr std::string_view HOUSING_SPACE_KEY = "housing_space";      // mm
inline constexpr std::string_view NUM_SPRINGS_KEY = "oem_num_springs";      // whole number
inline constexpr std::string_view DELTA_RPM_KEY = "delta_rpm_current";      // rpm, next map only

// The OEM spring keys, in the order the panel reads them.
inline constexpr std::array<std::string_view, 5> OEM_SPRING_KEYS{
    "oem_preload_measured",  // mm
    "oem_k",                 // N/mm, initial rate of one spring
    "oem_k_final",           // N/mm, rate at the maximum lift
    "oem_k_xmax",            // mm, maximum lift
    NUM_SPRINGS_KEY,
};

// The progressive-spring keys of STM and SUTER, in the order the panel reads them.
inline constexpr std::array<std::string_view, 10> PROGRESSIVE_SPRING_KEYS{
    "stm_k_prim_init",               // N/mm
    "stm_k_prim_final",              // N/mm
    "stm_k_prim_xmax",               // mm
    "stm_k_sec_init",                // N/mm
    "stm_k_sec_final",               // N/mm
    "stm_k_sec_xmax",                // mm
    "stm_free_length_primary",       // mm
    "stm_assembly_space_primary",    // mm
    "stm_free_length_secondary",     // mm
    "stm_assembly_space_secondary",  // mm
};

enum class ClutchSide { current, next };
inline constexpr std::array<ClutchSide, 2> CLUTCH_SIDES{ClutchSide::current, ClutchSide::next};

// What the panel holds: the brand, each column's plate lists and spring values by key (from
// friction_plates to stm_assembly_space_secondary) as JSON values, and the detected delta rpm.
struct ClutchValues {
    std::string brand{CLUTCH_OEM};
    std::array<nlohmann::ordered_json, 2> columns{nlohmann::ordered_json::object(),
                                                  nlohmann::ordered_json::object()};
    nlohmann::ordered_json delta_rpm = 1000.0;  // rpm

    nlohmann::ordered_json& column(ClutchSide side) { return columns[side_index(side)]; }
    const nlohmann::ordered_json& column(ClutchSide side) const {
        return columns[side_index(side)];
    }
    static std::size_t side_index(ClutchSide side) { return side == ClutchSide::current ? 0 : 1; }
};

// Tells whether brand is the OEM clutch (any other brand has the progressive springs).
bool is_oem_clutch(std::string_view brand);

// The keys of the spring values brand uses, in reading order.
std::vector<std::string_view> spring_keys(std::string_view brand);

// The panel values from the next column's map and the current column's map, each key from its
// map when present and of the tool's kind, else its default; the brand and the delta rpm come
// from data_next alone.
ClutchValues load_clutch_values(const nlohmann::ordered_json& data_next,
                                const nlohmann::ordered_json& data_current);

// Gives the text of an input: the column and the key whose value it shows. The delta rpm input
// is (ClutchSide::next, DELTA_RPM_KEY).
using ClutchInputText = std::function<std::string(ClutchSide side, std::string_view key)>;

// Reads the inputs into values as a save does: the brand, the measured stacks, the housing
// spaces and brand's spring values of both columns, and the delta rpm. Each input is read on its
// own: one whose text cannot be read keeps its held value, and every other takes its text, so a
// typo in one input never drops the edits of the others. The plate lists are not read here.
void read_clutch_inputs(ClutchValues& values, std::string_view brand, const ClutchInputText& text);

// Writes the current column into data_current and the next column into data_next: the brand,
// the plate lists, the measured stack, the housing space and the spring keys of the held brand;
// the delta rpm into data_next only. Every other key stays. A map that is not an object (never
// one of a record) becomes one.
void write_clutch_values(const ClutchValues& values, nlohmann::ordered_json& data_next,
                         nlohmann::ordered_json& data_current);

// Reads a spring count: a whole number (blanks and a sign allowed, no point); nothing for any
// other text, a count beyond the 64-bit range included, which would otherwise be stored clamped.
std::optional<std::int64_t> read_spring_count(std::string_view text);

// Reads a plate list: the text cut at every comma, each piece trimmed, empty pieces dropped,
// every other one a decimal number with a point; nothing when a piece cannot be read. An empty
// text is the empty list.
std::optional<std::vector<double>> read_plate_list(std::string_view text);

// The thicknesses of a held plate list (mm).
std::vector<double> plate_thicknesses(const nlohmann::ordered_json& list);

// The text an input shows for a held value: a whole number in digits (6), a floating-point
// number in its shortest exact form (38.0), a list its values joined by ", ".
std::string held_value_text(const nlohmann::ordered_json& value);

}  // namespace ombrivo
