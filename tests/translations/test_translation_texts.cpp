/*
 * Holds the translation table against two fixture files and against rules on the wording itself.
 * Each test that needs a fixture reads it anew, so the tests share no changing state and can run
 * in any order. placeholder_names takes the brace fields out of a text for the placeholder tests,
 * while row gives the tests of single texts a lookup that cannot yield null. In a row's texts,
 * index 0 is Italian and index 1 English, in step with LANGUAGE_CODES.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "support/support.h"
#include "translations/placeholders.h"
#include "translations/translate.h"
#include "translations/translation_texts.h"

namespace ombrivo {
namespace {

// The shipped table against what the views rely on: the key list and the bound texts are kept as
// fixtures apart from the table, so that an edit of the table cannot change both at once.

std::filesystem::path fixture(const char* name) {
    return test::test_data_dir() / "translations" / name;
}

// Blank lines are skipped and repeated keys collapse in the set. A file that cannot be opened
// yields an empty set, which the caller's size assertion catches.
std::set<std::string> expected_keys() {
    std::ifstream in(fixture("keys.txt"));
    std::set<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            keys.insert(line);
        }
    }
    return keys;
}

// The parser throws on a missing or malformed file, which fails the calling test. The ordered type
// keeps the file's order, so mismatches are reported in that order.
nlohmann::ordered_json bound_texts() {
    std::ifstream in(fixture("bound_texts.json"));
    return nlohmann::ordered_json::parse(in);
}

std::string lower_ascii(std::string_view text) {
    std::string lowered(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of accented UTF-8 letters would be where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The field names of a text's placeholders; empty when a brace stands outside a placeholder.
std::optional<std::set<std::string>> placeholder_names(std::string_view text) {
    std::set<std::string> names;
    std::size_t pos = 0;
    // Each round starts just past the last closed placeholder, so a '}' found first has no opener.
    // In "{val:.1f} kg" the brace at 0 closes at 8, the field is "val:.1f" and the name "val"; the
    // next search finds nothing and ends the loop.
    while ((pos = text.find_first_of("{}", pos)) != std::string_view::npos) {
        const std::size_t close = text.find('}', pos);
        if (text[pos] == '}' || close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view field = text.substr(pos + 1, close - pos - 1);
        // Without a colon, find gives npos and the whole field becomes the name.
        const std::string_view name = field.substr(0, field.find(':'));
        // all_of is true for an empty range, so the explicit check is what refuses "{}" and
        // "{:.1f}". Digits and capitals are refused as well.
        const bool plain_name = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || c == '_';
        });
        // The name check sees only what stands before the colon; the search for '{' also catches
        // one opened inside the format part, as in "{val:{x}".
        if (!plain_name || field.find('{') != std::string_view::npos) {
            return std::nullopt;
        }
        // A set keeps each name once, so translations may reorder or repeat a placeholder and
        // still compare equal.
        names.emplace(name);
        pos = close + 1;
    }
    return names;
}

// Throws for an unknown key, so a missing row fails the test with the key in the message instead
// of dereferencing null.
const TranslationRow& row(std::string_view key) {
    const TranslationRow* found = translation_table().find(key);
    if (found == nullptr) {
        throw std::out_of_range(std::string(key));
    }
    return *found;
}

TEST(TranslationTexts, HoldsExactlyTheKeysOfTheInterface) {
    const std::set<std::string> expected = expected_keys();
    ASSERT_EQ(expected.size(), 524u);
    std::set<std::string> actual;
    for (const TranslationRow& r : translation_rows()) {
        actual.emplace(r.key);
    }
    EXPECT_EQ(actual, expected);
    // The set above would hide a key listed twice; the row count rules that out.
    EXPECT_EQ(translation_rows().size(), 524u);
}

TEST(TranslationTexts, EveryTextIsFilledAndNeverTheKey) {
    for (const TranslationRow& r : translation_rows()) {
        for (std::size_t lang = 0; lang < LANGUAGE_COUNT; ++lang) {
            EXPECT_FALSE(r.texts[lang].empty()) << r.key << " " << LANGUAGE_CODES[lang];
            // Goes through translate rather than the row, so the lookup by language code and key
            // is exercised too.
            EXPECT_NE(translate(translation_table(), LANGUAGE_CODES[lang], r.key), r.key)
                << r.key << " " << LANGUAGE_CODES[lang];
        }
    }
}

TEST(TranslationTexts, BoundTextsAreExact) {
    const auto bound = bound_texts();
    ASSERT_EQ(bound.size(), 62u);
    for (const auto& [key, texts] : bound.items()) {
        const TranslationRow& r = row(key);
        for (std::size_t lang = 0; lang < LANGUAGE_COUNT; ++lang) {
            const std::string code(LANGUAGE_CODES[lang]);
            // at throws when the fixture lacks a language, so each bound entry needs a text for
            // every code.
            EXPECT_EQ(r.texts[lang], texts.at(code).get<std::string>()) << key << " " << code;
        }
    }
}

TEST(TranslationTexts, PlaceholdersAreWellFormedAndTheSameInEveryLanguage) {
    const auto bound = bound_texts();
    std::set<std::string> expected_keys_with_fields;
    for (const auto& [key, texts] : bound.items()) {
        if (texts.at("it").get<std::string>().find('{') != std::string::npos) {
            expected_keys_with_fields.insert(key);
        }
    }
    // The fixture's Italian texts decide which keys carry placeholders. Binding another such text
    // changes this count and the total of 62.
    ASSERT_EQ(expected_keys_with_fields.size(), 33u);

    std::set<std::string> keys_with_fields;
    for (const TranslationRow& r : translation_rows()) {
        const auto italian = placeholder_names(r.texts[0]);
        // Has to be an ASSERT, since italian is dereferenced below.
        ASSERT_TRUE(italian) << r.key;
        for (std::size_t lang = 1; lang < LANGUAGE_COUNT; ++lang) {
            // Compares the optionals themselves: a malformed translation gives nullopt, which
            // never equals the Italian set, so it fails here too.
            EXPECT_EQ(placeholder_names(r.texts[lang]), italian)
                << r.key << " " << LANGUAGE_CODES[lang];
        }
        if (!italian->empty()) {
            keys_with_fields.emplace(r.key);
        }
    }
    // Works both ways: a placeholder added to a text that the fixture does not bind fails just as
    // a lost one does.
    EXPECT_EQ(keys_with_fields, expected_keys_with_fields);
}

TEST(TranslationTexts, EveryPlaceholderTextFillsCompletely) {
    // Numbers for the formatted fields, texts for the others, as the callers pass them.
    const std::set<std::string> numeric{"val", "litres"};
    for (const TranslationRow& r : translation_rows()) {
        const auto names = placeholder_names(r.texts[0]);
        // Malformed texts are passed over here because the test before this one reports them.
        if (!names || names->empty()) {
            continue;
        }
        Fields fields;
        for (const std::string& name : *names) {
            // A new field with a number format must be added to numeric, or it receives the text
            // "x".
            fields.push_back({name, numeric.count(name) ? FieldValue(1234.5) : FieldValue("x")});
        }
        for (std::size_t lang = 0; lang < LANGUAGE_COUNT; ++lang) {
            const std::string filled = fill_placeholders(r.texts[lang], fields);
            EXPECT_EQ(filled.find_first_of("{}"), std::string::npos) << r.key;
        }
    }
}

TEST(TranslationTexts, RiderLevelsReadAsTheAdviceExpects) {
    for (std::size_t lang = 0; lang < LANGUAGE_COUNT; ++lang) {
        EXPECT_EQ(lower_ascii(row("level_pro").texts[lang]), "pro");
        // Only the difference from "pro" is required, so the amateur wording stays free in each
        // language.
        EXPECT_NE(lower_ascii(row("level_amateur").texts[lang]), "pro");
    }
}

TEST(TranslationTexts, TrackConditionWordsAreItalianOnly) {
    constexpr std::array<std::array<std::string_view, 2>, 7> FAMILIES{{
        {"track_dry_fast", "track_cond_dry_fast"},
        {"track_dry_slow", "track_cond_dry_slow"},
        {"track_damp_patchy", "track_cond_damp_patchy"},
        {"track_damp", "track_cond_damp"},
        {"track_wet_light", "track_cond_wet_light"},
        {"track_wet_med", "track_cond_wet_medium"},
        {"track_wet_heavy", "track_cond_wet_heavy"},
    }};
    for (const auto& [wizard, sheet] : FAMILIES) {
        // Only the Italian texts must agree within a pair; the English ones may differ, as the
        // patchy pair below shows.
        EXPECT_EQ(row(wizard).texts[0], row(sheet).texts[0]) << wizard;
    }
    EXPECT_EQ(row("track_damp_patchy").texts[0], "Umido a chiazze");
    EXPECT_EQ(row("track_damp_patchy").texts[1], "Damp (Patchy)");
    EXPECT_EQ(row("track_cond_damp_patchy").texts[1], "Damp Patchy");

    // The compound advice finds wet tracks by these Italian words; another language must not
    // match them by accident.
    constexpr std::array<std::string_view, 6> WORDS{"umido",   "bagnato",    "chiazze",
                                                    "leggero", "intermedio", "pesante"};
    // Covers every row, not just the track conditions, and starts at language 1 to leave Italian
    // out. The search is for substrings, so a word hidden inside a longer one counts as a match.
    for (const TranslationRow& r : translation_rows()) {
        for (std::size_t lang = 1; lang < LANGUAGE_COUNT; ++lang) {
            const std::string text = lower_ascii(r.texts[lang]);
            for (std::string_view word : WORDS) {
                EXPECT_EQ(text.find(word), std::string::npos)
                    << r.key << " " << LANGUAGE_CODES[lang] << " holds " << word;
            }
        }
    }
}

// Texts that the views quote or build on.
TEST(TranslationTexts, TextsTheViewsRelyOn) {
    EXPECT_EQ(row("fuel_before").texts[0], "Kg Carburante Iniziale");
    EXPECT_EQ(row("fuel_after").texts[0], "Kg Carburante Finale");
    EXPECT_EQ(row("no_session_no_time").texts[0], "Senza tempo");
    EXPECT_EQ(row("tyre_hot_pressure").texts[0], "Pressione Caldo (bar):");
    EXPECT_EQ(row("tyre_hot_pressure").texts[1], "Hot Pressure (bar):");
    const std::map<std::string_view, std::array<std::string_view, 2>> italian_english{
        {"not_available_rain", {"N/D (Bagnato)", "N/A (Rain)"}},
        {"success", {"Successo", "Success"}},
        {"setup_saved_msg",
         {"Setup di sessione salvato correttamente su disco.",
          "Session setup successfully saved to disk."}},
        {"save_error_title", {"Errore di Salvataggio", "Save Error"}},
    };
    for (const auto& [key, texts] : italian_english) {
        EXPECT_EQ(row(key).texts[0], texts[0]) << key;
        EXPECT_EQ(row(key).texts[1], texts[1]) << key;
    }
    for (std::size_t lang = 0; lang < LANGUAGE_COUNT; ++lang) {
        // The endings are compared exactly, so even a trailing space after the colon or bracket
        // fails.
        EXPECT_TRUE(row("tyre_hot_pressure").texts[lang].ends_with(":"));
        EXPECT_TRUE(row("tyre_warmer_temp").texts[lang].ends_with(":"));
        EXPECT_TRUE(row("stroke_mm_cursor").texts[lang].ends_with("(mm)"));
    }
}

}  // namespace
}  // namespace ombrivo
