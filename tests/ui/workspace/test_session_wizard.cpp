/*
 * Drives the new-session wizard through its own widgets and checks the card it hands to the save
 * callback. Each test calls open, which fills the shared sessions list and builds a wizard whose
 * callback appends to saved and answers with write_succeeds. The test then types, picks or clicks,
 * and reads saved for the outcome. closed must run before a second open, because open overwrites
 * the one pointer to the wizard. The clock and the language are fixed, so dates and Italian texts
 * can be compared literally.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "support/fixed_clock.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "translations/translations.h"
#include "ui/common/choice_box.h"
#include "ui/workspace/session_wizard.h"
#include "ui/workspace_fixture.h"

namespace ombrivo::test {
namespace {

class SessionWizardTest : public ::testing::Test {
  protected:
    SessionWizardTest() { lang_manager().set_language("it"); }
    ~SessionWizardTest() override {
        // The wizard goes before the members do: its callback writes to saved, which is destroyed
        // ahead of parent, the widget that would otherwise delete it. After a close the pointer is
        // already null, and deleting null does nothing.
        delete wizard.data();
        flush_deferred_deletes();
    }

    // Opens the wizard over the cards with ids 1..count; its callback records each card and
    // answers write_succeeds.
    void open(int count, std::int64_t next_id = 0) {
        // Cards add up over calls: open(0) after open(1) adds none and shows the wizard over card
        // 1 again.
        for (int id = 1; id <= count; ++id) {
            sessions.push_back(std::make_shared<SessionSetup>(workspace_session(id)));
        }
        // Without next_id the new card follows the ones just added: open(3) gives id 4, while
        // open(2, 7) gives 7.
        wizard = new SessionWizard(&parent, sessions, next_id > 0 ? next_id : count + 1,
                                   [this](const SessionSetup& card) {
                                       // The card is recorded before the answer is given, so a
                                       // refused save counts in saved too.
                                       saved.push_back(card);
                                       return write_succeeds;
                                   });
    }

    // True once the wizard has closed and is gone.
    bool closed() {
        // A window with WA_DeleteOnClose is deleted through a posted event, so the QPointer turns
        // null only once that event has run.
        flush_deferred_deletes();
        return wizard.isNull();
    }

    FixedClock clock{2026, 3, 7, 9, 5};
    RecordingPrompts prompts;
    QWidget parent;
    std::vector<std::shared_ptr<SessionSetup>> sessions;
    std::vector<SessionSetup> saved;
    bool write_succeeds = true;
    QPointer<SessionWizard> wizard;
};

TEST_F(SessionWizardTest, IsModalWithoutBlockingAndReturnSaves) {
    open(1);
    EXPECT_TRUE(wizard->isVisible()) << "the constructor shows it and returns";
    EXPECT_EQ(wizard->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(wizard->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(wizard->windowTitle(), "Nuova Sessione");
    // 580 px wide at least, and high enough for every row and the whole note.
    EXPECT_EQ(wizard->minimumWidth(), 580);
    EXPECT_GE(wizard->minimumHeight(), 450);

    wizard->name_entry()->setText("Gara 2");
    press_key(wizard->name_entry(), Qt::Key_Return);
    // ASSERT rather than EXPECT, since reading saved[0] from an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(saved.size(), 1u) << "Return saves as the save button does";
    EXPECT_EQ(saved[0].session_name, "Gara 2");
    EXPECT_TRUE(closed());

    open(0);
    press_key(wizard->air_temp_entry(), Qt::Key_Enter);
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_TRUE(closed());
}

TEST_F(SessionWizardTest, EmptyArchiveGivesADefaultCardWithoutASourceRow) {
    open(0);
    EXPECT_EQ(wizard->source_box(), nullptr);
    EXPECT_EQ(wizard->name_entry()->text(), "Sessione 1");
    EXPECT_EQ(wizard->weather_box()->text(), "Soleggiato");
    EXPECT_EQ(wizard->condition_box()->text(), "");
    EXPECT_EQ(wizard->air_temp_entry()->placeholderText(), "es. 25");

    wizard->save_button()->click();
    ASSERT_EQ(saved.size(), 1u);
    // Only three fields are set; the rest stay at SessionSetup's defaults, which the saved card is
    // compared against.
    SessionSetup expected;
    expected.session_name = "Sessione 1";
    expected.date_time = "2026-03-07 09:05";
    expected.weather = "Soleggiato";
    EXPECT_EQ(saved[0], expected);
    EXPECT_TRUE(closed());
}

TEST_F(SessionWizardTest, PreparesFromTheLastSessionAndSavesTheTrimmedForm) {
    open(3);
    ASSERT_NE(wizard->source_box(), nullptr);
    EXPECT_EQ(wizard->source_box()->items(),
              QStringList({"Sessione 1", "Sessione 2", "Sessione 3"}));
    EXPECT_EQ(wizard->source_box()->text(), "Sessione 3");
    EXPECT_FALSE(wizard->source_box()->is_editable());
    EXPECT_EQ(wizard->name_entry()->text(), "Sessione 4");
    EXPECT_EQ(wizard->air_temp_entry()->text(), "23");

    // Entries lose spaces and tabs at both ends when saved: "  Gara 1 \t" becomes "Gara 1" and "
    // 26 " becomes "26".
    wizard->name_entry()->setText("  Gara 1 \t");
    wizard->air_temp_entry()->setText(" 26 ");
    wizard->barometric_entry()->setText(" 1009 hPa ");
    wizard->weather_box()->set_text(" Nebbia ");
    ASSERT_TRUE(pick(*wizard->condition_box(), "Umido"));
    wizard->save_button()->click();

    ASSERT_EQ(saved.size(), 1u);
    const SessionSetup& card = saved[0];
    EXPECT_EQ(card.session_id, 4);
    EXPECT_EQ(card.session_name, "Gara 1");
    EXPECT_EQ(card.date_time, "2026-03-07 09:05");
    EXPECT_EQ(card.air_temp, "26");
    // Not touched in the form, so this is the value the wizard was prepared with.
    EXPECT_EQ(card.track_temp, "33");
    EXPECT_EQ(card.barometric_pressure, "1009 hPa");
    EXPECT_EQ(card.weather, " Nebbia ") << "a choice box's text is stored as it stands";
    EXPECT_EQ(card.track_condition, "Umido");
    EXPECT_EQ(card.suspension.fork_current.compression, "next 3");
    EXPECT_EQ(card.maintenance.laps_run, "13");
    EXPECT_EQ(card.best_lap_time, "");
    EXPECT_EQ(*sessions[2], workspace_session(3)) << "the archive's cards are only read";
}

TEST_F(SessionWizardTest, PickingAnOlderSourceReseedsOnlyTheTechnicalGroups) {
    open(3);
    wizard->name_entry()->setText("Warm up");
    ASSERT_TRUE(pick(*wizard->source_box(), "Sessione 1"));
    // The pick takes effect at once, before any save, and the card saved below carries the same
    // value.
    EXPECT_EQ(wizard->temp_setup().suspension.fork_current.compression, "next 1");
    EXPECT_EQ(wizard->name_entry()->text(), "Warm up") << "the form stays as typed";

    wizard->save_button()->click();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].suspension.fork_current.compression, "next 1");
    EXPECT_EQ(saved[0].air_temp, "23") << "conditions come from the last session";
    EXPECT_EQ(saved[0].maintenance.laps_run, "13") << "maintenance comes from the last session";
}

TEST_F(SessionWizardTest, RepeatedNamesAreToldApartByPosition) {
    open(2);
    // Both sessions carry one name: the default and each pick still name their own session.
    sessions[0]->session_name = sessions[1]->session_name = "Libere";
    // The first wizard was built under the old names, so a new one is built over the renamed
    // cards.
    delete wizard.data();
    wizard = new SessionWizard(&parent, sessions, 3, [this](const SessionSetup& card) {
        saved.push_back(card);
        return true;
    });
    EXPECT_EQ(wizard->temp_setup().suspension.fork_current.compression, "next 2");

    const QList<QAction*> items = wizard->source_box()->choices_menu()->actions();
    ASSERT_EQ(items.size(), 2);
    // Triggered by index, because the text "Libere" fits both entries.
    items[0]->trigger();
    EXPECT_EQ(wizard->temp_setup().suspension.fork_current.compression, "next 1");
    items[1]->trigger();
    EXPECT_EQ(wizard->temp_setup().suspension.fork_current.compression, "next 2");
}

TEST_F(SessionWizardTest, EmptiedNameFallsBackToTheId) {
    open(2, 7);
    // Three spaces trim to nothing. The id 7 differs from the card count plus one, 3, so the
    // fallback name can only come from the id.
    wizard->name_entry()->setText("   ");
    wizard->save_button()->click();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].session_id, 7);
    EXPECT_EQ(saved[0].session_name, "Sessione 7");
}

TEST_F(SessionWizardTest, CancelEscapeAndCloseCallNothingBack) {
    open(1);
    wizard->cancel_button()->click();
    EXPECT_TRUE(closed());

    open(0);
    press_key(wizard, Qt::Key_Escape);
    EXPECT_TRUE(closed());

    open(0);
    wizard->close();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(saved.empty());
    // None of the three ways out asks the user to confirm.
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(SessionWizardTest, FailedSaveKeepsTheWizardOpenWithWhatWasTyped) {
    open(1);
    write_succeeds = false;
    wizard->name_entry()->setText("Gara 2");
    wizard->save_button()->click();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_FALSE(closed());
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->name_entry()->text(), "Gara 2");

    // The callback reads this flag through the fixture at each save, so the wizard already open
    // sees the change. The second click makes saved[1], as saved[0] is the refused attempt.
    write_succeeds = true;
    wizard->save_button()->click();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].session_name, "Gara 2");
    EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace ombrivo::test
