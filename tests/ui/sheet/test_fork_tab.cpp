/*
 * Builds a real ForkTab on a small host widget and checks its two columns of inputs, what reaches
 * the card at a save, and the force curves drawn from them. Each test shapes a SessionSetup, and
 * for some a previous one, and hands it to tab_for(), which replaces the fixture's environment and
 * tab and fills the inputs. Tests read the inputs through current() and next(), write the card
 * with copy_to_session(), and send pointer moves and clicks as Qt events. tab_for() has to run
 * before the other helpers, because they dereference the tab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <memory>
#include <string>

#include "support/case_label.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "text/console.h"
#include "translations/translations.h"
#include "ui/charts/force_curve_plot.h"
#include "ui/common/appearance.h"
#include "ui/sheet/fork_tab.h"

namespace ombrivo::test {
namespace {

// Every fork field of a card, in screen order (the height is the card's geometry).
constexpr const char* FIELDS[] = {
    "compression",      "rebound",          "fork_height",          "stroke",        "total_length",
    "spring_rate_left", "preload_left",     "spring_rate_right",    "preload_right", "oil_density",
    "air_chamber",      "counter_spring_k", "counter_spring_length"};

// A previous session that planned every field: "p<field>".
std::shared_ptr<SessionSetup> planning_card() {
    // Twelve of the thirteen names in FIELDS are members of ForkSettings, so the loop fills those
    // and the height is set on the geometry below.
    auto card = std::make_shared<SessionSetup>();
    card->session_id = 1;
    ForkSettings& fork = card->suspension.fork;
    for (std::string* field : {&fork.compression, &fork.rebound, &fork.stroke, &fork.total_length,
                               &fork.spring_rate_left, &fork.preload_left, &fork.spring_rate_right,
                               &fork.preload_right, &fork.oil_density, &fork.air_chamber,
                               &fork.counter_spring_k, &fork.counter_spring_length}) {
        *field = "p";
    }
    // These two get texts of their own, so an input bound to the wrong one of them shows up; with
    // "p" everywhere a mix-up would pass.
    fork.compression = "p_compression";
    fork.stroke = "p_stroke";
    card->geometry.fork_height = "p_height";
    // The fallback takes the previous session's plan and not its current values, so this text must
    // not turn up in any input.
    card->suspension.fork_current.compression = "never shown";
    return card;
}

// Members are destroyed in reverse order, so tab goes before environment and host. The host is the
// tab's Qt parent: were it destroyed first, it would delete the tab and the unique_ptr would
// delete it again.
class ForkTabTest : public ::testing::Test {
  protected:
    ForkTabTest() {
        // The tests compare English texts, so the language is set before a tab is built. It is
        // shared state, which the destructor puts back to Italian for later tests.
        lang_manager().set_language("en");
        host.resize(900, 600);
    }
    ~ForkTabTest() override { lang_manager().set_language("it"); }

    // Builds the tab for card (previous card: prev), shows it and fills it.
    ForkTab& tab_for(std::shared_ptr<SessionSetup> card,
                     std::shared_ptr<SessionSetup> prev = nullptr) {
        // The pointers come in by value, so a test that keeps its own can read the card after a
        // save. On a second call the old tab is deleted once the new one is built, and a ForkTab&
        // from the first call then dangles.
        environment = SheetEnvironment{std::move(card), std::move(prev), nullptr, false};
        tab = std::make_unique<ForkTab>(environment, &host);
        // The host has no layout, so the tab gets its size by hand. Showing the host and running
        // the event queue lets the plot be laid out, which move_pointer() needs for its pixel
        // positions.
        tab->resize(host.size());
        host.show();
        tab->populate();
        QApplication::processEvents();
        return *tab;
    }

    // The lookup gives null for an unknown name and the result is dereferenced here, so field must
    // be one of FIELDS. The same holds for next().
    QString current(std::string_view field) const { return tab->fork_prev_entry(field)->text(); }
    QString next(std::string_view field) const { return tab->fork_entry(field)->text(); }

    void move_pointer(double stroke, double force) {
        ForceCurvePlot* plot = tab->canvas_fork();
        // The axes turn plot coordinates into widget pixels, so a test can point at a stroke
        // whatever the size of the plot. The force only places the pointer: at stroke 60 and force
        // 1000 the read-out gives the curves' 1330 and 1400 N.
        const QPointF pos(plot->xAxis->coordToPixel(stroke), plot->yAxis->coordToPixel(force));
        QMouseEvent move(QEvent::MouseMove, pos, plot->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent() delivers before it returns, so the event can live on the stack and the
        // read-out can be checked straight after.
        QApplication::sendEvent(plot, &move);
    }

    RecordingPrompts prompts;
    ConsoleCapture console;
    QWidget host;
    SheetEnvironment environment;
    std::unique_ptr<ForkTab> tab;
};

TEST_F(ForkTabTest, BuildsBothColumnsOfPlainEntriesInScreenOrder) {
    ForkTab& fork = tab_for(std::make_shared<SessionSetup>());
    // The sizes are asserted first because the loop indexes both lists up to the length of FIELDS.
    ASSERT_EQ(fork.fork_prev_entries().size(), std::size(FIELDS));
    ASSERT_EQ(fork.fork_entries().size(), std::size(FIELDS));
    for (std::size_t i = 0; i < std::size(FIELDS); ++i) {
        EXPECT_EQ(fork.fork_prev_entries()[i].first, FIELDS[i]);
        EXPECT_EQ(fork.fork_entries()[i].first, FIELDS[i]);
        EXPECT_EQ(fork.fork_entries()[i].second->width(), 70);
        EXPECT_TRUE(fork.fork_entries()[i].second->placeholderText().isEmpty());
    }
    EXPECT_EQ(fork.fork_prev_entry("nothing"), nullptr);
    EXPECT_EQ(fork.btn_update()->text(), "Update Chart");
    EXPECT_EQ(fork.btn_update()->size(), QSize(200, 32));
    // A theme switch restyles the button without changing its size.
    Appearance::instance().set_mode("light");
    Appearance::instance().set_mode("dark");
    QApplication::processEvents();
    EXPECT_EQ(fork.btn_update()->size(), QSize(200, 32));
}

TEST_F(ForkTabTest, CurrentColumnFallsBackOnThePreviousPlanFieldByField) {
    auto card = std::make_shared<SessionSetup>();
    card->suspension.fork_current.compression = "11";
    card->suspension.fork.rebound = "9";
    ForkTab& fork = tab_for(card, planning_card());

    // Only compression has a current value on the card, so the other three come from the previous
    // plan. Rebound shows "p" although the card plans "9": the card's own plan does not feed its
    // current column.
    EXPECT_EQ(current("compression"), "11");
    EXPECT_EQ(current("stroke"), "p_stroke");
    EXPECT_EQ(current("rebound"), "p");
    EXPECT_EQ(current("fork_height"), "p_height");
    // The next column shows the card's own values only.
    EXPECT_EQ(next("rebound"), "9");
    EXPECT_EQ(next("compression"), "");
    EXPECT_EQ(next("fork_height"), "");

    // What is shown becomes the card's own at the save.
    fork.copy_to_session();
    EXPECT_EQ(card->suspension.fork_current.compression, "11");
    EXPECT_EQ(card->suspension.fork_current.stroke, "p_stroke");
    EXPECT_EQ(card->suspension.fork_current.counter_spring_length, "p");
    // The previous plan is saved into the current values only; an empty plan stays empty and does
    // not pick up "p_compression".
    EXPECT_EQ(card->suspension.fork.compression, "");
    EXPECT_EQ(card->suspension.fork.rebound, "9");
}

TEST_F(ForkTabTest, WithoutPreviousSessionShowsOnlyTheCardsValues) {
    auto card = std::make_shared<SessionSetup>();
    card->suspension.fork_current.compression = "11";
    card->suspension.fork.stroke = "120";
    tab_for(card);
    EXPECT_EQ(current("compression"), "11");
    EXPECT_EQ(current("stroke"), "");
    EXPECT_EQ(next("stroke"), "120");
}

TEST_F(ForkTabTest, CopyWritesEachFieldTrimmedIntoItsColumn) {
    auto card = std::make_shared<SessionSetup>();
    card->suspension.fork.oil_density = "old";
    ForkTab& fork = tab_for(card);
    for (const char* field : FIELDS) {
        // Each text is made from its column and field name, so a value saved to the wrong member
        // or from the wrong column cannot match the checks below.
        fork.fork_prev_entry(field)->setText(QString(" c_%1\t").arg(field));
        fork.fork_entry(field)->setText(QString("\n n_%1 ").arg(field));
    }
    fork.fork_entry("oil_density")->clear();
    fork.copy_to_session();

    const ForkSettings& now = card->suspension.fork_current;
    const ForkSettings& planned = card->suspension.fork;
    EXPECT_EQ(now.compression, "c_compression");
    EXPECT_EQ(now.spring_rate_right, "c_spring_rate_right");
    EXPECT_EQ(now.counter_spring_length, "c_counter_spring_length");
    EXPECT_EQ(planned.air_chamber, "n_air_chamber");
    EXPECT_EQ(planned.total_length, "n_total_length");
    EXPECT_EQ(planned.oil_density, "");
    EXPECT_EQ(card->geometry.fork_height, "n_fork_height");
}

struct ForkHeightCase {
    const char* label;
    const char* current;  // typed into the current column
    const char* next;     // typed into the next column
    const char* stored;
};

class ForkHeightSave : public ForkTabTest, public testing::WithParamInterface<ForkHeightCase> {};

// The card holds one fork height: the next column's, or with that one empty the current one's,
// so a height the rider typed is never dropped unseen.
TEST_P(ForkHeightSave, StoresTheNextHeightOrTheTypedCurrentOne) {
    const ForkHeightCase& c = GetParam();
    auto prev = planning_card();
    auto card = std::make_shared<SessionSetup>();
    // An old height shows that the save writes even when both inputs are empty: the card must then
    // hold "" and not "old".
    card->geometry.fork_height = "old";
    ForkTab& fork = tab_for(card, prev);
    fork.fork_prev_entry("fork_height")->setText(c.current);
    fork.fork_entry("fork_height")->setText(c.next);
    fork.copy_to_session();
    EXPECT_EQ(card->geometry.fork_height, c.stored);
}

// Blanks count as empty, so "  " in the next column lets the current "5" through, and the height
// that wins is trimmed, so " 5 " is stored as "5".
INSTANTIATE_TEST_SUITE_P(
    Cases, ForkHeightSave,
    testing::Values(ForkHeightCase{"BothFilledKeepsTheNext", "5", "8", "8"},
                    ForkHeightCase{"NextEmptyKeepsTheTypedCurrent", " 5 ", "", "5"},
                    ForkHeightCase{"NextBlanksOnlyKeepsTheTypedCurrent", "5", "  ", "5"},
                    ForkHeightCase{"OnlyTheNext", "", "8", "8"},
                    ForkHeightCase{"BothEmptyStoresEmpty", "", "", ""}),
    CaseLabel{});

TEST_F(ForkTabTest, ATypedCurrentForkHeightComesBackInBothColumns) {
    auto prev = planning_card();
    auto card = std::make_shared<SessionSetup>();
    ForkTab& fork = tab_for(card, prev);
    fork.fork_prev_entry("fork_height")->setText("5");
    fork.fork_entry("fork_height")->clear();
    fork.copy_to_session();
    EXPECT_EQ(card->geometry.fork_height, "5");

    // The reload builds a new tab, so fork now refers to a deleted one and the lines below go
    // through tab. The single stored height fills both columns and hides the previous session's
    // "p_height".
    tab_for(card, prev);
    EXPECT_EQ(current("fork_height"), "5");
    EXPECT_EQ(next("fork_height"), "5");

    // With both columns empty the card keeps none, and the current column shows the previous
    // session's height again.
    tab->fork_prev_entry("fork_height")->clear();
    tab->fork_entry("fork_height")->clear();
    tab->copy_to_session();
    tab_for(card, prev);
    EXPECT_EQ(current("fork_height"), "p_height");
    EXPECT_EQ(next("fork_height"), "");
}

// A card whose current column has the left spring alone (the worked example) and whose next
// column has both springs.
std::shared_ptr<SessionSetup> curve_card() {
    auto card = std::make_shared<SessionSetup>();
    ForkSettings& now = card->suspension.fork_current;
    now.stroke = "120";
    // A decimal comma is accepted: this counts as 9.5.
    now.spring_rate_left = "9,5";
    now.preload_left = "10";
    ForkSettings& planned = card->suspension.fork;
    planned.stroke = "120";
    planned.spring_rate_left = "10";
    planned.preload_left = "10";
    return card;
}

TEST_F(ForkTabTest, FillingDrawsBothCurvesFromTheInputs) {
    ForkTab& fork = tab_for(curve_card());
    ForceCurvePlot* plot = fork.canvas_fork();
    ASSERT_TRUE(plot->current_curve());
    ASSERT_TRUE(plot->next_curve());
    EXPECT_EQ(plot->current_curve()->stroke.size(), 100U);
    // With the right spring empty the left rate counts twice, so the force is 2 x rate x (preload
    // + stroke). That is 2 x 9.5 x 10 = 190 at stroke 0 and 2 x 9.5 x 130 = 2470 at stroke 120;
    // the next column ends at 2 x 10 x 130 = 2600.
    EXPECT_DOUBLE_EQ(plot->current_curve()->force.front(), 190.0);
    EXPECT_DOUBLE_EQ(plot->current_curve()->force.back(), 2470.0);
    EXPECT_DOUBLE_EQ(plot->next_curve()->force.back(), 2600.0);
    EXPECT_EQ(plot->graphCount(), 2);
    EXPECT_EQ(plot->title()->text(), "Fork Force Curve");
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ForkTabTest, TypingChangesNoCurveUntilTheUpdateButton) {
    ForkTab& fork = tab_for(curve_card());
    type_text(fork.fork_entry("stroke"), "0");  // "1200"
    EXPECT_DOUBLE_EQ(fork.canvas_fork()->next_curve()->stroke.back(), 120.0);

    // The read-out still works on the curves drawn last.
    move_pointer(60.0, 1000.0);
    // At stroke 60 the forces are 19 x 70 = 1330 and 20 x 70 = 1400, and the delta is next minus
    // current.
    EXPECT_EQ(fork.canvas_fork()->cursor_text()->text(),
              "Stroke (mm): 60.0 mm\nCurrent Session: 1330.0 N\nNext Session: 1400.0 N\n"
              "Delta: +70.0 N");

    left_click(fork.btn_update());
    EXPECT_DOUBLE_EQ(fork.canvas_fork()->next_curve()->stroke.back(), 1200.0);
    // Redrawing removes the read-out of the old curves, so cursor_text() is null here and must not
    // be dereferenced.
    EXPECT_EQ(fork.canvas_fork()->cursor_text(), nullptr);
}

TEST_F(ForkTabTest, AColumnThatIsNoNumberGetsNoCurveAndOneConsoleLine) {
    auto card = curve_card();
    // The comma turns into a point, which leaves two points and no number; the message therefore
    // quotes '1.234.5' and not the typed text. The failure stays within its column, and the next
    // curve is still drawn.
    card->suspension.fork_current.spring_rate_left = "1,234.5";
    ForkTab& fork = tab_for(card);
    ASSERT_EQ(console.lines().size(), 1U);
    EXPECT_EQ(console.lines()[0], "Fork Plot Error: could not convert string to float: '1.234.5'");
    EXPECT_FALSE(fork.canvas_fork()->current_curve());
    ASSERT_TRUE(fork.canvas_fork()->next_curve());
    EXPECT_EQ(fork.canvas_fork()->graphCount(), 1);
    EXPECT_EQ(fork.canvas_fork()->legend->itemCount(), 1);

    move_pointer(35.6, 500.0);
    // The stroke is rounded to whole millimetres before the force is taken: 35.6 becomes 36, and
    // 20 x (10 + 36) = 920. With a single curve there is no delta line.
    EXPECT_EQ(fork.canvas_fork()->cursor_text()->text(),
              "Stroke (mm): 36.0 mm\nNext Session: 920.0 N\n");
}

// A column that lacks its stroke or its springs counts as not filled in yet: it gives no curve
// and, unlike text that is no number, no console line.
TEST_F(ForkTabTest, ColumnsWithoutStrokeOrSpringDrawNothing) {
    auto card = std::make_shared<SessionSetup>();
    card->suspension.fork_current.spring_rate_left = "9.5";  // no stroke
    card->suspension.fork.stroke = "120";                    // no spring
    ForkTab& fork = tab_for(card);
    EXPECT_EQ(fork.canvas_fork()->graphCount(), 0);
    EXPECT_FALSE(fork.canvas_fork()->legend->visible());
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ForkTabTest, StaysUsableAtTheSheetsSmallestSize) {
    ForkTab& fork = tab_for(curve_card());
    host.resize(726, 520);
    fork.resize(host.size());
    QApplication::processEvents();
    // Every input lies inside the visible width of the input list, and the plot keeps room.
    const QScrollArea* list = fork.findChild<QScrollArea*>();
    ASSERT_NE(list, nullptr);
    for (const auto& [field, entry] : fork.fork_entries()) {
        // This is the right edge of the input in viewport coordinates; a value above the
        // viewport's width would mean the input is cut off.
        const QPoint right = entry->mapTo(list->viewport(), QPoint(entry->width(), 0));
        EXPECT_LE(right.x(), list->viewport()->width()) << field;
    }
    EXPECT_GE(fork.canvas_fork()->width(), 300);
}

}  // namespace
}  // namespace ombrivo::test
