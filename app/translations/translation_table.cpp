/*
 * Keys are looked up by binary search over rows that someone else owns. The constructor refuses
 * rows out of order, and find relies on that order without testing it again. language_index
 * supplies the matching column, since codes and texts share one order. translation_table ties this
 * to the program's own rows.
 */
#include "translations/translation_table.h"

#include <algorithm>
#include <stdexcept>

#include "translations/translation_texts.h"

namespace ombrivo {

// The position found doubles as the index into a row's texts: "fr" gives 2. The comparison is
// exact, so "FR" gives nullopt.
std::optional<std::size_t> language_index(std::string_view code) {
    const auto found = std::find(LANGUAGE_CODES.begin(), LANGUAGE_CODES.end(), code);
    if (found == LANGUAGE_CODES.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - LANGUAGE_CODES.begin());
}

// Checks each neighbouring pair once, at construction, because find could miss existing keys in
// unsorted rows. Equal neighbours are refused as well. Only the span is stored, not the rows.
TranslationTable::TranslationTable(std::span<const TranslationRow> rows) : rows_(rows) {
    if (!keys_strictly_ascending(rows)) {
        throw std::invalid_argument("translation rows must be sorted by key, each key once");
    }
}

const TranslationRow* TranslationTable::find(std::string_view key) const {
    const auto found =
        std::lower_bound(rows_.begin(), rows_.end(), key,
                         [](const TranslationRow& row, std::string_view k) { return row.key < k; });
    // lower_bound gives the first row whose key is not less than the wanted one, which may be a
    // different key: "track_cond" lands on "track_cond_damp". The end test comes first because the
    // end position must not be dereferenced.
    if (found == rows_.end() || found->key != key) {
        return nullptr;
    }
    // Points into the rows themselves, so it stays valid as long as they do, even after the table
    // object is gone.
    return &*found;
}

const TranslationTable& translation_table() {
    // Built on the first call, with initialisation that the language makes thread-safe, so the
    // constructor's order check runs once here. Later calls return the same object.
    static const TranslationTable table(translation_rows());
    return table;
}

}  // namespace ombrivo
