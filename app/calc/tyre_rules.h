#pragma once

// The allowed-tyre rules of a new archive: the fixed tables of tyre makers, sizes and compounds
// per wheel size, the default selection of each wheel size, the columns the tyre dialog shows
// for the ticked brands, and the two summaries of a selection (the form's label and the text
// stored in the profile).
//
// Order carries meaning in the tables: sizes are shown in table order and a brand's compounds in
// the order they first appear among its sizes, so the tables are arrays, never sorted maps
// ("Rain ..." would land before "Slick ..."). Only the brands are sorted, by character code.
//
// The dialog names a size or a compound by a key that starts with its brand ("Pirelli SC1"),
// while the defaults hold bare names: a default therefore ticks its brand box and no other.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivo {

// One tyre size of a brand with its compounds, in table order.
struct TyreSize {
    std::string_view name;
    std::span<const std::string_view> compounds;
};

// One brand with its sizes, in table order.
struct TyreBrand {
    std::string_view brand;
    std::span<const TyreSize> sizes;
};

// The brands offered for one wheel size.
struct WheelTyres {
    std::string_view wheel_size;
    std::span<const TyreBrand> brands;
};

// Wheel size ("10", "12", "17") to brand to size to compounds, front and rear axle.
extern const std::span<const WheelTyres> TYRE_STRUCTURE_FRONT;
extern const std::span<const WheelTyres> TYRE_STRUCTURE_REAR;

// A tyre selection: the lists stored under "Marca", "Misura" and "Mescola".
struct TyreSelection {
    std::vector<std::string> brands;
    std::vector<std::string> sizes;
    std::vector<std::string> compounds;

    friend bool operator==(const TyreSelection&, const TyreSelection&) = default;
};

// The default of one wheel size: one brand, one size and one compound, bare names.
struct DefaultSelection {
    std::string_view wheel_size;
    std::string_view brand;
    std::string_view size;
    std::string_view compound;
};

extern const std::span<const DefaultSelection> DEFAULT_FRONT_SELECTION;
extern const std::span<const DefaultSelection> DEFAULT_REAR_SELECTION;

// The brands of `wheel_size` in `table`; empty for a wheel size the table does not know.
std::span<const TyreBrand> tyre_structure_for(std::span<const WheelTyres> table,
                                              std::string_view wheel_size);

// The default selection of `wheel_size` in `defaults`; empty lists for an unknown wheel size.
TyreSelection default_selection(std::span<const DefaultSelection> defaults,
                                std::string_view wheel_size);

// The brands of `structure` sorted by character code ("Dunlop", "PMT", "Pirelli").
std::vector<std::string> sorted_brands(std::span<const TyreBrand> structure);

// The key of a size or compound box: brand, one blank, name.
std::string tyre_key(std::string_view brand, std::string_view name);

// One box of the sizes or compounds column: its key and the bare name it shows.
struct TyreChoice {
    std::string key;
    std::string name;
};

// One brand's block in the sizes and compounds columns.
struct TyreBlock {
    std::string brand;
    std::vector<TyreChoice> sizes;      // table order
    std::vector<TyreChoice> compounds;  // distinct, in order of first appearance
};

// The blocks for the ticked brands, in the order given; a brand without sizes in `structure`
// (or not in it at all) gives no block.
std::vector<TyreBlock> tyre_blocks(std::span<const TyreBrand> structure,
                                   const std::vector<std::string>& ticked_brands);

// The heading of a brand's block: "=== {brand} ===".
std::string block_heading(std::string_view brand);

// The form's summary: the three lists each joined with ", " ("-" when empty), joined with
// " | "; a text longer than 40 characters is cut to its first 37 followed by "...".
std::string selection_label(const TyreSelection& selection);

// The summary stored in the profile: "{brands} | {sizes} | {compounds}" with every blank and
// "|" removed from both ends; never shortened, an empty list leaves an empty part.
std::string stored_summary(const TyreSelection& selection);

}  // namespace ombrivo
