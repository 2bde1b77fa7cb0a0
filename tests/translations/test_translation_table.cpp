/*
 * Checks the table that finds a row of texts by key, and the language order that those texts
 * follow. Construction demands strictly rising keys, and find answers with a pointer to the row or
 * null.
 */
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

#include "translations/translation_table.h"

namespace ombrivo {
namespace {

constexpr TranslationRow ROWS[] = {
    {"gear", {"Marcia", "Gear", "Vitesse", "Gang", "Marcha"}},
    {"gear_n", {"Marcia {n}", "Gear {n}", "Vitesse {n}", "Gang {n}", "Marcha {n}"}},
    {"save", {"Salva", "Save", "Enregistrer", "Speichern", "Guardar"}},
};

// The index is the position in a row's texts, so a change of order would show one language under
// another's code.
TEST(TranslationTable, LanguageIndexFollowsTheCodeOrder) {
    EXPECT_EQ(language_index("it"), 0u);
    EXPECT_EQ(language_index("en"), 1u);
    EXPECT_EQ(language_index("fr"), 2u);
    EXPECT_EQ(language_index("de"), 3u);
    EXPECT_EQ(language_index("es"), 4u);
    EXPECT_EQ(language_index("IT"), std::nullopt);
    EXPECT_EQ(language_index(""), std::nullopt);
}

TEST(TranslationTable, RefusesRowsOutOfOrderOrRepeated) {
    constexpr TranslationRow unsorted[] = {{"b", {"b", "b", "b", "b", "b"}},
                                           {"a", {"a", "a", "a", "a", "a"}}};
    constexpr TranslationRow repeated[] = {{"a", {"a", "a", "a", "a", "a"}},
                                           {"a", {"a", "a", "a", "a", "a"}}};
    EXPECT_THROW(TranslationTable{unsorted}, std::invalid_argument);
    EXPECT_THROW(TranslationTable{repeated}, std::invalid_argument);
    // No rows at all is a valid table, not an ordering error.
    EXPECT_NO_THROW(TranslationTable{std::span<const TranslationRow>()});
}

TEST(TranslationTable, FindsEveryRowAndNothingElse) {
    const TranslationTable table{ROWS};
    for (const TranslationRow& row : ROWS) {
        // Compares addresses, not contents: the table must point into ROWS and not at copies.
        EXPECT_EQ(table.find(row.key), &row);
    }
    // Near misses: a shortened key, a trailing space or underscore, another case, and keys sorting
    // before the first row and after the last.
    for (const char* key : {"", "a", "gea", "gear_n ", "zzz", "save_", "Save"}) {
        EXPECT_EQ(table.find(key), nullptr) << key;
    }
}

}  // namespace
}  // namespace ombrivo
