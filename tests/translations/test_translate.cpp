/*
 * Checks how a key, a language code and optional fields become a text. The Translate tests use a
 * small local table with gaps, which exposes the chain from the chosen language to Italian to the
 * key itself. The TranslateCurrent tests go through t() and the shared lang_manager(), so they
 * change global state that their fixture has to put back.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "translations/language_manager.h"
#include "translations/translate.h"

namespace ombrivo {
namespace {

// A small table showing each fallback: full rows, a row without German, a row with only German.
constexpr TranslationRow FIXTURE_ROWS[] = {
    {"both_missing", {"", "Only English", "", "", ""}},
    {"gear_n", {"Marcia {n}", "Gear {n}", "Vitesse {n}", "Gang {n}", "Marcha {n}"}},
    {"no_german", {"Solo italiano", "English", "Français", "", "Español"}},
    {"no_italian_no_german", {"", "English", "", "", ""}},
    {"save", {"Salva", "Save", "Enregistrer", "Speichern", "Guardar"}},
};

class Translate : public ::testing::Test {
  protected:
    // The table's constructor throws on rows that are out of key order or repeated, so a new
    // fixture row has to go in its sorted place.
    TranslationTable table{FIXTURE_ROWS};
};

TEST_F(Translate, GivesTheTextOfTheLanguage) {
    // Same order as LANGUAGE_CODES, it, en, fr, de, es, because the loop pairs the two by index.
    const std::array<const char*, 5> expected{"Salva", "Save", "Enregistrer", "Speichern",
                                              "Guardar"};
    for (std::size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
        EXPECT_EQ(translate(table, LANGUAGE_CODES[i], "save"), expected[i]);
    }
}

// An unknown key is returned as it stands even when it looks like a text to fill: "missing {n}"
// keeps its placeholder although n is given.
TEST_F(Translate, KeyNotInTheTableComesBackUnchanged) {
    EXPECT_EQ(translate(table, "en", "missing_key"), "missing_key");
    EXPECT_EQ(translate(table, "en", "missing {n}", {{"n", 1}}), "missing {n}");
    EXPECT_EQ(translate(table, "en", "Save"), "Save");  // keys are case-sensitive
    EXPECT_EQ(translate(table, "en", ""), "");
}

// English is no fallback. both_missing has an English text, yet German gives the key, and so does
// Italian for the row where Italian is empty.
TEST_F(Translate, EmptyTextFallsBackToItalianThenToTheKey) {
    EXPECT_EQ(translate(table, "de", "no_german"), "Solo italiano");
    EXPECT_EQ(translate(table, "fr", "no_german"), "Français");
    EXPECT_EQ(translate(table, "de", "both_missing"), "both_missing");
    EXPECT_EQ(translate(table, "en", "both_missing"), "Only English");
    EXPECT_EQ(translate(table, "it", "no_italian_no_german"), "no_italian_no_german");
}

// Language codes are case-sensitive: "EN" is not "en", so the result is "Salva" and not "Save".
TEST_F(Translate, UnknownLanguageReadsAsItalian) {
    EXPECT_EQ(translate(table, "EN", "save"), "Salva");
}

TEST_F(Translate, FieldsFillTheChosenText) {
    EXPECT_EQ(translate(table, "en", "gear_n"), "Gear {n}");
    EXPECT_EQ(translate(table, "en", "gear_n", {{"n", 3}}), "Gear 3");
    EXPECT_EQ(translate(table, "de", "gear_n", {{"n", "4"}}), "Gang 4");
    // A field set that lacks n leaves the text unfilled, the same result as passing no fields.
    EXPECT_EQ(translate(table, "en", "gear_n", {{"m", 3}}), "Gear {n}");
}

// t() reads the program's table in lang_manager's language.
class TranslateCurrent : public ::testing::Test {
  protected:
    // Runs after a failed assertion too. The tests here expect Italian at their start without
    // setting it, so a language left behind would break the next one.
    void TearDown() override { lang_manager().set_language("it"); }
};

TEST_F(TranslateCurrent, FollowsTheCurrentLanguage) {
    EXPECT_EQ(t("app_title"), "OMBRIVO - Archivio Assetti");
    lang_manager().set_language("fr");
    EXPECT_EQ(t("app_title"), "OMBRIVO - Archive Réglages");
    lang_manager().set_language("en");
    EXPECT_EQ(t("gear_n"), "Gear {n}");
    EXPECT_EQ(t("not_a_key"), "not_a_key");
    EXPECT_EQ(t("not_a_key", {{"err", "x"}}), "not_a_key");
}

TEST_F(TranslateCurrent, ErrorTextsTakeTheirField) {
    EXPECT_EQ(t("error_save_session"), "Impossibile salvare la sessione:\n{err}");
    EXPECT_EQ(t("error_save_session", {{"err", "disk full"}}),
              "Impossibile salvare la sessione:\ndisk full");
    EXPECT_EQ(t("error_save_session", {{"name", "FP1"}}),
              "Impossibile salvare la sessione:\n{err}");
    lang_manager().set_language("de");
    EXPECT_EQ(t("error_save_session", {{"err", "Platte voll"}}),
              "Session kann nicht gespeichert werden:\nPlatte voll");
    lang_manager().set_language("en");
    EXPECT_EQ(t("save_ok_msg", {{"name", "Free Practice 2"}}),
              "New session 'Free Practice 2' saved successfully.");
}

TEST_F(TranslateCurrent, FormattedFieldsOfTheTable) {
    lang_manager().set_language("en");
    // 13499.5 is an exact tie and goes to the even 13500 before the comma is put in; 0.125 below
    // becomes 0.12 by the same rule.
    EXPECT_EQ(t("chart_rpm_max_label", {{"val", 13499.5}}), "Max RPM 13,500");
    EXPECT_EQ(t("wizard_fuel_calc_litres", {{"litres", 0.125}}),
              "Recommended Fuel: 0.12 Litres\n(Safety margin included)");
    EXPECT_THROW(t("wizard_fuel_calc_litres", {{"litres", "7.5"}}), FormatError);
}

TEST_F(TranslateCurrent, CanBeCalledFromInsideAListener) {
    std::string seen;
    // The callback runs inside set_language and must already read German, so the manager has to
    // store the new language before it calls its listeners.
    LanguageListener listener([&] { seen = t("app_title"); });
    lang_manager().set_language("de");
    EXPECT_EQ(seen, "OMBRIVO - Setup-Archiv");
}

}  // namespace
}  // namespace ombrivo
