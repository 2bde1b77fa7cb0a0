/*
 * Checks the tab that turns typed brake pad and fuel readings into result lines, and the prompt
 * that asks whether the past and the next session are races. Tests fill inputs with type(), click
 * the button through press(), and compare the label's text and colour; the card changes only at
 * copy_to_session(). The first fixture swaps the prompt for a function that records the window and
 * returns answer, so no modal window opens. The second opens the real dialog and drives it from a
 * timer, because the call blocks until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_label.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "text/console.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/dialogs/fuel_session_type_dialog.h"
#include "ui/sheet/maintenance_tab.h"

namespace ombrivo::test {
namespace {

// The 24 fields with an input, as the tab binds them: the card's text fields but the warm-up
// laps.
using BoundField = std::pair<std::string, std::string MaintenanceSettings::*>;
// The list comes from the card's own field table and keeps its order, so tests can pair index i
// with a text made from i. The member pointer gives access to the card's value without naming the
// field, and a field added to the table would trip the count of 24 below.
const std::vector<BoundField> BOUND = [] {
    std::vector<BoundField> bound;
    for (const MaintenanceTextField& field : MAINTENANCE_TEXT_FIELDS) {
        if (std::string_view(field.key) != "warmup_laps") {
            bound.emplace_back(field.key, field.member);
        }
    }
    return bound;
}();

const QColor GREEN("#2da44e");
const QColor RED("#ff0000");

// Swaps standard error for a string while it lives.
class CerrCapture {
  public:
    CerrCapture() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    // The old buffer goes back before text_ is destroyed; otherwise std::cerr would keep writing
    // into a dead string buffer.
    ~CerrCapture() { std::cerr.rdbuf(previous_); }
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;
    std::string text() const { return text_.str(); }

  private:
    // Must stay above previous_: members are initialised in the order of declaration, and the
    // initialiser of previous_ already uses the buffer of text_.
    std::ostringstream text_;
    std::streambuf* previous_;
};

// The card exists from the constructor on, so a test shapes it through card() before build() reads
// it. As host is declared before tab, the tab is destroyed first and its Qt parent cannot delete
// it a second time.
class MaintenanceTabTest : public ::testing::Test {
  protected:
    MaintenanceTabTest() {
        lang_manager().set_language("it");
        environment.session = std::make_shared<SessionSetup>();
        // The host owns the layout through the parent pointer; build() adds the tab to it and
        // would meet a null layout without it.
        new QVBoxLayout(&host);
    }
    ~MaintenanceTabTest() override { lang_manager().set_language("it"); }

    // Builds the tab on the host for the card as it stands; its prompt answers `answer`.
    MaintenanceTab& build() {
        // A repeated call replaces the tab. Qt takes a deleted widget out of its layout, so old
        // tabs do not pile up on the host.
        tab = std::make_unique<MaintenanceTab>(environment, &host);
        host.layout()->addWidget(tab.get());
        // The function reads answer when it is called, so a test can set answer after build() and
        // up to the press. The recorded windows also count how often the tab asked.
        tab->set_asker([this](QWidget* window) {
            asked_over.push_back(window);
            return answer;
        });
        return *tab;
    }

    MaintenanceSettings& card() { return environment.session->maintenance; }

    void type(std::string_view field, const QString& text) {
        QLineEdit* entry = tab->maint_var(field);
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the null
        // entry from being used.
        ASSERT_NE(entry, nullptr) << field;
        entry->setText(text);
    }

    // Presses the button; gives the result's text and leaves its colour in result_colour.
    QString press() {
        tab->maint_btn_calc()->click();
        QLabel* label = tab->maint_result_lbl();
        // A style sheet colour reaches the palette when the widget is polished. The host is not
        // shown in many tests, so that has to be forced before the colour is read.
        label->ensurePolished();
        result_colour = label->palette().color(QPalette::WindowText);
        return label->text();
    }

    RecordingPrompts prompts;  // any message box fails the test
    SheetEnvironment environment;
    QWidget host;
    std::unique_ptr<MaintenanceTab> tab;
    // The default stands for a prompt confirmed with both boxes unticked, practice then practice.
    // std::nullopt stands for a prompt closed without an answer.
    std::optional<SessionKinds> answer = SessionKinds{};
    std::vector<QWidget*> asked_over;
    QColor result_colour;
};

TEST_F(MaintenanceTabTest, InputsStartWithTheCardsReadings) {
    for (std::size_t i = 0; i < BOUND.size(); ++i) {
        // The trailing blank shows that filling copies the card's text as it is; trimming happens
        // only at the copy back.
        card().*BOUND[i].second = "v" + std::to_string(i) + " ";
    }
    card().warmup_laps = "3";
    card().is_race = true;
    build();

    ASSERT_EQ(tab->maint_vars().size(), 24u);
    for (std::size_t i = 0; i < BOUND.size(); ++i) {
        QLineEdit* entry = tab->maint_var(BOUND[i].first);
        ASSERT_NE(entry, nullptr) << BOUND[i].first;
        EXPECT_EQ(entry->text().toStdString(), card().*BOUND[i].second) << BOUND[i].first;
    }
    EXPECT_EQ(tab->maint_var("warmup_laps"), nullptr) << "the warm-up laps have no input";
    EXPECT_EQ(tab->maint_laps_run_var(), tab->maint_var("laps_run"));
    EXPECT_TRUE(tab->maint_is_race_var()->isChecked());
    EXPECT_TRUE(tab->maint_result_lbl()->text().isEmpty());
}

TEST_F(MaintenanceTabTest, ANewCardStartsEmptyAndUnticked) {
    build();
    for (const auto& [field, member] : BOUND) {
        EXPECT_TRUE(tab->maint_var(field)->text().isEmpty()) << field;
    }
    EXPECT_FALSE(tab->maint_is_race_var()->isChecked());
    EXPECT_EQ(tab->maint_var("pads_rem_before_fl")->placeholderText(), "Ant. SX");
    EXPECT_EQ(tab->maint_var("pads_rem_after_r")->placeholderText(), "Post.");
}

TEST_F(MaintenanceTabTest, CopyWritesTheTrimmedInputsAndTheRaceFlagOnly) {
    card().warmup_laps = "2";
    environment.session->notes = "untouched";
    build();
    for (std::size_t i = 0; i < BOUND.size(); ++i) {
        // Only the outer blanks go: " \t3 mm\n " is stored as "3 mm", with the inner space kept.
        type(BOUND[i].first, " \t" + QString::number(i) + " mm\n ");
    }
    tab->maint_is_race_var()->setChecked(true);
    EXPECT_EQ(card().laps_run, "") << "nothing reaches the card before the copy";

    tab->copy_to_session();
    for (std::size_t i = 0; i < BOUND.size(); ++i) {
        EXPECT_EQ(card().*BOUND[i].second, std::to_string(i) + " mm") << BOUND[i].first;
    }
    EXPECT_TRUE(card().is_race);
    EXPECT_EQ(card().warmup_laps, "2");
    EXPECT_EQ(environment.session->notes, "untouched");

    // A second copy shows that unticking is written too, and that an input of blanks overwrites
    // the earlier reading with an empty text.
    tab->maint_is_race_var()->setChecked(false);
    type("fuel_before", "   ");
    tab->copy_to_session();
    EXPECT_FALSE(card().is_race);
    EXPECT_EQ(card().fuel_before, "");
}

TEST_F(MaintenanceTabTest, NothingIsComputedUntilTheButtonIsPressed) {
    build();
    host.show();
    type_text(tab->maint_laps_run_var(), "10");
    type_text(tab->maint_var("brake_pads_min"), "5");
    left_click(tab->maint_is_race_var());
    EXPECT_TRUE(tab->maint_result_lbl()->text().isEmpty());
    EXPECT_TRUE(asked_over.empty());
    EXPECT_EQ(card().laps_run, "") << "typing leaves the card alone";
}

// --- the result lines ---

struct ProjectionCase {
    std::string label;
    std::vector<std::pair<std::string, QString>> typed;  // field, text
    // An empty value would act as a closed prompt. The cases that pass {} expect no question at
    // all, so their asked stays 0.
    std::optional<SessionKinds> answer;
    QString expected;
    // Red is for a projection that stops as a whole, as with bad laps run. An error in the pad or
    // fuel lines leaves the other lines standing and the text green.
    bool red = false;
    // Bad laps run, missing fuel readings and no fuel used all end before the question. In/out
    // laps and planned laps are read after it, so a mistake there still counts one question.
    int asked = 0;
};

class MaintenanceTabProjection : public MaintenanceTabTest,
                                 public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(MaintenanceTabProjection, ShowsTheLinesInTheirColour) {
    const ProjectionCase& c = GetParam();
    build();
    // The texts go in one after another, so a field listed twice ends up with its last text.
    for (const auto& [field, text] : c.typed) {
        type(field, text);
    }
    answer = c.answer;
    const MaintenanceSettings before = card();
    ConsoleCapture console;  // the fuel failures' lines, tested on their own below
    CerrCapture cerr;
    EXPECT_EQ(press(), c.expected);
    EXPECT_EQ(result_colour, c.red ? RED : GREEN);
    EXPECT_EQ(asked_over.size(), static_cast<std::size_t>(c.asked));
    EXPECT_EQ(card(), before) << "the projection changes no card field";
}

using Typed = std::vector<std::pair<std::string, QString>>;

// The fuel used is 10.0 - 4.0 = 6 kg. After practice that gives 6 / 9.6 = 0.625 kg per lap, after
// a race 6 / 9.5 = 0.632, and the 4 kg left last 6.4 or 6.3 laps, shown as 6. A practice of 12
// laps then needs 0.625 x 13.6 + 1.5 = 10.00 kg, and a race 0.625 x 15.5 + 1.5 = 11.19 kg.
const Typed WORKED_FUEL = {{"laps_run", "10"},         {"inlap_outlap", "2"},
                           {"fuel_before", "10.0"},    {"fuel_after", "4.0"},
                           {"target_laps_next", "12"}, {"target_fuel_rem", "1.5"}};

// Appends and does not replace: with laps_run given again, "10" is typed first and the new text
// then overwrites it. The extra entries must therefore stay behind the worked ones.
Typed with(Typed typed, const Typed& more) {
    typed.insert(typed.end(), more.begin(), more.end());
    return typed;
}

// Expected when the fuel readings are empty; the tab then asks no question. The pad cases leave
// fuel out and so end with this line.
const QString ASK_FUEL =
    "CARBURANTE: Compila i campi 'Kg Carburante Iniziale' e 'Kg Carburante "
    "Finale' per calcolare le proiezioni.";
// Expected whenever the minimum is empty, even with all six pad readings there. The fuel part
// still runs, so the fuel cases leave the minimum out and begin with this line.
const QString ASK_MINIMUM =
    "PASTICCHE: Compila lo spessore minimo pasticche per calcolare i giri rimanenti.";

// Pads: 9.0 to 8.1 over 10 laps is 0.090 per lap, and (8.1 - 5) / 0.09 = 34.4 shows as 34. Laps
// are cut towards zero, so -3.3 gives -3 and (4.95 - 5) / 0.105 = -0.48 gives 0. Pads and fuel
// accept a decimal comma, the laps run do not. Planned laps of 12.7 show as 12 but count in full:
// 0.6316 x (12.7 + 1.6) + 1.5 = 10.53. With planned laps of 1e308 at 10 kg per lap the load
// overflows, and only the load line turns into an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaintenanceTabProjection,
    ::testing::Values(
        ProjectionCase{"LapsRunEmpty", {}, {}, "Inserisci i giri percorsi.", true},
        ProjectionCase{"LapsRunZero",
                       {{"laps_run", "0"}},
                       {},
                       "I giri percorsi devono essere più di zero.",
                       true},
        ProjectionCase{"LapsRunNegative",
                       {{"laps_run", "-2"}},
                       {},
                       "I giri percorsi devono essere più di zero.",
                       true},
        ProjectionCase{
            "LapsRunWithACommaIsNoNumber",
            with(WORKED_FUEL, {{"laps_run", "12,5"}, {"brake_pads_min", "5"}}), SessionKinds{},
            "Errore: '12,5' non è un numero (usa il punto come separatore decimale)", true},
        ProjectionCase{"LapsRunOfBlanksIsNoNumber",
                       {{"laps_run", "   "}},
                       {},
                       "Errore: '   ' non è un numero",
                       true},
        ProjectionCase{
            "OnlyTheLapsRun", {{"laps_run", " 12.5 "}}, {}, ASK_MINIMUM + "\n" + ASK_FUEL},
        ProjectionCase{"MinimumMissingEvenWithEveryPad",
                       {{"laps_run", "10"},
                        {"pads_rem_before_fl", "9"},
                        {"pads_rem_before_fr", "9"},
                        {"pads_rem_before_r", "9"},
                        {"pads_rem_after_fl", "8"},
                        {"pads_rem_after_fr", "8"},
                        {"pads_rem_after_r", "8"}},
                       {},
                       ASK_MINIMUM + "\n" + ASK_FUEL},
        ProjectionCase{
            "MinimumNotANumber",
            {{"laps_run", "10"}, {"brake_pads_min", "5 mm"}},
            {},
            "PASTICCHE: Errore nei dati inseriti ('5 mm' non è un numero).\n" + ASK_FUEL},
        ProjectionCase{"EveryPadKind",
                       {{"laps_run", "10"},
                        {"brake_pads_min", "5,0"},
                        {"pads_rem_before_fl", "9,0"},
                        {"pads_rem_after_fl", "8,1"},
                        {"pads_rem_before_fr", "6.0"},
                        {"pads_rem_after_fr", "4.5"},
                        {"pads_rem_before_r", "7"},
                        {"pads_rem_after_r", "7"}},
                       {},
                       "PASTICCHE Ant Sx: Consumo: 0.090 mm/giro. Rimanenti: 34 giri.\n"
                       "PASTICCHE Ant Dx: Consumo: 0.150 mm/giro. Rimanenti: -3 giri.\n"
                       "PASTICCHE Post: Nessun consumo rilevato.\n" +
                           ASK_FUEL},
        ProjectionCase{"PadsWithoutAUsableReadingSayNothing",
                       {{"laps_run", "10"},
                        {"brake_pads_min", "5"},
                        {"pads_rem_before_fl", "9"},
                        {"pads_rem_before_fr", "nove"},
                        {"pads_rem_after_fr", "8"},
                        {"pads_rem_before_r", "6"},
                        {"pads_rem_after_r", "4.95"}},
                       {},
                       "PASTICCHE Post: Consumo: 0.105 mm/giro. Rimanenti: 0 giri.\n" + ASK_FUEL},
        ProjectionCase{"NoFuelUsedAsksNothing",
                       {{"laps_run", "10"}, {"fuel_before", "4"}, {"fuel_after", "4"}},
                       SessionKinds{},
                       ASK_MINIMUM + "\nCARBURANTE: Nessun consumo carburante rilevato "
                                     "(carburante finale >= iniziale)."},
        ProjectionCase{"PromptClosed", WORKED_FUEL, std::nullopt,
                       ASK_MINIMUM + "\nCARBURANTE: Calcolo annullato.", false, 1},
        ProjectionCase{"PracticeThenPractice", WORKED_FUEL, SessionKinds{false, false},
                       ASK_MINIMUM +
                           "\nCARBURANTE (Prove): Consumo: 0.625 Kg/giro. Giri residui a fine "
                           "sessione: 6 giri.\n"
                           "  -> Carico per la prossima sessione (Prove, 12 giri + in/out): "
                           "10.00 Kg",
                       false, 1},
        ProjectionCase{"PracticeThenRace", WORKED_FUEL, SessionKinds{false, true},
                       ASK_MINIMUM +
                           "\nCARBURANTE (Prove): Consumo: 0.625 Kg/giro. Giri residui a fine "
                           "sessione: 6 giri.\n"
                           "  -> Carico per la prossima sessione (Gara, 12 giri + in/out + "
                           "warmup): 11.19 Kg",
                       false, 1},
        ProjectionCase{"RaceThenPracticeWithPlannedLapsCut",
                       with(WORKED_FUEL, {{"target_laps_next", "12.7"}}), SessionKinds{true, false},
                       ASK_MINIMUM +
                           "\nCARBURANTE (Gara): Consumo: 0.632 Kg/giro. Giri residui a fine "
                           "sessione: 6 giri.\n"
                           "  -> Carico per la prossima sessione (Prove, 12 giri + in/out): "
                           "10.53 Kg",
                       false, 1},
        ProjectionCase{
            "NoPlannedLapsNoLoadLine",
            with(WORKED_FUEL, {{"target_laps_next", ""}, {"target_fuel_rem", "?"}}), SessionKinds{},
            ASK_MINIMUM + "\nCARBURANTE (Prove): Consumo: 0.625 Kg/giro. Giri residui a fine "
                          "sessione: 6 giri.",
            false, 1},
        ProjectionCase{"NoEffectiveLaps",
                       with(WORKED_FUEL, {{"laps_run", "1"}, {"inlap_outlap", "10"}}),
                       SessionKinds{},
                       ASK_MINIMUM + "\nCARBURANTE: Giri effettivi calcolati <= 0 (controlla "
                                     "inlap/outlap).",
                       false, 1},
        ProjectionCase{"PlannedLapsNotANumberAfterTheConsumption",
                       with(WORKED_FUEL, {{"target_laps_next", "dodici"}}), SessionKinds{},
                       ASK_MINIMUM +
                           "\nCARBURANTE (Prove): Consumo: 0.625 Kg/giro. Giri residui a fine "
                           "sessione: 6 giri.\n"
                           "CARBURANTE: Errore nel calcolo del carburante ('dodici' non è un "
                           "numero).",
                       false, 1},
        ProjectionCase{"InOutLapsOfBlanksFailAfterTheAnswer",
                       with(WORKED_FUEL, {{"inlap_outlap", "  "}}), SessionKinds{},
                       ASK_MINIMUM + "\nCARBURANTE: Errore nel calcolo del carburante ('  ' non "
                                     "è un numero).",
                       false, 1},
        // Readings that each hold a number but give results beyond the range of a number: the
        // pad has no line and the fuel its error line, never "inf" or "nan".
        ProjectionCase{"ResultsBeyondRangeShowNoInfinity",
                       {{"laps_run", "1e-300"},
                        {"brake_pads_min", "1"},
                        {"pads_rem_before_fl", "1e10"},
                        {"pads_rem_after_fl", "1"},
                        {"pads_rem_before_r", "3"},
                        {"pads_rem_after_r", "3"},
                        {"fuel_before", "1e10"},
                        {"fuel_after", "1"}},
                       SessionKinds{},
                       "PASTICCHE Post: Nessun consumo rilevato.\n"
                       "CARBURANTE: Errore nel calcolo del carburante (consumo per giro fuori "
                       "scala).",
                       false,
                       1},
        ProjectionCase{"ALoadBeyondRangeKeepsTheConsumption",
                       with(WORKED_FUEL, {{"fuel_before", "100"}, {"target_laps_next", "1e308"}}),
                       SessionKinds{},
                       ASK_MINIMUM +
                           "\nCARBURANTE (Prove): Consumo: 10.000 Kg/giro. Giri residui a fine "
                           "sessione: 0 giri.\n"
                           "CARBURANTE: Errore nel calcolo del carburante (carico per la prossima "
                           "sessione fuori scala).",
                       false, 1},
        ProjectionCase{"TypedTextIsShownLiterally",
                       {{"laps_run", "<b>10</b>"}},
                       {},
                       "Errore: '<b>10</b>' non è un numero",
                       true}),
    CaseLabel{});

// Only part of the text follows the language: the section words and the request for the minimum
// stay Italian, while the session kind, the figures' wording and the laps-run message are
// translated.
TEST_F(MaintenanceTabTest, FuelLinesMixTheLanguageWithFixedItalian) {
    lang_manager().set_language("en");
    build();
    for (const auto& [field, text] : WORKED_FUEL) {
        type(field, text);
    }
    answer = SessionKinds{true, true};
    // Race then race: 6 / 9.5 = 0.6316 kg per lap, and 0.6316 x 15.5 + 1.5 = 11.29 kg. The load
    // uses the unrounded consumption.
    EXPECT_EQ(press(),
              "PASTICCHE: Compila lo spessore minimo pasticche per calcolare i giri rimanenti.\n"
              "CARBURANTE (Race): Consumption: 0.632 Kg/lap. Laps left at session end: 6 laps.\n"
              "  -> Load for next session (Race, 12 laps + in/out + warmup): 11.29 Kg");
    type("laps_run", "");
    EXPECT_EQ(press(), "Enter the laps run.");
}

TEST_F(MaintenanceTabTest, FuelFailureWritesAConsoleLineAndATrace) {
    build();
    for (const auto& [field, text] : WORKED_FUEL) {
        type(field, text);
    }
    // The unit is what makes this no number, since "1,5" alone is accepted further down. The
    // target is read after the consumption, so the failure shows up as the last line.
    type("target_fuel_rem", "1,5 kg");
    ConsoleCapture console;
    CerrCapture cerr;
    const QString text = press();
    EXPECT_TRUE(
        text.endsWith("CARBURANTE: Errore nel calcolo del carburante ('1,5 kg' non è un numero)."))
        << text.toStdString();
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0], "Fuel calc error: '1,5 kg' non è un numero");
    // The trace on standard error names the field, which neither the label nor the console line
    // does.
    EXPECT_NE(cerr.text().find("target_fuel_rem"), std::string::npos) << cerr.text();
    EXPECT_NE(cerr.text().find("'1,5 kg' non è un numero"), std::string::npos) << cerr.text();

    type("target_fuel_rem", "1,5");
    // The capture keeps its earlier lines, so the check compares counts and does not expect an
    // empty list.
    const std::size_t lines_before = console.lines().size();
    press();
    EXPECT_EQ(console.lines().size(), lines_before) << "a projection that works writes nothing";
}

TEST_F(MaintenanceTabTest, EachPressReplacesTextAndColourAndAsksAgain) {
    build();
    for (const auto& [field, text] : WORKED_FUEL) {
        type(field, text);
    }
    press();
    EXPECT_EQ(result_colour, GREEN);
    type("laps_run", "0");
    EXPECT_EQ(press(), "I giri percorsi devono essere più di zero.");
    EXPECT_EQ(result_colour, RED);
    type("laps_run", "10");
    press();
    EXPECT_EQ(result_colour, GREEN);
    // Three presses but two questions: with zero laps the projection ends before it reaches the
    // fuel part.
    EXPECT_EQ(asked_over.size(), 2u);
}

TEST_F(MaintenanceTabTest, AsksOverTheSheetsWindowWhateverTheRaceBoxSays) {
    build();
    // The ticked box and the practice answer contradict each other on purpose, so the text shows
    // which of the two the projection follows.
    tab->maint_is_race_var()->setChecked(true);
    for (const auto& [field, text] : WORKED_FUEL) {
        type(field, text);
    }
    answer = SessionKinds{false, false};
    EXPECT_TRUE(press().contains("CARBURANTE (Prove)")) << "the race box does not answer";
    ASSERT_EQ(asked_over.size(), 1u);
    // The host is the top-level window here, so the tab must pass its window and not itself.
    EXPECT_EQ(asked_over[0], &host);
}

TEST_F(MaintenanceTabTest, AFailingPromptShowsTheErrorInRed) {
    build();
    for (const auto& [field, text] : WORKED_FUEL) {
        type(field, text);
    }
    // Replaces the asker that build() installed. An exception from it ends the whole projection:
    // even the pad line is gone, whereas a bad fuel reading keeps the lines before it.
    tab->set_asker(
        [](QWidget*) -> std::optional<SessionKinds> { throw std::runtime_error("prompt gone"); });
    EXPECT_EQ(press(), "Errore: prompt gone");
    EXPECT_EQ(result_colour, RED);
}

TEST_F(MaintenanceTabTest, TheSectionsFitThePageOfTheSmallestWindowInEveryLanguage) {
    for (const char* language : {"it", "en", "fr", "de", "es"}) {
        lang_manager().set_language(language);
        // The tab is built anew for each language, because word lengths decide how wide the page
        // has to be. The event queue then runs so that the viewport has its final size when it is
        // measured.
        build();
        host.resize(715, 520);  // the tab page of a 1000 by 700 window
        host.show();
        QApplication::processEvents();
        QScrollArea* scroll = tab->scroll_area();
        ASSERT_NE(scroll, nullptr);
        // The page's minimum width is compared, since below that a scroll area stops shrinking its
        // content and scrolls. The height check is the other way round: the content must be taller
        // than the viewport.
        EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width())
            << language << ": the page would scroll sideways";
        EXPECT_GT(scroll->widget()->minimumSizeHint().height(), scroll->viewport()->height())
            << language << ": the sections scroll rather than squeeze";
    }
}

// --- the race-or-practice prompt ---

class FuelSessionTypeDialogTest : public ::testing::Test {
  protected:
    FuelSessionTypeDialogTest() { lang_manager().set_language("it"); }

    // Runs `act` on the prompt once it is open, then gives what ask() returned.
    std::optional<SessionKinds> ask(const std::function<void(FuelSessionTypeDialog&)>& act) {
        // FuelSessionTypeDialog::ask() blocks in an event loop of its own, so the timer is set
        // first and fires inside that loop. Capturing by reference works because this function
        // does not return before the dialog closes. For the same reason act must close the dialog,
        // or the test hangs.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FuelSessionTypeDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no prompt open";
                return;
            }
            // The states are noted before act touches the boxes, so they show how the prompt
            // opened.
            opened.push_back(
                {dialog->past_is_race()->isChecked(), dialog->next_is_race()->isChecked()});
            act(*dialog);
        });
        return FuelSessionTypeDialog::ask(&window);
    }

    QWidget window;
    std::vector<SessionKinds> opened;  // the boxes' states at each opening
};

TEST_F(FuelSessionTypeDialogTest, ConfirmGivesBothAnswers) {
    const auto answer = ask([](FuelSessionTypeDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Tipo di Sessione");
        EXPECT_EQ(dialog.size(), QSize(350, 250));
        EXPECT_TRUE(dialog.isModal());
        dialog.next_is_race()->setChecked(true);
        dialog.btn_confirm()->click();
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->past_is_race);
    EXPECT_TRUE(answer->next_is_race);
}

TEST_F(FuelSessionTypeDialogTest, BoxesStartUntickedAtEveryOpening) {
    ask([](FuelSessionTypeDialog& dialog) {
        dialog.past_is_race()->setChecked(true);
        dialog.next_is_race()->setChecked(true);
        dialog.btn_confirm()->click();
    });
    // Confirmed without touching a box, so a tick left from the first opening would show both in
    // opened and in the answer.
    const auto second = ask([](FuelSessionTypeDialog& dialog) { dialog.btn_confirm()->click(); });
    ASSERT_EQ(opened.size(), 2u);
    for (const SessionKinds& boxes : opened) {
        EXPECT_FALSE(boxes.past_is_race);
        EXPECT_FALSE(boxes.next_is_race);
    }
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->past_is_race);
}

TEST_F(FuelSessionTypeDialogTest, ClosingOrEscapeGivesNoAnswer) {
    // The box is ticked before closing to show that a tick is not taken over. No answer differs
    // from two unticked boxes, which mean practice twice; the tab cancels its fuel calculation
    // only for the former.
    EXPECT_FALSE(ask([](FuelSessionTypeDialog& dialog) {
                     dialog.past_is_race()->setChecked(true);
                     dialog.close();
                 }).has_value());
    EXPECT_FALSE(
        ask([](FuelSessionTypeDialog& dialog) { press_key(&dialog, Qt::Key_Escape); }).has_value());
}

TEST_F(FuelSessionTypeDialogTest, ReturnConfirmsTheTicks) {
    // Qt has separate codes for the main Return key and the Enter key of the number pad, and both
    // must confirm.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        const auto answer = ask([key](FuelSessionTypeDialog& dialog) {
            dialog.past_is_race()->setChecked(true);
            // The key goes to the box itself, where the focus is after a click. It must confirm
            // the dialog without toggling the tick, so past_is_race has to come back true.
            dialog.past_is_race()->setFocus();
            press_key(dialog.past_is_race(), key);
        });
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->past_is_race);
        EXPECT_FALSE(answer->next_is_race);
    }
}

}  // namespace
}  // namespace ombrivo::test
