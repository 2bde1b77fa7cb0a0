/*
 * Checks the clutch tab from typed input to stored card. The "current" column belongs to the
 * previous session's card and the "next" column to the card being edited. Typing updates the
 * statistics, the chart and the prediction at once, but the cards change only when
 * copy_to_session() runs. Tests therefore look at the panel for immediate effects and at the
 * cards' JSON after saving. Brand selection decides which spring rows exist and which spring keys
 * are written.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <memory>
#include <string>

#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "translations/translations.h"
#include "ui/charts/clutch_chart.h"
#include "ui/common/appearance.h"
#include "ui/common/segmented_button.h"
#include "ui/sheet/clutch_frame.h"
#include "ui/sheet/clutch_tab.h"

namespace ombrivo::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr auto current = ClutchSide::current;
constexpr auto next = ClutchSide::next;

// Builds a card that holds only an id and the given clutch map. Keys left out of the map make the
// panel show its defaults.
std::shared_ptr<SessionSetup> card(int id, Json clutch = Json::object()) {
    auto session = std::make_shared<SessionSetup>();
    session->session_id = id;
    session->engine.clutch_data = std::move(clutch);
    return session;
}

// Replaces an input's text as a rider does: select everything, then type (or delete).
void retype(QLineEdit* input, const QString& text) {
    // A failed ASSERT leaves only this helper: the failure is recorded and the calling test goes
    // on.
    ASSERT_NE(input, nullptr);
    // Goes through focus, selection and key presses because setText() does not emit the signal Qt
    // keeps for edits made by a user.
    input->setFocus();
    input->selectAll();
    // Typing replaces the selected text, but an empty text would press no key at all, so the
    // selection is deleted with Backspace.
    if (text.isEmpty()) {
        press_key(input, Qt::Key_Backspace);
    } else {
        type_text(input, text);
    }
}

// The map value of key as the file would hold it.
std::string stored(const std::shared_ptr<SessionSetup>& session, const char* key) {
    // Comparing the dumped text keeps JSON types apart: 6 is not 6.0, and a string shows its
    // quotes. "<absent>" tells a missing key from a stored null.
    const Json& map = session->engine.clutch_data;
    return map.contains(key) ? map.at(key).dump() : "<absent>";
}

// The block both columns show for untouched OEM values. The stack is 8 × 3.0 + 7 × 2.0 = 38 mm,
// and 38 less the housing's 40 gives the -2.00 preload, which yields no force. The measured 4 mm
// agrees with six springs whose rate climbs from 90 to 144 over 5 mm: 6 × (90 × 4 + 10.8 × 4² / 2)
// = 2678.4 N.
const QString OEM_DEFAULT_BLOCK = QString::fromUtf8(
    "Pacco Calc.:  38.00 mm\n"
    "Pacco Mis.:   38.00 mm\n"
    "Delta usu.:   +0.00 mm\n"
    "Def./disco:   +0.000 mm\n"
    "Precar. Δp:   -2.00 mm\n"
    "───────────────\n"
    "K(0→5.0 mm): 90→144 N/mm\n"
    "Pre. Misurato: 4.00 mm → 2678.4 N\n"
    "Pre. da Pacco: -2.00 mm → 0.0 N");

// Sets language and appearance before each test and puts the language back afterwards, since the
// language manager is shared and one test switches it.
class ClutchTabTest : public testing::Test {
  protected:
    ClutchTabTest() {
        lang_manager().set_language("it");
        Appearance::instance().set_mode("dark");
    }
    ~ClutchTabTest() override { lang_manager().set_language("it"); }

    // A clutch tab for session and previous, as the sheet builds it.
    std::unique_ptr<ClutchTab> tab_for(std::shared_ptr<SessionSetup> session,
                                       std::shared_ptr<SessionSetup> previous) {
        // Each environment has its own heap allocation, so adding one for a second tab does not
        // move the one an earlier tab was built from.
        environments.push_back(
            std::make_unique<SheetEnvironment>(SheetEnvironment{session, previous, nullptr, true}));
        auto tab = std::make_unique<ClutchTab>(*environments.back(), nullptr);
        tab->resize(860, 560);
        return tab;
    }

    std::vector<std::unique_ptr<SheetEnvironment>> environments;  // outlive their tabs
    RecordingPrompts prompts;
};

// Without a previous card and with an empty clutch map, both columns fall back to the same
// defaults, so the statistics differ only in their heading.
TEST_F(ClutchTabTest, DefaultsShowInBothColumnsWithTheirStatistics) {
    auto tab = tab_for(card(1), nullptr);
    ClutchFrame* panel = tab->clutch_frame();
    EXPECT_EQ(panel->brand_selector()->value(), "OEM");
    for (const ClutchSide side : CLUTCH_SIDES) {
        EXPECT_EQ(panel->friction_input(side)->text(), "3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0");
        EXPECT_EQ(panel->steel_input(side)->text(), "2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0");
        EXPECT_EQ(panel->stack_input(side)->text(), "38.0");
        EXPECT_EQ(panel->housing_input(side)->text(), "40.0");
        EXPECT_EQ(panel->spring_input(side, "oem_k_final")->text(), "144.0");
        EXPECT_EQ(panel->spring_input(side, "oem_num_springs")->text(), "6");
    }
    EXPECT_EQ(panel->delta_rpm_input()->text(), "1000.0");
    EXPECT_EQ(panel->friction_input(current)->placeholderText(), "es. 3.0, 3.0...");
    EXPECT_EQ(panel->steel_input(current)->placeholderText(), "es. 2.0, 2.0...");
    EXPECT_EQ(panel->friction_input(next)->placeholderText(), "");

    EXPECT_EQ(panel->stats_label(current)->text(),
              QString::fromUtf8("◀ Sess. Attuale\n") + OEM_DEFAULT_BLOCK);
    EXPECT_EQ(panel->stats_label(next)->text(),
              QString::fromUtf8("▶ Prossima Sess.\n") + OEM_DEFAULT_BLOCK);
    // Both columns describe the same clutch, so the prediction repeats the detected 1000 rpm with
    // a change of +0.
    EXPECT_EQ(panel->prediction_label()->text(),
              QString::fromUtf8("Delta RPM previsto: 1000 giri/min  (Δ rispetto attuale: +0)"));
    EXPECT_EQ(panel->springs_title()->text(), "Parametri Molle OEM (lineari)");
    EXPECT_EQ(panel->spring_row_texts(),
              QStringList({"Attuale", "Prossima", QString::fromUtf8("── Molla ──"),
                           "Precarico misurato (mm)", "K iniziale (N/mm)", "K finale (N/mm)",
                           "Alzata max (mm)", "N. molle"}));
}

TEST_F(ClutchTabTest, DefaultChartHasBothThresholdsAndNoGap) {
    auto tab = tab_for(card(1), nullptr);
    ClutchChart* chart = tab->clutch_frame()->chart();
    // Only the two thresholds carry a text: equal curves leave no gap to label.
    EXPECT_EQ(chart->annotation_texts(), QStringList({"Soglia: 2160.0 N", "Soglia: 2160.0 N"}));
    ASSERT_EQ(chart->graphCount(), 4);
    ASSERT_EQ(chart->legend->itemCount(), 4);
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        names << chart->graph(i)->name();
    }
    EXPECT_EQ(names, QStringList({"Attuale (Rampa)", "Prossima (Rampa)", "Rilevato Attuale",
                                  "Previsto Prossimo"}));
    EXPECT_EQ(chart->graph(0)->dataCount(), 500);
    // Graphs 0 and 1 are the ramps, and graphs 2 and 3 are single-point markers. The detected
    // marker sits exactly on the typed rpm, while the predicted one is calculated and so is
    // compared with a tolerance.
    EXPECT_EQ(chart->graph(2)->data()->at(0)->key, 1000.0);
    EXPECT_NEAR(chart->graph(3)->data()->at(0)->key, 1000.0, 1e-9);
    ASSERT_NE(chart->hover_line(), nullptr);
    EXPECT_FALSE(chart->hover_line()->visible());
    EXPECT_FALSE(chart->hover_box()->visible());
}

TEST_F(ClutchTabTest, StmShowsTheProgressiveSpringBlockAndRows) {
    // Only the edited card names a brand, yet the current column shows STM data too: one brand
    // applies to both columns.
    auto tab = tab_for(card(2, {{"brand", "STM"}}), card(1));
    ClutchFrame* panel = tab->clutch_frame();
    EXPECT_EQ(panel->brand_selector()->value(), "STM");
    EXPECT_TRUE(panel->stats_label(current)->text().endsWith(
        QString::fromUtf8("───────────────\n"
                          "x0 prim=-0.50 mm  x0 sec=1.50 mm\n"
                          "F_prim(x0)=0.0 N\n"
                          "F_sec(x0) =117.0 N\n"
                          "F_tot(Δx=0)=117.0 N")));
    EXPECT_EQ(panel->springs_title()->text(), "Parametri Molle STM (progressive)");
    const QStringList rows = panel->spring_row_texts();
    // Two column headings come first, then two springs with a title and five values each. That
    // puts the spring titles at rows 2 and 8 and the last value at row 13.
    ASSERT_EQ(rows.size(), 2 + 12);
    EXPECT_EQ(rows[2], QString::fromUtf8("── Molla Primaria ──"));
    EXPECT_EQ(rows[8], QString::fromUtf8("── Molla Secondaria ──"));
    EXPECT_EQ(rows.back(), "Quota di montaggio secondaria (mm)");
    EXPECT_EQ(panel->spring_input(next, "stm_k_sec_final")->text(), "108.0");
    // An input that the shown brand does not have is returned as null, which is how the tests tell
    // that a row is absent.
    EXPECT_EQ(panel->spring_input(next, "oem_k"), nullptr);
    EXPECT_EQ(tab->clutch_frame()->chart()->annotation_texts(),
              QStringList({"Soglia: -159.0 N", "Soglia: -159.0 N"}));
}

// Saving merges into the stored map: edited fields are replaced, missing ones are filled in with
// what the panel holds, and keys the panel does not know, such as the notes, stay.
TEST_F(ClutchTabTest, SaveWritesTheCurrentColumnIntoThePreviousCardInPlace) {
    auto previous = card(1, {{"notes", "keep"}, {"measured_stack", 37}, {"steel_plates", {2, 2}}});
    auto session = card(2);
    auto tab = tab_for(session, previous);
    ClutchFrame* panel = tab->clutch_frame();
    EXPECT_EQ(panel->stack_input(current)->text(), "37");
    EXPECT_EQ(panel->steel_input(current)->text(), "2, 2");

    // A comma counts as the decimal sign in a single-number field, so this is stored as 37.5.
    retype(panel->stack_input(current), "37,5");
    retype(panel->housing_input(next), "41");
    retype(panel->delta_rpm_input(), "1500");
    tab->copy_to_session();

    EXPECT_EQ(stored(previous, "notes"), "\"keep\"");
    EXPECT_EQ(stored(previous, "measured_stack"), "37.5");
    EXPECT_EQ(stored(previous, "housing_space"), "40.0");
    EXPECT_EQ(stored(previous, "steel_plates"), "[2,2]");  // not edited: kept as stored
    EXPECT_EQ(stored(previous, "brand"), "\"OEM\"");
    // The detected rpm is saved with the edited card only.
    EXPECT_EQ(stored(previous, "delta_rpm_current"), "<absent>");
    EXPECT_EQ(stored(session, "housing_space"), "41.0");
    EXPECT_EQ(stored(session, "delta_rpm_current"), "1500.0");
    // The spring count stays a whole number, while measures are written with a decimal part. Keys
    // of a brand not in use are not added.
    EXPECT_EQ(stored(session, "oem_num_springs"), "6");
    EXPECT_EQ(stored(session, "stm_k_prim_init"), "<absent>");

    // A panel built again (another card shown, a language switch) reads the saved values.
    auto again = tab_for(session, previous);
    EXPECT_EQ(again->clutch_frame()->stack_input(current)->text(), "37.5");
    EXPECT_EQ(again->clutch_frame()->delta_rpm_input()->text(), "1500.0");
}

TEST_F(ClutchTabTest, WithoutAPreviousCardTheCurrentColumnIsStoredNowhere) {
    auto session = card(1);
    auto tab = tab_for(session, nullptr);
    retype(tab->clutch_frame()->stack_input(current), "30");
    tab->copy_to_session();
    // The edited card receives its own column's default of 38.0. The 30 typed in the other column
    // lives only in the panel and is gone once a new tab is built.
    EXPECT_EQ(stored(session, "measured_stack"), "38.0");
    EXPECT_EQ(tab->clutch_frame()->data_current().at("measured_stack").dump(), "30.0");

    auto again = tab_for(session, nullptr);
    EXPECT_EQ(again->clutch_frame()->stack_input(current)->text(), "38.0");
}

// One unreadable field does not block the rest. It keeps the value held before the edit, here the
// default because the cards started empty, and the readable fields are written as usual.
TEST_F(ClutchTabTest, SaveKeepsOnlyTheUnreadableInputsAndWritesEveryOther) {
    auto previous = card(1);
    auto session = card(2);
    auto tab = tab_for(session, previous);
    ClutchFrame* panel = tab->clutch_frame();
    retype(panel->stack_input(current), "x");
    retype(panel->stack_input(next), "36");
    retype(panel->housing_input(current), "39");
    // Twenty digits do not fit the count's integer type, so the text is treated as unreadable and
    // not cut down to a maximum.
    retype(panel->spring_input(next, "oem_num_springs"), "99999999999999999999");
    retype(panel->spring_input(next, "oem_k"), "95");
    retype(panel->delta_rpm_input(), "1500");
    // The statistics count the unreadable stack as 0.
    EXPECT_TRUE(panel->stats_label(current)->text().contains("Pacco Mis.:   0.00 mm"));
    // The measured stack counts as 0 against a calculated 38, hence -38.00.
    EXPECT_TRUE(panel->stats_label(current)->text().contains("Delta usu.:   -38.00 mm"));

    tab->copy_to_session();
    EXPECT_EQ(stored(previous, "measured_stack"), "38.0");
    EXPECT_EQ(stored(session, "measured_stack"), "36.0");
    EXPECT_EQ(stored(previous, "housing_space"), "39.0");
    EXPECT_EQ(stored(session, "oem_num_springs"), "6") << "a count beyond range is unreadable";
    EXPECT_EQ(stored(session, "oem_k"), "95.0");
    EXPECT_EQ(stored(session, "delta_rpm_current"), "1500.0");
    EXPECT_EQ(stored(previous, "brand"), "\"OEM\"");
}

TEST_F(ClutchTabTest, BrandChangeRebuildsTheRowsFromTheHeldValues) {
    // The map holds the primary rate under an older key and has no final rate. The STM rows must
    // show that 150 as the initial rate and supply a final rate themselves.
    auto previous = card(1, {{"stm_k_primary", 150}, {"oem_k", 95.0}});
    auto session = card(2);
    auto tab = tab_for(session, previous);
    ClutchFrame* panel = tab->clutch_frame();
    retype(panel->spring_input(next, "oem_k"), "100");

    left_click(panel->brand_selector()->segment(1));
    // Replaced rows are destroyed later by the event loop, so this is needed before looking at the
    // new ones.
    flush_deferred_deletes();
    EXPECT_EQ(panel->values().brand, "STM");
    EXPECT_EQ(panel->spring_input(next, "oem_k"), nullptr);
    EXPECT_EQ(panel->spring_input(current, "stm_k_prim_init")->text(), "150");
    EXPECT_EQ(panel->spring_input(current, "stm_k_prim_final")->text(), "270.0");
    EXPECT_EQ(panel->springs_title()->text(), "Parametri Molle STM (progressive)");
    EXPECT_TRUE(panel->stats_label(next)->text().contains("F_sec(x0) =117.0 N"));

    left_click(panel->brand_selector()->segment(2));
    flush_deferred_deletes();
    EXPECT_EQ(panel->springs_title()->text(), "Parametri Molle SUTER (progressive)");

    left_click(panel->brand_selector()->segment(0));
    flush_deferred_deletes();
    // The 100 typed earlier was never saved. Leaving the brand dropped it, and the rows come back
    // from the held values: the default 90.0 here and the card's 95.0 in the other column.
    EXPECT_EQ(panel->spring_input(next, "oem_k")->text(), "90.0");
    EXPECT_EQ(panel->spring_input(current, "oem_k")->text(), "95.0");
    EXPECT_EQ(panel->springs_title()->text(), "Parametri Molle OEM (lineari)");
}

TEST_F(ClutchTabTest, ClickOnTheBrandShownKeepsWhatWasTyped) {
    auto tab = tab_for(card(2), card(1));
    ClutchFrame* panel = tab->clutch_frame();
    QLineEdit* rate = panel->spring_input(next, "oem_k");
    retype(rate, "100");
    left_click(panel->brand_selector()->segment(0));
    flush_deferred_deletes();
    // Comparing the pointers shows that the rows were not rebuilt. A rebuild would have lost the
    // typed 100, as it does on a real change of brand.
    EXPECT_EQ(panel->spring_input(next, "oem_k"), rate);
    EXPECT_EQ(rate->text(), "100");
}

TEST_F(ClutchTabTest, SaveWithStmWritesTheProgressiveKeysBesideTheOlderOne) {
    auto previous = card(1, {{"stm_k_primary", 150}, {"oem_k", 95.0}});
    auto session = card(2);
    auto tab = tab_for(session, previous);
    left_click(tab->clutch_frame()->brand_selector()->segment(1));
    tab->copy_to_session();
    EXPECT_EQ(stored(previous, "brand"), "\"STM\"");
    EXPECT_EQ(stored(session, "brand"), "\"STM\"");
    // The older key is left as it was, and the same value is also written under the newer name as
    // 150.0. An OEM value already on the card stays, but no OEM key is added while STM is chosen.
    EXPECT_EQ(stored(previous, "stm_k_primary"), "150");
    EXPECT_EQ(stored(previous, "stm_k_prim_init"), "150.0");
    EXPECT_EQ(stored(previous, "stm_k_prim_final"), "270.0");
    EXPECT_EQ(stored(previous, "oem_k"), "95.0");
    EXPECT_EQ(stored(previous, "oem_k_final"), "<absent>");
    EXPECT_EQ(stored(session, "stm_assembly_space_secondary"), "1.5");
}

TEST_F(ClutchTabTest, PlateListsFollowTypingAndKeepTheLastReadableList) {
    auto tab = tab_for(card(2), card(1));
    ClutchFrame* panel = tab->clutch_frame();
    QLineEdit* plates = panel->friction_input(current);
    retype(plates, "3.0, 3.0");
    EXPECT_EQ(panel->values().column(current).at("friction_plates").dump(), "[3.0,3.0]");
    // Two friction plates of 3.0 plus the seven default steel plates of 2.0 make 20 mm.
    EXPECT_TRUE(panel->stats_label(current)->text().contains("Pacco Calc.:  20.00 mm"));

    // Types at the end of the text without selecting it first. The last plate becomes unreadable,
    // so the whole previous list is kept, not just its first entry.
    type_text(plates, "x");
    EXPECT_EQ(plates->text(), "3.0, 3.0x");
    EXPECT_EQ(panel->values().column(current).at("friction_plates").dump(), "[3.0,3.0]");

    // An empty field is a readable list without plates, unlike the broken text above. Only the
    // steel plates are left: 7 × 2.0 = 14 mm.
    retype(plates, "");
    EXPECT_EQ(panel->values().column(current).at("friction_plates").dump(), "[]");
    EXPECT_TRUE(panel->stats_label(current)->text().contains("Pacco Calc.:  14.00 mm"));

    // In a plate list the comma separates entries, so "3,0" means two plates, 3.0 and 0.0, and not
    // one of 3.0 as it would in a single-number field.
    retype(panel->steel_input(next), "3,0");
    EXPECT_EQ(panel->values().column(next).at("steel_plates").dump(), "[3.0,0.0]");
}

TEST_F(ClutchTabTest, UnreadableSpringCountLeavesBothColumnsWithoutSpringData) {
    auto tab = tab_for(card(2), card(1));
    ClutchFrame* panel = tab->clutch_frame();
    // The count must be a whole number, so "6.0" is unreadable although its value is whole. A
    // single bad count removes the spring data from both columns, while the plate figures are
    // still worked out.
    retype(panel->spring_input(current, "oem_num_springs"), "6.0");
    for (const ClutchSide side : CLUTCH_SIDES) {
        const QString text = panel->stats_label(side)->text();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8("───────────────\nDati molle non disponibili")))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Pacco Calc.:  38.00 mm"));
    }
}

// A column whose curve needs a value that cannot be read gets no curve, threshold or marker,
// and without both curves nothing is predicted.
TEST_F(ClutchTabTest, AnEmptyRateDrawsNoCurveForItsColumnAndPredictsNothing) {
    auto tab = tab_for(card(2), card(1));
    ClutchFrame* panel = tab->clutch_frame();
    retype(panel->spring_input(current, "oem_k"), "");
    // The statistics show the empty rate as 0, but the chart does not draw with that 0 and leaves
    // the curve out.
    EXPECT_TRUE(
        panel->stats_label(current)->text().contains(QString::fromUtf8("K(0→5.0 mm): 0→144 N/mm")));
    ClutchChart* chart = panel->chart();
    EXPECT_EQ(chart->annotation_texts(), QStringList({"Soglia: 2160.0 N"}));
    // Only the next ramp is left. The detected marker needs the current curve for its force, and
    // the predicted one needs that force, so both go with it.
    ASSERT_EQ(chart->graphCount(), 1);
    EXPECT_EQ(chart->graph(0)->name(), "Prossima (Rampa)");
    EXPECT_EQ(chart->legend->itemCount(), 1);
    EXPECT_EQ(chart->itemCount(), 1 + 1 + 3) << "one threshold with its text, the hover";
    EXPECT_EQ(panel->prediction_label()->text(), "Delta RPM previsto: -");

    // The current column is still without its rate, so now neither column has a curve.
    retype(panel->spring_input(next, "oem_num_springs"), "");
    EXPECT_EQ(chart->graphCount(), 0);
    EXPECT_FALSE(chart->legend->visible()) << "no empty legend box";
    EXPECT_TRUE(chart->annotation_texts().isEmpty());
    EXPECT_EQ(panel->prediction_label()->text(), "Delta RPM previsto: -");

    // The hover reads "-" for a column without a curve.
    retype(panel->spring_input(current, "oem_k"), "90");
    // The hover works on pixel positions, so the tab is shown, laid out and plotted before the
    // centre of the axis area is taken.
    tab->show();
    QApplication::processEvents();
    chart->replot();
    chart->hover_at(chart->axisRect()->rect().center());
    const QStringList lines = chart->hover_text().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].endsWith(" N"));
    // With one curve missing its line and the difference read "-", while the current column still
    // shows its force.
    EXPECT_EQ(lines[2], "Prossima: -");
    EXPECT_EQ(lines[3], "Delta forza:  -");
}

TEST_F(ClutchTabTest, AForceAboveTheWholeNextCurvePredictsNothing) {
    auto tab = tab_for(card(2), card(1));
    ClutchFrame* panel = tab->clutch_frame();
    // A softer next spring: its whole curve lies under the force measured at 1000 rpm.
    retype(panel->spring_input(next, "oem_preload_measured"), "1");
    // The predicted rpm is where the next curve reaches the current clutch's force. With 1 mm of
    // preload it never does, so the fourth graph is missing.
    ClutchChart* chart = panel->chart();
    ASSERT_EQ(chart->graphCount(), 3);
    EXPECT_EQ(chart->graph(2)->name(), "Rilevato Attuale");
    EXPECT_EQ(chart->annotation_texts().size(), 2) << "no gap box";
    EXPECT_EQ(panel->prediction_label()->text(), "Delta RPM previsto: -");

    // A stiffer one lies wholly above it: the next clutch slips at once, 0 rpm.
    retype(panel->spring_input(next, "oem_preload_measured"), "10");
    EXPECT_EQ(chart->graphCount(), 4);
    // When even the start of the next curve exceeds the force, the prediction stops at 0 rpm, a
    // change of 0 - 1000 = -1000.
    EXPECT_EQ(chart->graph(3)->data()->at(0)->key, 0.0);
    EXPECT_EQ(panel->prediction_label()->text(),
              QString::fromUtf8("Delta RPM previsto: 0 giri/min  (Δ rispetto attuale: -1000)"));
}

TEST_F(ClutchTabTest, DetectedRpmBeyondTheChartSitsOnTheLastForce) {
    auto tab = tab_for(card(2), card(1));
    ClutchFrame* panel = tab->clutch_frame();
    retype(panel->delta_rpm_input(), "3000");
    const QCPGraph* curve = panel->chart()->graph(0);
    const QCPGraph* detected = panel->chart()->graph(2);
    EXPECT_EQ(detected->data()->at(0)->key, 3000.0);
    // A ramp has 500 points, so index 499 is its last. Beyond the ramp the marker takes that force
    // while keeping its own rpm, and the axis widens so that it stays in view.
    EXPECT_EQ(detected->data()->at(0)->value, curve->data()->at(499)->value);
    EXPECT_GE(panel->chart()->xAxis->range().upper, 3000.0);
}

TEST_F(ClutchTabTest, HoverShowsBothCurvesUnderThePointerInTheCurrentLanguage) {
    auto tab = tab_for(card(2), card(1));
    tab->show();
    QApplication::processEvents();
    ClutchChart* chart = tab->clutch_frame()->chart();
    chart->replot();
    const QPoint inside = chart->axisRect()->rect().center();
    QMouseEvent move(QEvent::MouseMove, inside, chart->mapToGlobal(inside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent straight to the chart, so the result does not depend on where the real pointer is.
    QApplication::sendEvent(chart, &move);
    EXPECT_TRUE(chart->hover_line()->visible());
    EXPECT_TRUE(chart->hover_box()->visible());
    QStringList lines = chart->hover_text().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(" giri/min"));
    EXPECT_TRUE(lines[1].startsWith("Attuale:  "));
    EXPECT_TRUE(lines[2].startsWith("Prossima: "));
    // Both columns hold the defaults, so the curves coincide and the difference is zero at any
    // rpm.
    EXPECT_EQ(lines[3], "Delta forza:  +0.0 N");

    lang_manager().set_language("en");
    // The text is put together at each hover, so a language change shows at the next one without
    // building the tab again.
    chart->hover_at(inside);
    lines = chart->hover_text().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(" rpm"));
    EXPECT_EQ(lines[3], "Force delta:  +0.0 N");

    // This corner lies outside the axis area, so both the line and the box are hidden.
    chart->hover_at(QPointF(1, 1));
    EXPECT_FALSE(chart->hover_line()->visible());
    EXPECT_FALSE(chart->hover_box()->visible());
}

TEST_F(ClutchTabTest, EachRecalculationStartsTheHoverAgainHidden) {
    auto tab = tab_for(card(2), card(1));
    tab->show();
    QApplication::processEvents();
    ClutchFrame* panel = tab->clutch_frame();
    panel->chart()->replot();
    panel->chart()->hover_at(panel->chart()->axisRect()->rect().center());
    // Without this check the test could pass on a hover that had never appeared.
    ASSERT_TRUE(panel->chart()->hover_box()->visible());
    retype(panel->stack_input(next), "37");
    EXPECT_FALSE(panel->chart()->hover_box()->visible());
    // Two thresholds with a line and a text each, two guides and three hover items make 9. A
    // higher count would mean that items of the earlier drawing had stayed behind.
    EXPECT_EQ(panel->chart()->itemCount(), 2 * 2 + 2 + 3);  // thresholds, guides, hover
}

}  // namespace
}  // namespace ombrivo::test
