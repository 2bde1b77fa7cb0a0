/*
 * Drives the shock tab through its real widgets: a test fills a session card, builds the tab over
 * it, reads or edits the inputs, and then checks the saved card or the drawn curves. Values travel
 * from the card to the inputs in populate() and back in copy_to_session(), while the plot takes
 * its numbers from the filled fields and rubber rows. A previous session can stand in for missing
 * values of the current column, but not of the next one. The fixture holds the shared state, and
 * tab_for() has to run before the helpers that read the tab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <memory>
#include <string>

#include "models/suspension_settings.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "text/console.h"
#include "translations/translations.h"
#include "ui/charts/force_curve_plot.h"
#include "ui/sheet/shock_tab.h"

namespace ombrivo::test {
namespace {

using nlohmann::ordered_json;

// Both columns are expected in exactly this order, ten inputs each. shock_length stands among the
// others although the card stores it under geometry and not with the shock settings.
constexpr const char* FIELDS[] = {"compression",
                                  "rebound",
                                  "shock_length",
                                  "total_stroke",
                                  "spring_rate",
                                  "spring_length_free",
                                  "spring_length_installed",
                                  "preload_added",
                                  "counter_spring_k",
                                  "counter_spring_length"};

// A previous session that planned the whole shock and two rubbers.
std::shared_ptr<SessionSetup> planning_card() {
    // The p_ prefix lets a test tell a value taken over from this card from a value of the card
    // being edited.
    auto card = std::make_shared<SessionSetup>();
    card->session_id = 1;
    ShockSettings& shock = card->suspension.shock;
    shock.compression = "p_compression";
    shock.rebound = "p_rebound";
    shock.total_stroke = "p_stroke";
    shock.spring_rate = "p_rate";
    shock.counter_spring_length = "p_counter";
    shock.bumpers = ordered_json::array({bump_rubber("10", "200"), bump_rubber("5", "400")});
    card->geometry.shock_length = "p_length";
    // These two are decoys. The fallback reads what the previous session planned, not what it
    // recorded as current, so this text in an input would show that the wrong source was read.
    card->geometry.shock_length_current = "never shown";
    card->suspension.shock_current.spring_rate = "never shown";
    return card;
}

// Member order matters at teardown: members are destroyed in reverse, so the tab goes before the
// host that is its parent widget. Were the host destroyed first, it would delete the tab as its
// child and the unique_ptr would delete it a second time.
class ShockTabTest : public ::testing::Test {
  protected:
    ShockTabTest() {
        // Button and plot texts are compared in English, so the language is set before a tab
        // exists. The setting outlives the fixture, hence the switch to Italian in the destructor.
        lang_manager().set_language("en");
        host.resize(900, 600);
    }
    ~ShockTabTest() override { lang_manager().set_language("it"); }

    ShockTab& tab_for(std::shared_ptr<SessionSetup> card,
                      std::shared_ptr<SessionSetup> prev = nullptr) {
        environment = SheetEnvironment{std::move(card), std::move(prev), nullptr, false};
        tab = std::make_unique<ShockTab>(environment, &host);
        // The host has no layout, so the tab does not follow its size and has to be resized by
        // hand.
        tab->resize(host.size());
        host.show();
        tab->populate();
        // Lets pending layout work finish, so that tests can check widths and positions right
        // away.
        QApplication::processEvents();
        return *tab;
    }

    // Both helpers go through the tab pointer, which is null until tab_for() has run.
    QString current(std::string_view field) const { return tab->shock_prev_entry(field)->text(); }
    QString next(std::string_view field) const { return tab->shock_entry(field)->text(); }

    // The rows of a column as (height, rate) texts.
    static std::vector<std::pair<QString, QString>> rows(const ShockTab::BumperEntries& entries) {
        std::vector<std::pair<QString, QString>> texts;
        for (const auto& [height, rate] : entries) {
            texts.emplace_back(height->text(), rate->text());
        }
        return texts;
    }

    RecordingPrompts prompts;
    ConsoleCapture console;
    QWidget host;
    SheetEnvironment environment;
    std::unique_ptr<ShockTab> tab;
};

using Rows = std::vector<std::pair<QString, QString>>;

TEST_F(ShockTabTest, BuildsBothColumnsInScreenOrderAndLeavesTheNameAlone) {
    auto card = std::make_shared<SessionSetup>();
    card->suspension.shock.name = "Öhlins TTX";
    ShockTab& shock = tab_for(card);
    // ASSERT rather than EXPECT, because the loop below indexes the column by the length of
    // FIELDS.
    ASSERT_EQ(shock.shock_prev_entries().size(), std::size(FIELDS));
    for (std::size_t i = 0; i < std::size(FIELDS); ++i) {
        EXPECT_EQ(shock.shock_prev_entries()[i].first, FIELDS[i]);
        EXPECT_EQ(shock.shock_entries()[i].first, FIELDS[i]);
        EXPECT_EQ(shock.shock_entries()[i].second->width(), 70);
    }
    EXPECT_EQ(shock.btn_add_current_bumper()->text(), "+ Bump Rubber");
    // 100 px wide unless the text needs more, as the English one does.
    EXPECT_EQ(shock.btn_add_next_bumper()->height(), 26);
    EXPECT_GT(shock.btn_add_next_bumper()->width(), 100);
    EXPECT_EQ(shock.btn_update()->size(), QSize(200, 32));
    // The tab has no input for the name among its fields, so saving has to leave the stored one
    // alone instead of clearing it.
    shock.copy_to_session();
    EXPECT_EQ(card->suspension.shock.name, "Öhlins TTX");
}

TEST_F(ShockTabTest, CurrentColumnFallsBackOnThePreviousPlanFieldByField) {
    auto card = std::make_shared<SessionSetup>();
    // Compression is the one current value this card has itself. The 9 and the 314 belong to its
    // own plan, so they may appear in the next column but must not fill gaps in the current one.
    card->suspension.shock_current.compression = "8";
    card->suspension.shock.rebound = "9";
    card->geometry.shock_length = "314";
    ShockTab& shock = tab_for(card, planning_card());

    EXPECT_EQ(current("compression"), "8");
    EXPECT_EQ(current("rebound"), "p_rebound");
    EXPECT_EQ(current("spring_rate"), "p_rate");
    EXPECT_EQ(current("shock_length"), "p_length");
    // The previous plan holds p_compression, yet this input stays empty: the next column takes
    // nothing over.
    EXPECT_EQ(next("compression"), "");
    EXPECT_EQ(next("rebound"), "9");
    EXPECT_EQ(next("shock_length"), "314");

    // Saving writes what the inputs show, so values taken over from the previous plan become this
    // card's own current values.
    shock.copy_to_session();
    EXPECT_EQ(card->suspension.shock_current.rebound, "p_rebound");
    EXPECT_EQ(card->suspension.shock_current.counter_spring_length, "p_counter");
    EXPECT_EQ(card->geometry.shock_length_current, "p_length");
    EXPECT_EQ(card->geometry.shock_length, "314");
    EXPECT_EQ(card->suspension.shock.compression, "");
}

TEST_F(ShockTabTest, KeepsOneShockLengthPerColumn) {
    auto card = std::make_shared<SessionSetup>();
    card->geometry.shock_length_current = "312";
    card->geometry.shock_length = "314";
    ShockTab& shock = tab_for(card, planning_card());
    EXPECT_EQ(current("shock_length"), "312");
    EXPECT_EQ(next("shock_length"), "314");

    // Blanks and tabs around the text are dropped on saving, and each column writes to its own
    // geometry field.
    shock.shock_prev_entry("shock_length")->setText(" 311 ");
    shock.shock_entry("shock_length")->setText("\t315");
    shock.copy_to_session();
    EXPECT_EQ(card->geometry.shock_length_current, "311");
    EXPECT_EQ(card->geometry.shock_length, "315");
}

TEST_F(ShockTabTest, AnEmptyCurrentListShowsThePlannedRubbersWhole) {
    auto card = std::make_shared<SessionSetup>();
    card->suspension.shock.bumpers = ordered_json::array({bump_rubber("7", "300")});
    ShockTab& shock = tab_for(card, planning_card());
    EXPECT_EQ(rows(shock.curr_bumper_entries()), (Rows{{"10", "200"}, {"5", "400"}}));
    EXPECT_EQ(rows(shock.next_bumper_entries()), (Rows{{"7", "300"}}));

    shock.copy_to_session();
    EXPECT_EQ(card->suspension.shock_current.bumpers,
              ordered_json::array({bump_rubber("10", "200"), bump_rubber("5", "400")}));
    EXPECT_EQ(card->suspension.shock.bumpers, ordered_json::array({bump_rubber("7", "300")}));
}

TEST_F(ShockTabTest, ACardsOwnRubberHidesThePlannedOnes) {
    auto card = std::make_shared<SessionSetup>();
    // The fallback works on the list as a whole, not row by row: one rubber of its own gives one
    // row, and neither 10/200 nor 5/400 is added to it.
    card->suspension.shock_current.bumpers = ordered_json::array({bump_rubber("12", "150")});
    ShockTab& shock = tab_for(card, planning_card());
    EXPECT_EQ(rows(shock.curr_bumper_entries()), (Rows{{"12", "150"}}));
    // The next list has no fallback.
    EXPECT_TRUE(shock.next_bumper_entries().empty());
}

TEST_F(ShockTabTest, AddButtonsAppendNumberedEmptyRows) {
    ShockTab& shock = tab_for(std::make_shared<SessionSetup>());
    left_click(shock.btn_add_next_bumper());
    left_click(shock.btn_add_next_bumper());
    ASSERT_EQ(shock.next_bumper_entries().size(), 2U);
    EXPECT_TRUE(shock.curr_bumper_entries().empty());
    EXPECT_EQ(shock.next_bumper_labels()[0]->text(), "Bump R. 1:");
    EXPECT_EQ(shock.next_bumper_labels()[1]->text(), "Bump R. 2:");
    for (const auto& [height, rate] : shock.next_bumper_entries()) {
        EXPECT_EQ(height->text(), "");
        EXPECT_EQ(height->placeholderText(), "H (mm)");
        EXPECT_EQ(rate->placeholderText(), "K (N/mm)");
        EXPECT_EQ(height->width(), 75);
        EXPECT_EQ(rate->width(), 75);
    }
    // Adding rows draws nothing yet.
    EXPECT_EQ(shock.canvas()->graphCount(), 0);
}

TEST_F(ShockTabTest, SavingKeepsOnlyRowsWithHeightAndRate) {
    auto card = std::make_shared<SessionSetup>();
    ShockTab& shock = tab_for(card);
    // Trimming comes before the test for empty text. " 10 " with "200\n" is saved as 10 and 200,
    // while a height of two spaces counts as missing and drops its row, so one of these four rows
    // survives.
    shock.add_current_bumper_row(" 10 ", "200\n");
    shock.add_current_bumper_row("12", "");
    shock.add_current_bumper_row("  ", "100");
    shock.add_current_bumper_row("", "");
    shock.add_next_bumper_row("4", "600");
    shock.copy_to_session();
    EXPECT_EQ(card->suspension.shock_current.bumpers,
              ordered_json::array({bump_rubber("10", "200")}));
    EXPECT_EQ(card->suspension.shock.bumpers, ordered_json::array({bump_rubber("4", "600")}));
    // The dumped text also pins the key order and the fact that both values are stored as strings.
    EXPECT_EQ(card->suspension.shock.bumpers.dump(), R"([{"height":"4","k":"600"}])");
    // The rows on screen stay as they are until the next fill.
    EXPECT_EQ(shock.curr_bumper_entries().size(), 4U);

    // Filling again rebuilds the rows from the saved list, so the three incomplete ones disappear.
    // Deferred deletions are flushed because findChildren would otherwise still count replaced
    // inputs that wait for deletion.
    shock.populate();
    flush_deferred_deletes();
    EXPECT_EQ(rows(shock.curr_bumper_entries()), (Rows{{"10", "200"}}));
    EXPECT_EQ(shock.curr_bumper_labels()[0]->text(), "Bump R. 1:");
    // Twenty fixed inputs, plus height and rate for one current and one next rubber, make 24.
    EXPECT_EQ(shock.findChildren<QLineEdit*>().size(), 2 * std::size(FIELDS) + 2 * 2);
}

TEST_F(ShockTabTest, ShowsStoredNumbersAsTextAndSkipsEntriesThatAreNoMap) {
    auto card = std::make_shared<SessionSetup>();
    // Five entries give three rows: the string and the null are skipped, a missing height shows as
    // empty, and true does not count as a rate. Only the first row has both values, so it alone is
    // saved.
    card->suspension.shock_current.bumpers = ordered_json::parse(
        R"([{"height": 10, "k": 200.5}, "loose", {"k": "90"}, null, {"height": "8", "k": true}])");
    ShockTab& shock = tab_for(card);
    EXPECT_EQ(rows(shock.curr_bumper_entries()), (Rows{{"10", "200.5"}, {"", "90"}, {"8", ""}}));
    shock.copy_to_session();
    EXPECT_EQ(card->suspension.shock_current.bumpers,
              ordered_json::array({bump_rubber("10", "200.5")}));
}

// The worked example in the next column: k 95, Lf 160, Li 150, Pa 2, S 60.
std::shared_ptr<SessionSetup> curve_card() {
    auto card = std::make_shared<SessionSetup>();
    ShockSettings& planned = card->suspension.shock;
    planned.spring_rate = "95";
    planned.spring_length_free = "160";
    planned.spring_length_installed = "150";
    planned.preload_added = "2";
    planned.total_stroke = "60";
    // The second rubber has no rate. It must neither add force nor stop the curve.
    planned.bumpers = ordered_json::array({bump_rubber("10", "200"), bump_rubber("5", "")});
    ShockSettings& now = card->suspension.shock_current;
    // The comma is read as a decimal point. The current spring lengths and preload stay unset, so
    // this curve starts without preload.
    now.spring_rate = "95,5";
    now.total_stroke = "60";
    return card;
}

TEST_F(ShockTabTest, FillingDrawsTheCurvesWithTheRubbersOfTheRows) {
    ShockTab& shock = tab_for(curve_card());
    ForceCurvePlot* plot = shock.canvas();
    ASSERT_TRUE(plot->next_curve());
    ASSERT_TRUE(plot->current_curve());
    // At zero stroke the spring is already squeezed by 160 - 150 + 2 = 12 mm, and 95 * 12 = 1140
    // N.
    EXPECT_DOUBLE_EQ(plot->next_curve()->force.front(), 1140.0);
    // At full stroke the squeeze is 12 + 60 = 72 mm, which gives 6840 N. The 10 mm rubber works
    // over the last 10 mm and adds 2000 N, for 8840 N in all.
    EXPECT_DOUBLE_EQ(plot->next_curve()->force.back(), 95.0 * 72 + 200.0 * 10);
    EXPECT_DOUBLE_EQ(plot->current_curve()->force.back(), 95.5 * 60);
    EXPECT_EQ(plot->title()->text(), "Shock Force Curve");
    EXPECT_TRUE(console.lines().empty());

    // The pointer at 35.6 mm reads out as 36 mm. There the current curve gives 95.5 * 36 = 3438 N
    // and the next one 95 * (12 + 36) = 4560 N; the rubber is not touched before 50 mm.
    const QPointF pos(plot->xAxis->coordToPixel(35.6), plot->yAxis->coordToPixel(3000.0));
    QMouseEvent move(QEvent::MouseMove, pos, plot->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    ASSERT_NE(plot->cursor_text(), nullptr);
    EXPECT_EQ(plot->cursor_text()->text(),
              "Stroke (mm): 36.0 mm\nCurrent Session: 3438.0 N\nNext Session: 4560.0 N\n"
              "Delta: +1122.0 N");
}

TEST_F(ShockTabTest, ARubberOfBlanksStopsItsColumnsCurveOnly) {
    ShockTab& shock = tab_for(curve_card());
    // Blank text is not the same as empty text: the empty rate in the card is passed over quietly,
    // while these blanks reach the number conversion and fail. The next curve drawn during the
    // fill has to go as well.
    shock.add_next_bumper_row("  ", " ");
    left_click(shock.btn_update());
    ASSERT_EQ(console.lines().size(), 1U);
    EXPECT_EQ(console.lines()[0], "Plot Error: could not convert string to float: '  '");
    EXPECT_FALSE(shock.canvas()->next_curve());
    EXPECT_TRUE(shock.canvas()->current_curve());
    EXPECT_EQ(shock.canvas()->graphCount(), 1);
}

TEST_F(ShockTabTest, StacksTheBumpRubberColumnsOnANarrowSheet) {
    ShockTab& shock = tab_for(curve_card());
    host.resize(1200, 600);
    shock.resize(host.size());
    QApplication::processEvents();
    // Positions are compared in window coordinates, so the result does not depend on which parent
    // each button has.
    const auto top = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); };
    EXPECT_EQ(top(shock.btn_add_current_bumper()).y(), top(shock.btn_add_next_bumper()).y());

    host.resize(726, 520);
    shock.resize(host.size());
    QApplication::processEvents();
    EXPECT_GT(top(shock.btn_add_next_bumper()).y(), top(shock.btn_add_current_bumper()).y());
    // Every input lies inside the visible width of the input list, and the plot keeps room.
    const QScrollArea* list = shock.findChild<QScrollArea*>();
    for (QLineEdit* entry : shock.findChildren<QLineEdit*>()) {
        // The right edge of each input is mapped into the viewport, so an input that needs
        // sideways scrolling would exceed its width.
        const QPoint right = entry->mapTo(list->viewport(), QPoint(entry->width(), 0));
        EXPECT_LE(right.x(), list->viewport()->width());
    }
    EXPECT_GE(shock.canvas()->width(), 300);
}

}  // namespace
}  // namespace ombrivo::test
