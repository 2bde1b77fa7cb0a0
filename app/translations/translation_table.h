#pragma once

// The translation table as data: one row per key with its text in each of the five languages.
//
// The rows are kept sorted by key, so a lookup is a binary search and the table needs no start-up
// work: it is a constant that exists before anything can call t(). The sorting of the shipped
// table is checked when it is compiled. An empty text stands for a missing one.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "translations/translations_export.h"

namespace ombrivo {

inline constexpr std::size_t LANGUAGE_COUNT = 5;

// The language codes, in the order of the texts of a row; Italian is the fallback language.
inline constexpr std::array<std::string_view, LANGUAGE_COUNT> LANGUAGE_CODES{"it", "en", "fr", "de",
                                                                             "es"};

// Takes a language code; gives its position in LANGUAGE_CODES, or nothing for another text.
OMBRIVO_TRANSLATIONS_EXPORT std::optional<std::size_t> language_index(std::string_view code);

struct TranslationRow {
    std::string_view key;
    std::array<std::string_view, LANGUAGE_COUNT> texts;
};

// Takes rows; gives whether their keys are strictly ascending (sorted and each once).
constexpr bool keys_strictly_ascending(std::span<const TranslationRow> rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (!(rows[i - 1].key < rows[i].key)) {
            return false;
        }
    }
    return true;
}

// A view of rows sorted by key, looked up by exact, case-sensitive key.
class OMBRIVO_TRANSLATIONS_EXPORT TranslationTable {
  public:
    // Takes rows that outlive the table; throws std::invalid_argument unless their keys are
    // strictly ascending.
    explicit TranslationTable(std::span<const TranslationRow> rows);

    // Takes a key; gives its row, or nullptr when the table has none.
    const TranslationRow* find(std::string_view key) const;

    // Gives every row, sorted by key.
    std::span<const TranslationRow> rows() const { return rows_; }

  private:
    std::span<const TranslationRow> rows_;
};

// Gives the program's translation table.
OMBRIVO_TRANSLATIONS_EXPORT const TranslationTable& translation_table();

}  // namespace ombrivo
