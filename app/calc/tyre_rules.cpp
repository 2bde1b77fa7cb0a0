/*
 * Holds the tyre catalogue as constant tables and turns it into choices and texts. A wheel size
 * leads to its brands, a brand to its sizes, and a size to its compounds; tyre_structure_for takes
 * the first step, and its result feeds sorted_brands and tyre_blocks. A selection is three
 * separate lists, which three_parts joins for both the short label and the stored summary. The
 * tables refer to each other through views of static arrays, so no names are copied until a
 * function builds its result.
 */
#include "calc/tyre_rules.h"

#include <algorithm>
#include <cstddef>

namespace ombrivo {
namespace {

// Compound lists shared by several sizes.
constexpr std::string_view PMT_FRONT_SLICK[] = {"SS", "S", "M", "H"};
// The order within a compound list matters: tyre_blocks offers compounds in the order it first
// meets them.
constexpr std::string_view PMT_REAR_SLICK[] = {"R", "SS", "S", "M"};
constexpr std::string_view PMT_RAIN[] = {"Rain"};
constexpr std::string_view PIRELLI_SMALL_SLICK[] = {"SC1"};
constexpr std::string_view PIRELLI_SMALL_RAIN[] = {"SCR1"};
constexpr std::string_view PIRELLI_SC1_SC2[] = {"SC1", "SC2"};
constexpr std::string_view PIRELLI_SC1_SC3[] = {"SC1", "SC2", "SC3"};
constexpr std::string_view PIRELLI_SCX_SC2[] = {"SCX", "SC0", "SC1", "SC2"};
constexpr std::string_view PIRELLI_RAIN[] = {"SCR1", "SCR2"};
constexpr std::string_view DUNLOP_FRONT_SLICK[] = {"MS1", "MS2", "MS3", "MS4"};
constexpr std::string_view DUNLOP_REAR_SLICK[] = {"MS0", "MS1", "MS2", "MS3", "MS4"};
constexpr std::string_view DUNLOP_D212[] = {"M", "E"};
constexpr std::string_view DUNLOP_RAIN[] = {"W1", "W2"};

// Front, 10 and 12 inch (the same content).
constexpr TyreSize PMT_FRONT_SMALL[] = {
    {"Slick 90/85", PMT_FRONT_SLICK},  {"Slick 90/90", PMT_FRONT_SLICK},
    {"Slick 100/85", PMT_FRONT_SLICK}, {"Slick 100/90", PMT_FRONT_SLICK},
    {"Rain 90/90", PMT_RAIN},          {"Rain 100/85", PMT_RAIN},
};
constexpr TyreSize PIRELLI_FRONT_SMALL[] = {
    {"Slick 100/80", PIRELLI_SMALL_SLICK},
    {"Rain 100/80", PIRELLI_SMALL_RAIN},
};
// One table serves two wheel sizes, so an edit here changes both the 10 and the 12 inch choices.
constexpr TyreBrand FRONT_SMALL[] = {
    {"PMT", PMT_FRONT_SMALL},
    {"Pirelli", PIRELLI_FRONT_SMALL},
};

// Front, 17 inch.
constexpr TyreSize PIRELLI_FRONT_17[] = {
    {"Diablo Superbike NHS 100/70", PIRELLI_SC1_SC2},
    {"Diablo Superbike NHS 110/70", PIRELLI_SC1_SC2},
    {"Diablo Superbike NHS 120/70", PIRELLI_SC1_SC3},
    {"Diablo Superbike NHS 125/70", PIRELLI_SC1_SC3},
    {"Diablo Rain NHS 100/70", PIRELLI_RAIN},
    {"Diablo Rain NHS 110/70", PIRELLI_RAIN},
    {"Diablo Rain NHS 120/70", PIRELLI_RAIN},
};
constexpr TyreSize DUNLOP_FRONT_17[] = {
    {"KR106 Slick 90/80", DUNLOP_FRONT_SLICK},   {"KR106 Slick 120/70", DUNLOP_FRONT_SLICK},
    {"KR106 Slick 125/80", DUNLOP_FRONT_SLICK},  {"KR109 Slick 125/80", DUNLOP_FRONT_SLICK},
    {"GP Racer Slick D212 120/70", DUNLOP_D212}, {"KR191 Rain 120/70", DUNLOP_RAIN},
};
constexpr TyreBrand FRONT_17[] = {
    {"Pirelli", PIRELLI_FRONT_17},
    {"Dunlop", DUNLOP_FRONT_17},
};

// Rear, 10 and 12 inch (the same content).
constexpr TyreSize PMT_REAR_SMALL[] = {
    {"Slick 120/80", PMT_REAR_SLICK},
    {"Slick 110/80", PMT_REAR_SLICK},
    {"Rain 120/80", PMT_RAIN},
};
constexpr TyreSize PIRELLI_REAR_SMALL[] = {
    {"Slick 120/80", PIRELLI_SMALL_SLICK},
    {"Rain 120/80", PIRELLI_SMALL_RAIN},
};
constexpr TyreBrand REAR_SMALL[] = {
    {"PMT", PMT_REAR_SMALL},
    {"Pirelli", PIRELLI_REAR_SMALL},
};

// Rear, 17 inch.
constexpr TyreSize PIRELLI_REAR_17[] = {
    {"Diablo Superbike NHS 120/70", PIRELLI_SC1_SC2},
    {"Diablo Superbike NHS 140/70", PIRELLI_SC1_SC2},
    {"Diablo Superbike NHS 180/60", PIRELLI_SCX_SC2},
    {"Diablo Superbike NHS 190/60", PIRELLI_SCX_SC2},
    {"Diablo Superbike NHS 200/65", PIRELLI_SCX_SC2},
    {"Diablo Rain NHS 125/70", PIRELLI_RAIN},
    {"Diablo Rain NHS 140/70", PIRELLI_RAIN},
    {"Diablo Rain NHS 190/60", PIRELLI_RAIN},
    {"Diablo Rain NHS 200/60", PIRELLI_RAIN},
};
constexpr TyreSize DUNLOP_REAR_17[] = {
    {"KR108 Slick 115/75", DUNLOP_REAR_SLICK},   {"KR108 Slick 180/55", DUNLOP_REAR_SLICK},
    {"KR108 Slick 195/65", DUNLOP_REAR_SLICK},   {"KR108 Slick 200/70", DUNLOP_REAR_SLICK},
    {"KR108 Slick 205/60", DUNLOP_REAR_SLICK},   {"GP Racer Slick D212 190/55", DUNLOP_D212},
    {"GP Racer Slick D212 200/55", DUNLOP_D212}, {"KR393 Rain 190/55", DUNLOP_RAIN},
    {"KR393 Rain 200/60", DUNLOP_RAIN},
};
constexpr TyreBrand REAR_17[] = {
    {"Pirelli", PIRELLI_REAR_17},
    {"Dunlop", DUNLOP_REAR_17},
};

// The wheel size is a text key compared exactly, so "17.0" or "17 " finds no entry.
constexpr WheelTyres FRONT_TABLE[] = {{"10", FRONT_SMALL}, {"12", FRONT_SMALL}, {"17", FRONT_17}};
constexpr WheelTyres REAR_TABLE[] = {{"10", REAR_SMALL}, {"12", REAR_SMALL}, {"17", REAR_17}};

constexpr DefaultSelection FRONT_DEFAULTS[] = {
    {"10", "PMT", "Slick 90/85", "SS"},
    {"12", "PMT", "Slick 100/90", "SS"},
    {"17", "Pirelli", "Slick 120/70", "SC1"},
};
constexpr DefaultSelection REAR_DEFAULTS[] = {
    {"10", "PMT", "Slick 120/80", "R"},
    {"12", "PMT", "Slick 120/80", "R"},
    {"17", "Pirelli", "Slick 180/55", "SC1"},
};

// The two limits belong together: 37 kept characters plus three dots make 40, so a cut label is as
// long as the longest whole one.
constexpr std::size_t LABEL_LIMIT = 40;  // characters shown whole
constexpr std::size_t LABEL_KEPT = 37;   // characters kept before "..."

// when_empty stands in only for a list without parts; a list holding one empty text gives "".
std::string join(const std::vector<std::string>& parts, std::string_view separator,
                 std::string_view when_empty) {
    if (parts.empty()) {
        return std::string(when_empty);
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

// Brand "PMT", no sizes and compounds "SS" and "S" give "PMT | - | SS, S" when "-" stands for an
// empty list. Both separators stay in place, so each part keeps its position.
std::string three_parts(const TyreSelection& selection, std::string_view when_empty) {
    return join(selection.brands, ", ", when_empty) + " | " +
           join(selection.sizes, ", ", when_empty) + " | " +
           join(selection.compounds, ", ", when_empty);
}

// In UTF-8 the bytes after a character's first have the top bits 10. For "è", stored as C3 A8, C3
// masks to C0 and starts the character, while A8 masks to 80 and continues it.
bool continues_character(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The byte offset after the first `count` characters of UTF-8 `text` (its size when shorter).
std::size_t offset_after(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t seen = 0; offset < text.size(); ++offset) {
        if (!continues_character(static_cast<unsigned char>(text[offset]))) {
            // Returns at the start of the next character, not right after counting the last, so
            // trailing bytes are included. For "aèb" and count 2, offsets 0 and 1 start
            // characters, 2 continues one, and 3 is returned.
            if (seen == count) {
                return offset;
            }
            ++seen;
        }
    }
    return offset;
}

}  // namespace

// These views point at arrays with static storage, so they and the names reached through them stay
// valid for the whole run.
const std::span<const WheelTyres> TYRE_STRUCTURE_FRONT = FRONT_TABLE;
const std::span<const WheelTyres> TYRE_STRUCTURE_REAR = REAR_TABLE;
const std::span<const DefaultSelection> DEFAULT_FRONT_SELECTION = FRONT_DEFAULTS;
const std::span<const DefaultSelection> DEFAULT_REAR_SELECTION = REAR_DEFAULTS;

std::span<const TyreBrand> tyre_structure_for(std::span<const WheelTyres> table,
                                              std::string_view wheel_size) {
    for (const WheelTyres& wheel : table) {
        if (wheel.wheel_size == wheel_size) {
            return wheel.brands;
        }
    }
    // An unknown wheel size gives an empty span, which sorted_brands and tyre_blocks turn into
    // empty lists.
    return {};
}

TyreSelection default_selection(std::span<const DefaultSelection> defaults,
                                std::string_view wheel_size) {
    for (const DefaultSelection& d : defaults) {
        if (d.wheel_size == wheel_size) {
            // Each of the three lists gets exactly one entry, copied into its own string.
            return {{std::string(d.brand)}, {std::string(d.size)}, {std::string(d.compound)}};
        }
    }
    // Three empty lists: the label shows "- | - | -" and the stored summary is "".
    return {};
}

std::vector<std::string> sorted_brands(std::span<const TyreBrand> structure) {
    std::vector<std::string> brands;
    for (const TyreBrand& brand : structure) {
        brands.emplace_back(brand.brand);
    }
    // std::string compares bytes as unsigned values: character-code order for UTF-8.
    std::sort(brands.begin(), brands.end());
    return brands;
}

// The brand keeps equal names apart: "Slick 120/80" exists for both PMT and Pirelli on small rear
// wheels, but the keys differ.
std::string tyre_key(std::string_view brand, std::string_view name) {
    std::string key(brand);
    key += ' ';
    key += name;
    return key;
}

// Blocks follow the order of ticked_brands, not that of the table, and a brand ticked twice gives
// two blocks. A brand that this wheel size doesn't have is passed over, so ticks left from another
// wheel size do no harm.
std::vector<TyreBlock> tyre_blocks(std::span<const TyreBrand> structure,
                                   const std::vector<std::string>& ticked_brands) {
    std::vector<TyreBlock> blocks;
    for (const std::string& brand : ticked_brands) {
        const auto entry = std::find_if(structure.begin(), structure.end(),
                                        [&](const TyreBrand& b) { return b.brand == brand; });
        if (entry == structure.end() || entry->sizes.empty()) {
            continue;
        }
        TyreBlock block{brand, {}, {}};
        // Several sizes share a compound list, so each compound is added once, at its first
        // appearance. PMT's small front sizes yield SS, S, M, H from the first slick and Rain from
        // the first rain tyre. The views in seen point into the structure and must not outlive it.
        std::vector<std::string_view> seen;
        for (const TyreSize& size : entry->sizes) {
            block.sizes.push_back({tyre_key(brand, size.name), std::string(size.name)});
            for (const std::string_view compound : size.compounds) {
                if (std::find(seen.begin(), seen.end(), compound) == seen.end()) {
                    seen.push_back(compound);
                    block.compounds.push_back({tyre_key(brand, compound), std::string(compound)});
                }
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::string block_heading(std::string_view brand) {
    return "=== " + std::string(brand) + " ===";
}

std::string selection_label(const TyreSelection& selection) {
    std::string label = three_parts(selection, "-");
    // An offset short of the end means a 41st character exists; a label of exactly 40 stays whole.
    // Counting characters instead of bytes keeps the cut from splitting one.
    if (offset_after(label, LABEL_LIMIT) < label.size()) {
        label.resize(offset_after(label, LABEL_KEPT));
        label += "...";
    }
    return label;
}

std::string stored_summary(const TyreSelection& selection) {
    const std::string text = three_parts(selection, "");
    // Trims the separators that empty lists leave at the ends: with only the size "Slick 120/80"
    // chosen, " | Slick 120/80 | " becomes "Slick 120/80". An empty middle part stays visible, as
    // in "PMT |  | SS".
    const auto first = text.find_first_not_of(" |");
    if (first == std::string::npos) {
        return {};
    }
    // Can't fail, because a character outside the trimmed set was just found; last is at or after
    // first.
    const auto last = text.find_last_not_of(" |");
    return text.substr(first, last - first + 1);
}

}  // namespace ombrivo
