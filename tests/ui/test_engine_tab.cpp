/*
 * Checks how the engine tab fills and saves its gear and final drive boxes, works out ratios,
 * simulates the rpm after a gear change and draws the gear chart. The fixture builds the tab on a
 * host widget and calls populate, which reads the session and takes an empty current column from
 * the previous card's next values. From then on the boxes are the working state: the simulator
 * reads them, the chart reads them when its button is pressed, and copy_to_session writes them to
 * the session. Typed edits can start the simulator, while a text set from code does not.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "models/engine_settings.h"
#include "support/qt/widget_helpers.h"
#include "translations/translations.h"
#include "ui/charts/gear_chart.h"
#include "ui/common/choice_box.h"
#include "ui/sheet/engine_tab.h"

namespace ombrivo::test {
namespace {

using Json = nlohmann::ordered_json;

Json gears(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Json list = Json::array();
    for (const auto& [primary, secondary] : pairs) {
        list.push_back(gear_pair(primary, secondary));
    }
    return list;
}

const Json PREVIOUS_NEXT_GEARS =
    gears({{"38", "13"}, {"33", "16"}, {"30", "18"}, {"28", "20"}, {"26", "21"}, {"24", "26"}});

class EngineTabTest : public ::testing::Test {
  protected:
    EngineTabTest() {
        lang_manager().set_language("it");
        env.session = std::make_shared<SessionSetup>();
        env.session->session_id = 2;
        previous = std::make_shared<SessionSetup>();
        previous->session_id = 1;
        previous->engine.gears = PREVIOUS_NEXT_GEARS;
        previous->engine.final_drive = "15/41";
        // No test expects a 99 in a box: carrying over must take the previous card's next values,
        // not these current ones.
        previous->engine_current.gears = gears({{"99", "99"}});
        previous->engine_current.final_drive = "99/99";
    }

    SessionSetup& card() { return *env.session; }

    // Builds the tab on a host and fills it, as the sheet does.
    EngineTab& build(bool with_previous = true) {
        env.prev_session = with_previous ? previous : nullptr;
        // A second build in the same test replaces the host, which deletes the former tab as its
        // child, so references into that tab end here. The tab pointer owns nothing.
        host = std::make_unique<QWidget>();
        host->resize(900, 700);
        auto* layout = new QVBoxLayout(host.get());
        tab = new EngineTab(env, host.get());
        layout->addWidget(tab);
        tab->populate();
        return *tab;
    }

    // Gives a row as one text, such as 38/13 2.923; an empty row reads as a slash and a dash.
    static QString row_text(const ToothEntries& row) {
        return row.first->text() + "/" + row.second->text() + " " + row.ratio->text();
    }

    // Types the straight-line data of the worked example and a full gearing.
    void fill_chart_inputs() {
        // In the worked example gear 6 reaches 11500 rpm at 145 km/h. The two gearings differ in
        // the final drive alone, 15/41 against 16/41.
        card().engine_current.gears = PREVIOUS_NEXT_GEARS;
        card().engine_current.final_drive = "15/41";
        card().engine.gears = PREVIOUS_NEXT_GEARS;
        card().engine.final_drive = "16/41";
        build();
        tab->ent_max_rpm()->setText("11500");
        tab->cmb_max_rpm_gear()->set_text("6");
        tab->ent_max_rpm_speed()->setText("145");
    }

    SheetEnvironment env;
    std::shared_ptr<SessionSetup> previous;
    std::unique_ptr<QWidget> host;
    EngineTab* tab = nullptr;
};

TEST_F(EngineTabTest, TakesThePreviousSessionFromTheSheet) {
    build();
    EXPECT_EQ(tab->prev_session(), previous.get());
    EXPECT_EQ(tab->prev_engine(), &previous->engine);
    build(false);
    EXPECT_EQ(tab->prev_engine(), nullptr);
}

TEST_F(EngineTabTest, CurrentGearsWithoutPrimariesShowThePreviousNextGears) {
    // Secondary counts alone do not make the list the card's own. It is then replaced as a whole,
    // not filled up gear by gear: the first row shows 38/13, not 38/14.
    card().engine_current.gears = gears({{"", "14"}, {"", "17"}});
    card().engine.gears = gears({{"36", "14"}});
    build();
    const auto& current = tab->gear_prev_entries();
    EXPECT_EQ(row_text(current[0]), "38/13 2.923");
    EXPECT_EQ(row_text(current[5]), "24/26 0.923");
    // The next column shows only the card's own gears.
    EXPECT_EQ(row_text(tab->gear_new_entries()[0]), "36/14 2.571");
    EXPECT_EQ(row_text(tab->gear_new_entries()[1]), "/ -");
}

TEST_F(EngineTabTest, OneOwnPrimaryKeepsTheCardsCurrentGears) {
    // The single primary 32 in the second gear is enough to keep the whole list, incomplete rows
    // included; nothing is mixed in from the previous card.
    card().engine_current.gears = gears({{"", "14"}, {"32", ""}, {"30", "19"}});
    build();
    const auto& current = tab->gear_prev_entries();
    EXPECT_EQ(row_text(current[0]), "/14 -");
    EXPECT_EQ(row_text(current[1]), "32/ -");
    EXPECT_EQ(row_text(current[2]), "30/19 1.579");
    EXPECT_EQ(row_text(current[3]), "/ -");
}

TEST_F(EngineTabTest, WithoutPreviousSessionAnEmptyCurrentColumnStaysEmpty) {
    build(false);
    for (const ToothEntries& row : tab->gear_prev_entries()) {
        EXPECT_EQ(row_text(row), "/ -");
    }
    EXPECT_EQ(row_text(tab->fd_prev()), "/ -");
}

TEST_F(EngineTabTest, EmptyCurrentFinalDriveShowsThePreviousNextOne) {
    card().engine.final_drive = "";
    build();
    // Only the current final drive is carried over; an empty next one stays empty.
    EXPECT_EQ(row_text(tab->fd_prev()), "15/41 0.366");
    EXPECT_EQ(row_text(tab->fd_new()), "/ -");

    card().engine_current.final_drive = "14/40";
    build();
    EXPECT_EQ(row_text(tab->fd_prev()), "14/40 0.350");
}

TEST_F(EngineTabTest, StoredFinalDrivesAreSplitAtTheSlash) {
    card().engine_current.final_drive = "15/";
    // Blanks are trimmed and the text after a second slash is dropped, which leaves 16/41. The
    // half-filled 15/ counts as stored, so the previous drive does not replace it.
    card().engine.final_drive = " 16 / 41 /x";
    build();
    EXPECT_EQ(row_text(tab->fd_prev()), "15/ -");
    EXPECT_EQ(row_text(tab->fd_new()), "16/41 0.390");
}

TEST_F(EngineTabTest, FillEmptiesTheSimulatorAndRunsNothing) {
    card().engine.gears = PREVIOUS_NEXT_GEARS;
    build();
    tab->ent_sim_rpm()->setText("9000");
    tab->populate();
    EXPECT_EQ(tab->ent_sim_rpm()->text(), "");
    EXPECT_EQ(tab->lbl_sim_result()->text(), "-");
    EXPECT_EQ(tab->cmb_sim_curr_gear()->text(), "1");
    EXPECT_EQ(tab->cmb_sim_next_gear()->text(), "2");
    EXPECT_EQ(tab->cmb_max_rpm_gear()->text(), "6");
    EXPECT_EQ(tab->chart_label()->text(), QString::fromStdString(t("chart_placeholder_msg")));
    EXPECT_EQ(tab->chart(), nullptr);
}

TEST_F(EngineTabTest, FirstSaveStoresTheCarriedOverValuesTrimmed) {
    build();
    tab->gear_new_entries()[0].first->setText(" 36 ");
    tab->gear_new_entries()[0].second->setText("\t14");
    tab->copy_to_session();

    // Values shown as carried over become the card's own at the first save, although nobody typed
    // them.
    EXPECT_EQ(card().engine_current.gears.dump(), PREVIOUS_NEXT_GEARS.dump());
    EXPECT_EQ(card().engine_current.final_drive, "15/41");
    ASSERT_EQ(card().engine.gears.size(), 6U);
    EXPECT_EQ(card().engine.gears[0].dump(), R"({"primary":"36","secondary":"14"})");
    EXPECT_EQ(card().engine.gears[5].dump(), R"({"primary":"","secondary":""})");
    EXPECT_EQ(card().engine.final_drive, "");
    // Nothing else of the engine groups is touched, the previous card least of all.
    EXPECT_EQ(previous->engine.gears.dump(), PREVIOUS_NEXT_GEARS.dump());
    EXPECT_EQ(previous->engine_current.final_drive, "99/99");
}

// A hand-edited card may hold tooth counts as numbers: they show as their JSON text, count as
// the card's own gears, and the next save writes them back as text instead of erasing them.
TEST_F(EngineTabTest, GearCountsStoredAsNumbersAreShownAndSavedBack) {
    card().engine_current.gears =
        nlohmann::ordered_json::array({{{"primary", 36}, {"secondary", 14}}});
    card().engine.gears = nlohmann::ordered_json::array(
        {{{"primary", "32"}, {"secondary", 17}}, {{"primary", 14.5}, {"secondary", 29.0}}});
    build();
    EXPECT_EQ(row_text(tab->gear_prev_entries()[0]), "36/14 2.571") << "not carried over";
    EXPECT_EQ(row_text(tab->gear_new_entries()[0]), "32/17 1.882");
    // Tooth counts are not limited to whole numbers: 14.5 / 29.0 = 0.500.
    EXPECT_EQ(row_text(tab->gear_new_entries()[1]), "14.5/29.0 0.500");
    tab->copy_to_session();
    EXPECT_EQ(card().engine_current.gears[0].dump(), R"({"primary":"36","secondary":"14"})");
    EXPECT_EQ(card().engine.gears[0].dump(), R"({"primary":"32","secondary":"17"})");
    EXPECT_EQ(card().engine.gears[1].dump(), R"({"primary":"14.5","secondary":"29.0"})");
}

TEST_F(EngineTabTest, SavedFinalDriveIsPinionSlashCrownOrEmpty) {
    card().engine_current.final_drive = "15/";
    card().engine.final_drive = "16/41";
    build(false);
    // A blank text counts as empty. With both sides empty no lone slash is saved, while one filled
    // side keeps it, as in 15/ or /42.
    tab->fd_new().first->setText(" ");
    tab->fd_new().second->setText("");
    tab->copy_to_session();
    EXPECT_EQ(card().engine_current.final_drive, "15/");
    EXPECT_EQ(card().engine.final_drive, "");

    tab->fd_new().second->setText(" 42 ");
    tab->copy_to_session();
    EXPECT_EQ(card().engine.final_drive, "/42");
}

TEST_F(EngineTabTest, AStoredFinalDriveWithoutSlashIsKeptWhileTheBoxesStayEmpty) {
    card().engine_current.final_drive = "1541";
    build();
    EXPECT_EQ(row_text(tab->fd_prev()), "/ -");  // not shown, and not carried over either
    // Empty boxes otherwise save an empty drive. A text without a slash was never shown in them,
    // so it is kept until something is typed.
    tab->copy_to_session();
    EXPECT_EQ(card().engine_current.final_drive, "1541");

    type_text(tab->fd_prev().first, "15");
    tab->copy_to_session();
    EXPECT_EQ(card().engine_current.final_drive, "15/");
}

TEST_F(EngineTabTest, ShortAndLongGearListsSaveAsSixGears) {
    card().engine_current.gears = gears({{"36", "14"}, {"32", "17"}, {"30", "19"}});
    Json eight = Json::array();
    for (int i = 1; i <= 8; ++i) {
        eight.push_back(gear_pair(std::to_string(20 + i), "20"));
    }
    card().engine.gears = eight;
    build();
    // The list of three is padded with empty pairs at the save. Of the eight, gear 6 is 26/20 =
    // 1.300, and gears 7 and 8 have no row, so they are dropped.
    EXPECT_EQ(row_text(tab->gear_prev_entries()[2]), "30/19 1.579");
    EXPECT_EQ(row_text(tab->gear_new_entries()[5]), "26/20 1.300");

    tab->copy_to_session();
    ASSERT_EQ(card().engine_current.gears.size(), 6U);
    EXPECT_EQ(card().engine_current.gears[2].dump(), R"({"primary":"30","secondary":"19"})");
    EXPECT_EQ(card().engine_current.gears[3].dump(), R"({"primary":"","secondary":""})");
    ASSERT_EQ(card().engine.gears.size(), 6U);
    EXPECT_EQ(card().engine.gears[5].dump(), R"({"primary":"26","secondary":"20"})");
}

TEST_F(EngineTabTest, TypingUpdatesOnlyThatGroupsRatio) {
    card().engine.gears = PREVIOUS_NEXT_GEARS;
    build(false);
    // Set from code, so the simulator does not start. With the rpm and the next gears in place, a
    // run would replace the dash checked below.
    tab->ent_sim_rpm()->setText("9000");
    const ToothEntries& current = tab->gear_prev_entries()[0];
    type_text(current.first, "36");
    EXPECT_EQ(current.ratio->text(), "-");
    // The comma is a decimal sign, so 14, and 14,0 both read as 14, and 36 / 14 stays 2.571.
    type_text(current.second, "14,");
    EXPECT_EQ(current.ratio->text(), "2.571");
    type_text(current.second, "0");  // "14,0"
    EXPECT_EQ(current.ratio->text(), "2.571");
    type_text(tab->fd_prev().first, "15");
    // A crown of 0 gives a dash instead of a division by zero.
    type_text(tab->fd_prev().second, "0");
    EXPECT_EQ(tab->lbl_sim_result()->text(), "-");  // neither runs the simulator
    EXPECT_EQ(tab->fd_prev().ratio->text(), "-");
}

TEST_F(EngineTabTest, NextGearEditsRerunTheSimulator) {
    card().engine.gears = gears({{"36", "14"}});
    build(false);
    tab->ent_sim_rpm()->setText("9000");
    const ToothEntries& second = tab->gear_new_entries()[1];
    type_text(second.first, "32");
    // The edit does run the simulator, but gear 2 has no ratio until its secondary is typed.
    EXPECT_EQ(tab->lbl_sim_result()->text(), QString::fromStdString(t("enter_gear_ratios")));
    type_text(second.second, "17");
    EXPECT_EQ(second.ratio->text(), "1.882");
    // 9000 × (32 / 17) / (36 / 14) = 6588.2. Both final drives are empty here and leave the result
    // unchanged.
    EXPECT_EQ(tab->lbl_sim_result()->text(), "6,588 giri/min");
}

TEST_F(EngineTabTest, SimulatorUsesTheNextGearsAndBothFinalDrives) {
    // These current gears are decoys, since the simulator takes both gears from the next column.
    // Of the current column only the final drive counts: 6588.2 × (15 / 41) / (16 / 41) = 6176.5,
    // shown as 6,176.
    card().engine_current.gears = gears({{"99", "10"}, {"10", "99"}});
    card().engine_current.final_drive = "15/41";
    card().engine.gears = gears({{"36", "14"}, {"32", "17"}});
    card().engine.final_drive = "16/41";
    build(false);
    type_text(tab->ent_sim_rpm(), "9000");
    EXPECT_EQ(tab->lbl_sim_result()->text(), "6,176 giri/min");

    ASSERT_TRUE(pick(*tab->cmb_sim_curr_gear(), "2"));
    ASSERT_TRUE(pick(*tab->cmb_sim_next_gear(), "1"));
    // From gear 2 down to gear 1: 9000 × (36 / 14) / (32 / 17) × 15 / 16 = 11526.2.
    EXPECT_EQ(tab->lbl_sim_result()->text(), "11,526 giri/min");
    ASSERT_TRUE(pick(*tab->cmb_sim_curr_gear(), "3"));
    EXPECT_EQ(tab->lbl_sim_result()->text(), QString::fromStdString(t("enter_gear_ratios")));
}

TEST_F(EngineTabTest, SimulatorShowsADashForAnEmptyOrUnreadableInput) {
    card().engine.gears = gears({{"36", "14"}, {"32", "17"}});
    build(false);
    type_text(tab->ent_sim_rpm(), "9000");
    EXPECT_EQ(tab->lbl_sim_result()->text(), "6,588 giri/min");
    press_key(tab->ent_sim_rpm(), Qt::Key_Backspace);
    tab->ent_sim_rpm()->clear();
    type_text(tab->ent_sim_rpm(), "x");
    EXPECT_EQ(tab->lbl_sim_result()->text(), "-");
    press_key(tab->ent_sim_rpm(), Qt::Key_Backspace);
    EXPECT_EQ(tab->lbl_sim_result()->text(), "-");

    // Typing into a gear box runs nothing; the next run reads what it shows.
    tab->ent_sim_rpm()->setText("9000");
    // The box already holds 2, so the typed text makes it 2.5.
    type_text(tab->cmb_sim_next_gear()->line_edit(), ".5");
    EXPECT_EQ(tab->lbl_sim_result()->text(), "-");
    tab->run_simulation();
    EXPECT_EQ(tab->lbl_sim_result()->text(), "-");  // "2.5" is no gear
    // 7 reads as a whole number but has no row, so the simulator asks for the ratios instead of
    // showing the dash of an unreadable input.
    tab->cmb_sim_next_gear()->set_text("7");
    tab->run_simulation();
    EXPECT_EQ(tab->lbl_sim_result()->text(), QString::fromStdString(t("enter_gear_ratios")));
}

TEST_F(EngineTabTest, ChartWithoutItsInputsShowsTheHelpText) {
    fill_chart_inputs();
    tab->fd_prev().second->setText("0");  // no current final drive
    left_click(tab->btn_chart());
    ASSERT_NE(tab->chart_label(), nullptr);
    EXPECT_EQ(tab->chart(), nullptr);
    EXPECT_TRUE(tab->chart_label()->text().startsWith("Per generare il grafico servono:\n"));
    EXPECT_EQ(tab->chart_label()->text().count('\n'), 5);
    EXPECT_TRUE(tab->chart_label()->text().endsWith(
        QString::fromUtf8("• Il rapporto interno della marcia indicata (colonna Attuale)")));
}

TEST_F(EngineTabTest, ChartDrawsEveryCurveAndTheReferenceMarks) {
    fill_chart_inputs();
    // Without its secondary, next gear 1 gets no curve, so the next curves start at M2 and take
    // indexes 6 to 10, and the reference marks follow from 11.
    tab->gear_new_entries()[0].second->setText("");
    left_click(tab->btn_chart());
    GearChart* chart = tab->chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(tab->chart_label(), nullptr);
    // Six current curves, five next ones, two lines and the point, in the legend as drawn.
    ASSERT_EQ(chart->plottableCount(), 14);
    EXPECT_EQ(chart->plottable(0)->name(), "M1 Attuale");
    EXPECT_EQ(chart->plottable(6)->name(), "M2 Prossima");
    EXPECT_EQ(chart->plottable(11)->name(), "RPM max 11,500");
    EXPECT_EQ(chart->plottable(12)->name(), "V GPS 145 km/h");
    EXPECT_EQ(chart->plottable(13)->name(), "M6 @ rettilineo");
    EXPECT_EQ(chart->legend->itemCount(), 14);
    EXPECT_EQ(chart->legend->columnCount(), 2);
    EXPECT_EQ(chart->legend->rowCount(), 7);

    // The reference gear's current curve ends on the marked point.
    auto* reference = qobject_cast<QCPCurve*>(chart->plottable(5));
    ASSERT_NE(reference, nullptr);
    const QCPCurveData& last = *(reference->data()->constEnd() - 1);
    EXPECT_NEAR(last.key, 145, 1e-9);
    EXPECT_EQ(last.value, 11500);
    auto* marker = qobject_cast<QCPCurve*>(chart->marker());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->data()->constBegin()->key, 145);
    EXPECT_EQ(marker->data()->constBegin()->value, 11500);
    EXPECT_EQ(chart->note()->text(), "  M6  11,500 g/min\n  145 km/h");
    // The axis spans 1000 to 11500 rpm plus 5 % of that span, 525 rpm, at each end: 475 to 12025.
    EXPECT_DOUBLE_EQ(chart->yAxis->range().lower, 1000 - 0.05 * 10500);
    EXPECT_DOUBLE_EQ(chart->yAxis->range().upper, 11500 + 0.05 * 10500);
}

TEST_F(EngineTabTest, PressingTwiceLeavesOneChart) {
    fill_chart_inputs();
    left_click(tab->btn_chart());
    left_click(tab->btn_chart());
    // The children are counted right after the click, so the former chart must already be out of
    // the frame, not merely waiting for deletion.
    EXPECT_EQ(tab->engine_chart_frame()->findChildren<GearChart*>().size(), 1);
    EXPECT_EQ(tab->engine_chart_frame()->findChildren<QLabel*>().size(), 0);
    EXPECT_EQ(tab->engine_chart_frame()->findChildren<GearChart*>().front(), tab->chart());
}

TEST_F(EngineTabTest, AReferenceGearOutsideOneToSixShowsTheChartError) {
    fill_chart_inputs();
    // This press draws a chart that the failing one below must remove: at the end the error label
    // is the frame's one widget.
    left_click(tab->btn_chart());
    tab->cmb_max_rpm_gear()->set_text("7");
    // The error is caught inside the tab and its trace goes to stderr, so capturing starts just
    // before the click and ends right after it.
    testing::internal::CaptureStderr();
    left_click(tab->btn_chart());
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tab->chart(), nullptr);
    ASSERT_NE(tab->chart_label(), nullptr);
    EXPECT_TRUE(tab->chart_label()->text().startsWith("Errore nel grafico: "));
    EXPECT_NE(trace.find("std::out_of_range"), std::string::npos) << trace;
    EXPECT_EQ(tab->engine_chart_frame()->findChildren<QWidget*>().size(), 1);
}

TEST_F(EngineTabTest, ReadOutFollowsThePointerOverTheAxesOnly) {
    fill_chart_inputs();
    host->show();
    left_click(tab->btn_chart());
    GearChart* chart = tab->chart();
    ASSERT_NE(chart, nullptr);
    QApplication::processEvents();
    chart->replot();
    EXPECT_FALSE(chart->cursor_line()->visible());
    EXPECT_FALSE(chart->info_box()->visible());

    // Cutting to whole pixels shifts the speed a little, hence the tolerance of 1 km/h below; the
    // later read-out call passes the exact x position instead.
    const QPoint inside(static_cast<int>(chart->xAxis->coordToPixel(100)),
                        static_cast<int>(chart->yAxis->coordToPixel(6000)));
    QTest::mouseMove(chart, inside);
    EXPECT_TRUE(chart->cursor_line()->visible());
    EXPECT_TRUE(chart->info_box()->visible());
    const double speed = chart->cursor_line()->point1->key();
    EXPECT_NEAR(speed, 100, 1);
    EXPECT_TRUE(chart->readout_text().contains("  V = "));

    // A drawn chart keeps the values read when it was drawn.
    tab->fd_new().first->setText("18");
    chart->on_mouse_move(QPointF(chart->xAxis->coordToPixel(100), inside.y()));
    // At 100 km/h the current gear 6 turns at 11500 × 100 / 145 = 7931 rpm and the next one at 15
    // / 16 of that, 7435, a difference of -496. Had the chart read the 18 just set, the next value
    // would be 7931 × 15 / 18 = 6609.
    EXPECT_TRUE(chart->readout_text().endsWith("\nM6     7931      7435    -496"))
        << chart->readout_text().toStdString();

    chart->on_mouse_move(QPointF(2, 2));  // in the figure's margin
    EXPECT_FALSE(chart->cursor_line()->visible());
    EXPECT_FALSE(chart->info_box()->visible());
    chart->on_mouse_move(QPointF(inside));
    EXPECT_TRUE(chart->info_box()->visible());
}

TEST_F(EngineTabTest, ChartTextsFollowTheLanguage) {
    lang_manager().set_language("en");
    fill_chart_inputs();
    // Without its primary, current gear 1 drops out: five current curves take indexes 0 to 4, M1
    // of the next column is 5, and the marked point is still at 13.
    tab->gear_prev_entries()[0].first->clear();
    left_click(tab->btn_chart());
    ASSERT_NE(tab->chart(), nullptr);
    EXPECT_EQ(tab->chart()->plottable(0)->name(), "M2 Current");
    EXPECT_EQ(tab->chart()->plottable(5)->name(), "M1 Next");
    EXPECT_EQ(tab->chart()->xAxis->label(), "Speed (km/h)");
    // The reference marks' texts are fixed.
    EXPECT_EQ(tab->chart()->plottable(13)->name(), "M6 @ rettilineo");
    // The language is shared by the whole test program, so Italian is put back for the tests that
    // follow.
    lang_manager().set_language("it");
}

}  // namespace
}  // namespace ombrivo::test
