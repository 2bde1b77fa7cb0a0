/*
 * Tests the tyres tab from its inputs to the saved card, with a fake session context, a scripted
 * laps prompt and recorded message boxes in place of the running application. The bike profile
 * supplies the choices, the card supplies the values, and make_tab() joins them and fills the tab.
 * From there tests follow three paths: wear results worked out from laps and tread depths, pre
 * depths filled when a tyre state is picked, and the compound advice that may overwrite inputs on
 * both axles. The used-tyre tests add an archive on disk, because earlier depths are read from
 * there and not from the cards in memory.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "models/json_access.h"
#include "storage/file_manager.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "support/temp_workspace.h"
#include "text/console.h"
#include "translations/translations.h"
#include "ui/common/choice_box.h"
#include "ui/sheet/session_detail.h"
#include "ui/sheet/tyres_tab.h"

namespace ombrivo::test {
namespace {

// The figures below rest on a new depth of 2.5 mm for this front size and 4.0 mm for the rear one.
constexpr const char* NHS_FRONT = "Pirelli Diablo Superbike NHS 120/70";
constexpr const char* NHS_REAR = "Pirelli Diablo Superbike NHS 200/65";

// The workspace as the sheet sees it; the profile read can be made to fail.
class TestContext : public SessionContext {
  public:
    // Keeps a reference, so the file manager has to outlive the context.
    explicit TestContext(const FileManager& files) : files_(files) {}

    const ArchiveConfig& config() const override {
        // The flag is read at each call, so a test can let the tab fill its lists first and make
        // the profile unreadable afterwards.
        if (config_fails) {
            throw std::runtime_error("profile gone");
        }
        return profile;
    }
    const std::vector<std::shared_ptr<SessionSetup>>& sessions() const override { return cards; }
    std::optional<std::vector<SessionSetup>> stored_sessions() const override {
        // An empty path means that there is no archive, which is a different case from one that
        // cannot be read: the first returns nullopt, the second lets the exception from the load
        // reach the tab.
        if (path.empty()) {
            return std::nullopt;
        }
        return files_.load_archive(path).sessions;
    }

    ArchiveConfig profile;
    std::vector<std::shared_ptr<SessionSetup>> cards;
    std::string path;
    bool config_fails = false;

  private:
    const FileManager& files_;
};

// The order of the members is their lifetime: the workspace comes before the file manager that
// works in it, the file manager before the context that refers to it, and the host before the tab
// that is its child. Reverse destruction then takes the tab down before its parent.
class TyresTabTest : public testing::Test {
  protected:
    TyresTabTest() {
        lang_manager().set_language("it");
        Bike& bike = context.profile.bike;
        bike.allowed_front_brands = text_list({"Pirelli", "Dunlop"});
        bike.allowed_front_sizes = text_list({NHS_FRONT, "Dunlop KR109 Slick 125/80"});
        bike.allowed_front_compounds = text_list({"Pirelli SC1", "Pirelli SC2"});
        bike.allowed_rear_brands = text_list({"Pirelli"});
        bike.allowed_rear_sizes = text_list({NHS_REAR});
        // The rear list holds a slick and a rain compound, the front list slicks only. That is why
        // wet advice finds something for the rear axle alone.
        bike.allowed_rear_compounds = text_list({"SCX", "Pirelli SCR1"});
        context.profile.rider.category = "";
        context.profile.date_created = "2026-03-07";
        card->session_id = 4;
        // The card is shared with the environment, so a test can change it through its own pointer
        // before it builds the tab.
        environment.session = card;
        environment.context = &context;
    }

    // A tab built and filled as the sheet does, with the advice's prompts answered by the
    // test: conditions from `track_temp` and `track_condition`, planned laps from `laps`.
    TyresTab& make_tab() {
        // A second call destroys the earlier tab, so a reference returned by the first call must
        // not be used after it.
        tab = std::make_unique<TyresTab>(environment, &host);
        // Both callbacks read the fixture's members when they are called, so a test may change the
        // temperature, the condition or the laps after the tab is built.
        tab->set_conditions_reader([this] {
            return TyresTab::TrackConditions{track_temp, track_condition};
        });
        tab->set_laps_asker([this](QWidget*) {
            ++laps_asked;
            return laps;
        });
        // Comes after the callbacks are set, and puts the card's values into the inputs. A card
        // changed later needs another fill to show.
        tab->populate();
        return *tab;
    }

    static QString text(const QLabel* label) { return label->text(); }

    TempWorkspace workspace;
    FileManager file_manager{(workspace / "data").string()};
    TestContext context{file_manager};
    std::shared_ptr<SessionSetup> card = std::make_shared<SessionSetup>();
    SheetEnvironment environment;
    QWidget host;
    std::unique_ptr<TyresTab> tab;
    RecordingPrompts prompts;

    QString track_temp = "30";
    QString track_condition = "Asciutto veloce";
    std::optional<std::int64_t> laps = 10;
    int laps_asked = 0;
};

TEST_F(TyresTabTest, OffersTheBikesListsAndDashForAnEmptyOne) {
    // Has to happen before make_tab(), which is where the lists are read. An empty list becomes a
    // single dash, so the box still has an item.
    context.profile.bike.allowed_rear_sizes = nlohmann::ordered_json::array();
    TyresTab& t = make_tab();
    EXPECT_EQ(t.f_brands(), (QStringList{"Pirelli", "Dunlop"}));
    EXPECT_EQ(t.ent_tyre_f_brand()->items(), t.f_brands());
    EXPECT_EQ(t.r_compounds(), (QStringList{"SCX", "Pirelli SCR1"}));
    EXPECT_EQ(t.r_sizes(), QStringList{"-"});
    EXPECT_EQ(t.ent_tyre_r_size()->items(), QStringList{"-"});
    EXPECT_EQ(t.cmb_tyre_f_state()->items(), (QStringList{"Nuovo", "Usato"}));
}

TEST_F(TyresTabTest, SizeBoxesKeepTheEndOfALongSizeInView) {
    TyresTab& t = make_tab();
    // The sizes on offer share long beginnings and differ in their last figures, so the middle is
    // what can be cut. Brands are left uncut.
    EXPECT_EQ(t.ent_tyre_f_size()->elide_mode(), Qt::ElideMiddle);
    EXPECT_EQ(t.ent_tyre_r_size()->elide_mode(), Qt::ElideMiddle);
    EXPECT_EQ(t.ent_tyre_f_brand()->elide_mode(), Qt::ElideNone);
}

TEST_F(TyresTabTest, WithoutAReadableProfileEveryListIsDash) {
    context.config_fails = true;
    TyresTab& unreadable = make_tab();
    for (const QStringList* list :
         {&unreadable.f_brands(), &unreadable.f_sizes(), &unreadable.f_compounds(),
          &unreadable.r_brands(), &unreadable.r_sizes(), &unreadable.r_compounds()}) {
        EXPECT_EQ(*list, QStringList{"-"});
    }
    // A missing context gives the same dashes as a profile that throws. The earlier tab is gone
    // after this second make_tab().
    environment.context = nullptr;
    EXPECT_EQ(make_tab().r_brands(), QStringList{"-"});
}

TEST_F(TyresTabTest, FillShowsTheCardAndTheFirstChoiceForAnEmptyOne) {
    // Stored texts win even when the bike's lists do not hold them, as with this brand, the
    // compound and the state below. An empty size instead takes the first item of its list.
    card->tyres.front.brand = "Michelin";
    card->tyres.front.size = "";
    card->tyres.front.compound = "Power Slick";
    card->tyres.front.pressure_hot = "2.40";
    card->tyres.front.warmer_temp = "80";
    card->tyres.front.is_new = "Gebraucht";
    card->tyres.rear.is_new = "Nuova";
    TyresTab& t = make_tab();
    EXPECT_EQ(t.ent_tyre_f_brand()->text(), "Michelin");
    EXPECT_EQ(t.ent_tyre_f_size()->text(), NHS_FRONT);
    EXPECT_EQ(t.ent_tyre_f_compound()->text(), "Power Slick");
    EXPECT_EQ(t.ent_tyre_f_hot()->text(), "2.40");
    EXPECT_EQ(t.ent_tyre_f_warm_temp()->text(), "80");
    EXPECT_EQ(t.cmb_tyre_f_state()->text(), "Gebraucht");
    EXPECT_EQ(t.ent_tyre_r_brand()->text(), "Pirelli");
    EXPECT_EQ(t.ent_tyre_r_compound()->text(), "SCX");
    EXPECT_EQ(t.cmb_tyre_r_state()->text(), "Nuova");
}

TEST_F(TyresTabTest, FillRunsBothWearCalculators) {
    TyreDetails& front = card->tyres.front;
    front.brand = "Pirelli";
    front.size = NHS_FRONT;
    front.compound = "Pirelli SC1";
    front.laps = "10";
    front.wear_left_pre = "2.5";
    front.wear_right_pre = "2.5";
    // Written with a comma on purpose; it has to count as 2.0 in the results below.
    front.wear_left_post = "2,0";
    front.wear_right_post = "2.1";
    card->tyres.rear = front;
    TyresTab& t = make_tab();
    // Left (2.5 - 2.0) / 10 laps = 0.050, right (2.5 - 2.1) / 10 = 0.040.
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "0.050 mm/g");
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_r()), "0.040 mm/g");
    // The more worn left side decides. Its 2.0 mm last 2.0 / 0.050 = 40 laps, and 2.0 of 2.5 mm is
    // 80 %. The 16 laps to the drop are 0.8 mm of further wear.
    EXPECT_EQ(text(t.lbl_tyre_f_drop()), "16");
    EXPECT_EQ(text(t.lbl_tyre_f_end()), "40");
    EXPECT_EQ(text(t.lbl_tyre_f_grip()), "80.0%");
    // The same depths on the rear are measured against 4.0 mm when new, so grip is 2.0 / 4.0 = 50
    // % and no laps remain before the drop. The end does not depend on the new depth and stays at
    // 40.
    EXPECT_EQ(text(t.lbl_tyre_r_drop()), "0");
    EXPECT_EQ(text(t.lbl_tyre_r_end()), "40");
    EXPECT_EQ(text(t.lbl_tyre_r_grip()), "50.0%");
}

TEST_F(TyresTabTest, UnusableLapsShowDashEverywhereAndRainShowsNotAvailable) {
    // Laps have to be a whole number: 10.5 is not rounded, and it blanks the whole front axle.
    card->tyres.front.laps = "10.5";
    card->tyres.rear.laps = "10";
    card->tyres.rear.compound = "Pirelli SCR1";
    card->tyres.rear.wear_left_pre = "3";
    card->tyres.rear.wear_left_post = "2";
    TyresTab& t = make_tab();
    for (const QLabel* label : {t.lbl_tyre_f_wear_avg_l(), t.lbl_tyre_f_wear_avg_r(),
                                t.lbl_tyre_f_drop(), t.lbl_tyre_f_end(), t.lbl_tyre_f_grip()}) {
        EXPECT_EQ(text(label), "-");
    }
    // A rain compound still gets its wear rate, (3 - 2) / 10 = 0.100; drop and grip are replaced
    // by the rain text. The right side has no depths and shows a dash.
    EXPECT_EQ(text(t.lbl_tyre_r_wear_avg_l()), "0.100 mm/g");
    EXPECT_EQ(text(t.lbl_tyre_r_wear_avg_r()), "-");
    EXPECT_EQ(text(t.lbl_tyre_r_drop()), "N/D (Bagnato)");
    EXPECT_EQ(text(t.lbl_tyre_r_grip()), "N/D (Bagnato)");
}

TEST_F(TyresTabTest, CopyWritesTheInputsTrimmedAndKeepsTheFieldsWithoutInputs) {
    // Cold pressure and warmer time have no input in this tab, so saving must carry them through
    // unchanged.
    card->tyres.front.pressure_cold = "2.0";
    card->tyres.rear.warmer_time = "45";
    TyresTab& t = make_tab();
    t.ent_tyre_f_brand()->set_text(" Dunlop ");
    t.ent_tyre_f_compound()->set_text("MS2\t");
    t.ent_tyre_f_hot()->setText(" 2.35");
    t.cmb_tyre_f_state()->set_text("Usato ");
    t.ent_tyre_f_laps()->setText(" 12 ");
    t.ent_tyre_f_wear_pre_l()->setText("3.0 ");
    t.ent_tyre_r_wear_post_r()->setText(" 2,4");
    t.ent_tyre_r_warm_temp()->setText("  ");
    t.copy_to_session();
    const TyreDetails& front = card->tyres.front;
    EXPECT_EQ(front.brand, "Dunlop");
    // The card had no size. The first choice shown at the fill is saved like any text the user
    // entered.
    EXPECT_EQ(front.size, NHS_FRONT);
    EXPECT_EQ(front.compound, "MS2");
    EXPECT_EQ(front.pressure_hot, "2.35");
    EXPECT_EQ(front.is_new, "Usato");
    EXPECT_EQ(front.laps, "12");
    EXPECT_EQ(front.wear_left_pre, "3.0");
    EXPECT_EQ(front.pressure_cold, "2.0");
    // Trimming removes the blank but leaves the comma: the text is stored as typed, not as a
    // number.
    EXPECT_EQ(card->tyres.rear.wear_right_post, "2,4");
    EXPECT_EQ(card->tyres.rear.warmer_temp, "");
    EXPECT_EQ(card->tyres.rear.warmer_time, "45");
    // The state box was not touched, so the card's default goes to the box and back, although the
    // list offers Nuovo.
    EXPECT_EQ(card->tyres.rear.is_new, "Nuova");
}

TEST_F(TyresTabTest, ABikeWithoutBrandsShowsAndSavesDash) {
    context.profile.bike.allowed_front_brands = nlohmann::ordered_json::array();
    TyresTab& t = make_tab();
    EXPECT_EQ(t.ent_tyre_f_brand()->text(), "-");
    // The dash is ordinary box text to the save and is not turned back into an empty brand.
    t.copy_to_session();
    EXPECT_EQ(card->tyres.front.brand, "-");
}

TEST_F(TyresTabTest, WearRunsOnEditsAndListPicksOnly) {
    TyresTab& t = make_tab();
    // Setting text from code is not an edit in Qt's sense, so the result label still shows its
    // dash.
    t.ent_tyre_f_wear_pre_l()->setText("3.2");
    t.ent_tyre_f_wear_post_l()->setText("2.6");
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "-") << "a fill by the program runs nothing";

    // Typing the laps is a user edit and runs the calculator: (3.2 - 2.6) / 8 = 0.075.
    type_text(t.ent_tyre_f_laps(), "8");
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "0.075 mm/g");
    EXPECT_EQ(text(t.lbl_tyre_f_grip()), "100.0%") << "2.6 of 2.5 mm new, limited";

    // The rain compound is set without running anything, so the old 100 % stays until the brand is
    // picked from the list. The pick then reads the current inputs together and finds the rain
    // compound.
    t.ent_tyre_f_compound()->set_text("Pirelli SCR1");
    type_text(t.ent_tyre_f_brand()->line_edit(), "x");
    EXPECT_EQ(text(t.lbl_tyre_f_grip()), "100.0%") << "typing into a box runs nothing";

    ASSERT_TRUE(pick(*t.ent_tyre_f_brand(), "Dunlop"));
    EXPECT_EQ(text(t.lbl_tyre_f_grip()), "N/D (Bagnato)");

    t.ent_tyre_f_compound()->set_text("Pirelli SC1");
    // This size starts at 3.2 mm, so the same 2.6 mm is now 0.8125 of a new tyre and no longer
    // capped at 100 %.
    ASSERT_TRUE(pick(*t.ent_tyre_f_size(), "Dunlop KR109 Slick 125/80"));
    EXPECT_EQ(text(t.lbl_tyre_f_grip()), "81.2%");
    EXPECT_EQ(text(t.lbl_tyre_r_grip()), "-") << "the other axle stays";

    type_text(t.ent_tyre_r_wear_post_r(), "1");
    EXPECT_EQ(text(t.lbl_tyre_r_grip()), "-") << "no laps on the rear";
}

// Every key release runs the calculator, also of a key that changes no text, so the results
// never show figures of depths no longer shown.
TEST_F(TyresTabTest, WearRunsAtEveryKeyReleaseInItsEntries) {
    TyresTab& t = make_tab();
    t.ent_tyre_f_laps()->setText("10");
    t.ent_tyre_f_wear_pre_l()->setText("2.5");
    t.ent_tyre_f_wear_post_l()->setText("2.0");
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "-");
    const std::vector<QLineEdit*> entries{t.ent_tyre_f_laps(), t.ent_tyre_f_wear_pre_l(),
                                          t.ent_tyre_f_wear_pre_r(), t.ent_tyre_f_wear_post_l(),
                                          t.ent_tyre_f_wear_post_r()};
    // Laps alternate between 10 and 5, so the expected rate switches between 0.5 / 10 and 0.5 / 5.
    // A key release that ran nothing would leave the previous figure and fail the check for that
    // entry. The left arrow key changes no text.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The laps change under the program's hand; the key release alone runs the calculator.
        const bool ten = i % 2 == 0;
        t.ent_tyre_f_laps()->setText(ten ? "10" : "5");
        press_key(entries[i], Qt::Key_Left);
        EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), ten ? "0.050 mm/g" : "0.100 mm/g") << i;
    }
    EXPECT_EQ(text(t.lbl_tyre_r_wear_avg_l()), "-") << "the other axle stays";
}

TEST_F(TyresTabTest, PickingTheNewLabelFillsTheMakesNominalDepth) {
    card->tyres.front.brand = "Dunlop";
    card->tyres.front.size = "Dunlop KR109 Slick 125/80";
    card->tyres.front.wear_left_pre = "1.0";
    card->tyres.front.laps = "10";
    card->tyres.front.wear_left_post = "2.2";
    card->tyres.rear.brand = "Pirelli";
    TyresTab& t = make_tab();
    // The post depth lies above the pre depth, and the rate is shown as it comes out: (1.0 - 2.2)
    // / 10 = -0.120.
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "-0.120 mm/g");
    // The pick overwrites both pre depths with 3.2, also the 1.0 from the card, and then
    // recalculates: (3.2 - 2.2) / 10 = 0.100.
    ASSERT_TRUE(pick(*t.cmb_tyre_f_state(), "Nuovo"));
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "3.2");
    EXPECT_EQ(t.ent_tyre_f_wear_pre_r()->text(), "3.2");
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "0.100 mm/g") << "the results follow the fill";

    ASSERT_TRUE(pick(*t.cmb_tyre_r_state(), "Nuovo"));
    EXPECT_EQ(t.ent_tyre_r_wear_pre_l()->text(), "4.0");

    // For this size the pick fills in no depth, so the 2.2 and the empty right field both stay.
    t.ent_tyre_f_size()->set_text("Dunlop KR106 Slick 120/70");
    t.ent_tyre_f_wear_pre_l()->setText("2.2");
    t.ent_tyre_f_wear_pre_r()->setText("");
    ASSERT_TRUE(pick(*t.cmb_tyre_f_state(), "Nuovo"));
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "2.2");
    EXPECT_EQ(t.ent_tyre_f_wear_pre_r()->text(), "");
}

// An archive on disk with sessions 1 to 4 that ran the same front tyre.
class UsedTyreFill : public TyresTabTest {
  protected:
    UsedTyreFill() {
        std::vector<SessionSetup> sessions;
        // The index in the vector is the id minus one, so sessions[1] below is session 2. Its
        // compound differs in case to show that the match ignores case.
        for (std::int64_t id = 1; id <= 4; ++id) {
            SessionSetup session;
            session.session_id = id;
            session.tyres.front.brand = "Pirelli";
            session.tyres.front.size = NHS_FRONT;
            session.tyres.front.compound = id == 2 ? "PIRELLI sc1" : "Pirelli SC1";
            sessions.push_back(session);
        }
        // Session 3 gets no post depths, so a search going back from session 4 has to pass over
        // it. Session 4 gets 0.9 on disk, a value that would show up if the card's own stored copy
        // were used.
        sessions[0].tyres.front.wear_left_post = "1.5";
        sessions[1].tyres.front.wear_left_post = "2.1";
        sessions[1].tyres.front.wear_right_post = "2.0";
        sessions[3].tyres.front.wear_left_post = "0.9";
        context.path = file_manager.create_new_archive(context.profile);
        for (const SessionSetup& session : sessions) {
            file_manager.save_session(context.path, session);
        }
        card->tyres.front = sessions[3].tyres.front;
        // Edits in memory take no part: only the files count.
        card->tyres.front.wear_left_post = "";
    }
};

TEST_F(UsedTyreFill, TakesThePostDepthsOfTheNewestEarlierSessionOnDisk) {
    // The laps and the post depth in memory serve the rate check: 2.1 from session 2 less 1.6 over
    // 10 laps is 0.050.
    card->tyres.front.laps = "10";
    card->tyres.front.wear_left_post = "1.6";
    TyresTab& t = make_tab();
    ASSERT_TRUE(pick(*t.cmb_tyre_f_state(), "Usato"));
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "2.1");
    EXPECT_EQ(t.ent_tyre_f_wear_pre_r()->text(), "2.0");
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "0.050 mm/g") << "the results follow the fill";
}

// Card 2 of 4: sessions 3 and 4 ran later and take no part; session 1 is the newest earlier.
TEST_F(UsedTyreFill, TakesNoSessionRunAfterTheCard) {
    card->session_id = 2;
    TyresTab& t = make_tab();
    ASSERT_TRUE(pick(*t.cmb_tyre_f_state(), "Usato"));
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "1.5");
    // Session 1 has no right depth, and the right field is left empty rather than filled from
    // another session.
    EXPECT_EQ(t.ent_tyre_f_wear_pre_r()->text(), "");

    // Nothing ran before session 1, so the pick must keep the 2.8 set by hand instead of clearing
    // it.
    card->session_id = 1;
    TyresTab& first = make_tab();
    first.ent_tyre_f_wear_pre_l()->setText("2.8");
    ASSERT_TRUE(pick(*first.cmb_tyre_f_state(), "Usato"));
    EXPECT_EQ(first.ent_tyre_f_wear_pre_l()->text(), "2.8") << "no earlier session";
}

TEST_F(UsedTyreFill, AnyLabelButTheNewOneAsksForTheUsedDepths) {
    TyresTab& t = make_tab();
    // Calls the handler directly with a text that the Italian list does not offer. Nuova differs
    // from the label Nuovo, so it takes the path for used tyres.
    t.on_f_state_change("Nuova");  // the stored default is not the current new label
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "2.1");
}

TEST_F(UsedTyreFill, ACompoundWithATrailingBlankMatchesNothing) {
    TyresTab& t = make_tab();
    // The compound is compared with its blank, unlike in saving, where it is trimmed. No session
    // matches and the depth set by hand stays.
    t.ent_tyre_f_compound()->set_text("Pirelli SC1 ");
    t.ent_tyre_f_wear_pre_l()->setText("2.8");
    ASSERT_TRUE(pick(*t.cmb_tyre_f_state(), "Usato"));
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "2.8");
}

TEST_F(UsedTyreFill, AnUnreadableArchiveWritesOneLineAndChangesNothing) {
    // The tab still fills normally, since its profile comes from the context in memory. The
    // failure shows up when the pick reads the archive.
    std::filesystem::remove(std::filesystem::path(context.path) / "config_scheda.json");
    TyresTab& t = make_tab();
    t.ent_tyre_f_wear_pre_l()->setText("2.8");
    // Capturing starts after the tab is built, so the line counted below comes from the pick.
    ConsoleCapture console;
    ASSERT_TRUE(pick(*t.cmb_tyre_f_state(), "Usato"));
    ASSERT_EQ(console.lines().size(), 1U);
    // rfind with position 0 tests for a prefix, which leaves whatever follows the file name free.
    EXPECT_EQ(
        console.lines()[0].rfind("Error fetching used tyre data: Missing config_scheda.json", 0),
        0U)
        << console.lines()[0];
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "2.8");
}

TEST_F(UsedTyreFill, WithoutAnArchivePathNothingHappens) {
    // Without a path the context returns nullopt instead of throwing, so unlike the unreadable
    // archive this leaves no console line.
    context.path.clear();
    TyresTab& t = make_tab();
    t.ent_tyre_f_wear_pre_l()->setText("2.8");
    ConsoleCapture console;
    ASSERT_TRUE(pick(*t.cmb_tyre_f_state(), "Usato"));
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "2.8");
}

// The tyres of the advice's worked examples: Pirelli 17-inch on both axles.
class AdviceTest : public TyresTabTest {
  protected:
    AdviceTest() {
        // Brand and size are set on both axles because the proposed pressures and warmer
        // temperatures depend on the make, as the Michelin test shows. Compounds stay empty and
        // show the first item of their lists.
        card->tyres.front.brand = "Pirelli";
        card->tyres.front.size = NHS_FRONT;
        card->tyres.rear.brand = "Pirelli";
        card->tyres.rear.size = NHS_REAR;
    }

    // The rider line goes between the front pressure and the front warmer and has to bring its own
    // line break. The labels are compared as shown, double colons included.
    static QString message(const QString& rider_line) {
        return QString::fromUtf8(
                   "Mescole consigliate:\n"
                   "\n"
                   "Gomma Anteriore: Pirelli SC1\n"
                   "Gomma Posteriore: SCX\n"
                   "\n"
                   "Parametri Slick Anteriore:\n"
                   "- Pressione Caldo (bar):: 2.41 Bar\n") +
               rider_line +
               QString::fromUtf8(
                   "- Termocoperta (\u00B0C):: 89 \u00B0C\n"
                   "\n"
                   "Parametri Slick Posteriore:\n"
                   "- Pressione Caldo (bar):: 1.67 Bar\n"
                   "- Termocoperta (\u00B0C):: 108 \u00B0C\n"
                   "\n"
                   "Vuoi applicare questi valori alla scheda?");
    }
};

TEST_F(AdviceTest, ProposesBothAxlesWithTheRiderNote) {
    TyresTab& t = make_tab();
    // The answer has to be set before the click, because the question is asked and answered inside
    // that call.
    prompts.answer_no();
    t.btn_suggest()->click();
    // One prompt for the laps and a single message box: the proposal and the request to apply it
    // are the same question.
    EXPECT_EQ(laps_asked, 1);
    ASSERT_EQ(prompts.records().size(), 1U);
    EXPECT_EQ(prompts.last().kind, PromptKind::question);
    EXPECT_EQ(prompts.last().title, "Configurazione Consigliata");
    EXPECT_EQ(prompts.last().text,
              message(QString::fromUtf8(
                  "  \u2139\uFE0F  Range per pilota Amateur: 2.35\u20132.45 bar\n")));
}

TEST_F(AdviceTest, AProRiderGetsTheWiderFrontRange) {
    // The category changes both the range in the note and the proposed pressure: 2.29 here against
    // 2.41 for an amateur. An empty category, as in the fixture, counts as amateur.
    context.profile.rider.category = "Pro";
    TyresTab& t = make_tab();
    prompts.answer_no();
    t.suggest_compounds();
    EXPECT_TRUE(prompts.last().text.contains("- Pressione Caldo (bar):: 2.29 Bar"));
    EXPECT_TRUE(prompts.last().text.contains(
        QString::fromUtf8("Range per pilota Pro: 2.10\u20132.45 bar")));
}

TEST_F(AdviceTest, AnUnreadableProfileCountsAsAmateur) {
    TyresTab& t = make_tab();
    // Set after the tab is built, so the compound lists are filled and the failing read is the one
    // for the rider's category.
    context.config_fails = true;
    prompts.answer_no();
    t.suggest_compounds();
    EXPECT_TRUE(prompts.last().text.contains("Range per pilota Amateur:"));
}

TEST_F(AdviceTest, AcceptingFillsCompoundStateDepthsPressureAndWarmer) {
    lang_manager().set_language("en");
    card->tyres.front.wear_left_pre = "2.0";
    card->tyres.front.laps = "10";
    card->tyres.front.wear_left_post = "1.5";
    TyresTab& t = make_tab();
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "0.050 mm/g");
    prompts.answer_yes();
    t.suggest_compounds();
    EXPECT_EQ(t.ent_tyre_f_compound()->text(), "Pirelli SC1");
    // The advice writes the stored default Nuova and not a label of the language in use, here
    // English.
    EXPECT_EQ(t.cmb_tyre_f_state()->text(), "Nuova");
    // The advised compound is taken as new, so 2.5 replaces the 2.0 from the card. The rate moves
    // from (2.0 - 1.5) / 10 to (2.5 - 1.5) / 10.
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "2.5");
    EXPECT_EQ(t.ent_tyre_f_wear_pre_r()->text(), "2.5");
    EXPECT_EQ(t.ent_tyre_f_hot()->text(), "2.41");
    EXPECT_EQ(t.ent_tyre_f_warm_temp()->text(), "89");
    EXPECT_EQ(t.ent_tyre_r_compound()->text(), "SCX");
    EXPECT_EQ(t.cmb_tyre_r_state()->text(), "Nuova");
    EXPECT_EQ(t.ent_tyre_r_wear_pre_l()->text(), "4.0");
    EXPECT_EQ(t.ent_tyre_r_hot()->text(), "1.67");
    EXPECT_EQ(t.ent_tyre_r_warm_temp()->text(), "108");
    EXPECT_EQ(text(t.lbl_tyre_f_wear_avg_l()), "0.100 mm/g") << "the results follow the advice";
    // The checks above are EXPECTs, which do not leave the test on failure, so the language is put
    // back in that case too.
    lang_manager().set_language("it");
}

TEST_F(AdviceTest, DecliningChangesNothing) {
    TyresTab& t = make_tab();
    t.ent_tyre_f_hot()->setText("2.30");
    prompts.answer_no();
    t.suggest_compounds();
    // Compound and state already match what the advice would set. The pressure and the empty pre
    // depth are what show that nothing was applied.
    EXPECT_EQ(t.ent_tyre_f_compound()->text(), "Pirelli SC1") << "the first item, as filled";
    EXPECT_EQ(t.ent_tyre_f_hot()->text(), "2.30");
    EXPECT_EQ(t.cmb_tyre_f_state()->text(), "Nuova");
    EXPECT_EQ(t.ent_tyre_f_wear_pre_l()->text(), "");
}

TEST_F(AdviceTest, AMakeOutsideTheSlickTableKeepsItsPressureAndWarmer) {
    card->tyres.front.brand = "Michelin";
    card->tyres.front.pressure_hot = "2.2";
    card->tyres.front.warmer_temp = "70";
    card->tyres.front.is_new = "Usata";
    TyresTab& t = make_tab();
    prompts.answer_yes();
    t.suggest_compounds();
    EXPECT_FALSE(prompts.last().text.contains("Parametri Slick Anteriore"));
    EXPECT_TRUE(prompts.last().text.contains("Parametri Slick Posteriore"));
    EXPECT_FALSE(prompts.last().text.contains("Range per pilota"));
    // Compound and state are applied for this make too. With no slick figures to offer, the
    // section, the rider note and the two number fields are left out.
    EXPECT_EQ(t.ent_tyre_f_compound()->text(), "Pirelli SC1");
    EXPECT_EQ(t.cmb_tyre_f_state()->text(), "Nuova");
    EXPECT_EQ(t.ent_tyre_f_hot()->text(), "2.2");
    EXPECT_EQ(t.ent_tyre_f_warm_temp()->text(), "70");
}

TEST_F(AdviceTest, RainOnOneAxleOnly) {
    track_temp = "18";
    track_condition = "Bagnato leggero";
    TyresTab& t = make_tab();
    t.ent_tyre_f_hot()->setText("2.3");
    prompts.answer_yes();
    t.suggest_compounds();
    // The front list has no rain compound, so the proposal names none for that axle and accepting
    // it must not touch its inputs.
    EXPECT_TRUE(prompts.last().text.contains("Gomma Anteriore: Nessuna\n"));
    EXPECT_TRUE(prompts.last().text.contains("Gomma Posteriore: Pirelli SCR1\n"));
    EXPECT_TRUE(
        prompts.last().text.contains("Parametri Rain Posteriore:\n"
                                     "- Pressione Caldo (bar):: 1.90 Bar\n"));
    // With the line break this text would match the heading of a front section, but not the front
    // tyre line, where a blank follows the colon.
    EXPECT_FALSE(prompts.last().text.contains("Anteriore:\n"));
    EXPECT_EQ(t.ent_tyre_f_hot()->text(), "2.3") << "an axle without a compound stays";
    EXPECT_EQ(t.ent_tyre_r_compound()->text(), "Pirelli SCR1");
    EXPECT_EQ(t.ent_tyre_r_warm_temp()->text(), "50");
}

// A wet label of another language is a wet track: the advice proposes rain compounds, and the
// accepted advice leaves the rain tyre's results as the calculator gives them.
TEST_F(AdviceTest, AWetLabelOfAnotherLanguageProposesRain) {
    lang_manager().set_language("en");
    track_temp = "15";
    track_condition = "Heavy wet";
    card->tyres.rear.laps = "8";
    card->tyres.rear.wear_left_post = "3.0";
    TyresTab& t = make_tab();
    EXPECT_EQ(text(t.lbl_tyre_r_wear_avg_l()), "-") << "no pre depth yet";
    // The laps are usable, so grip is a figure and not a dash, even though no wear rate can be
    // worked out yet.
    EXPECT_EQ(text(t.lbl_tyre_r_grip()), "0.0%") << "a slick so far";
    prompts.answer_yes();
    t.suggest_compounds();
    EXPECT_TRUE(prompts.last().text.contains("Rear Tyre: Pirelli SCR1\n"));
    EXPECT_TRUE(prompts.last().text.contains("Front Tyre: None\n"));
    EXPECT_EQ(t.ent_tyre_r_compound()->text(), "Pirelli SCR1");
    // The heavy wet label leads to 2.10 bar where the light one gives 1.90; the warmer stays at
    // 50.
    EXPECT_EQ(t.ent_tyre_r_hot()->text(), "2.10");
    EXPECT_EQ(t.ent_tyre_r_warm_temp()->text(), "50");
    // Accepting fills 4.0 mm as the pre depth, so the rate becomes (4.0 - 3.0) / 8 = 0.125. Grip
    // turns into the rain text because the compound has changed.
    EXPECT_EQ(text(t.lbl_tyre_r_wear_avg_l()), "0.125 mm/g");
    EXPECT_EQ(text(t.lbl_tyre_r_grip()), "N/A (Rain)");
    lang_manager().set_language("it");
}

TEST_F(AdviceTest, ACommaTemperatureReads) {
    track_temp = " 30,5 ";
    TyresTab& t = make_tab();
    prompts.answer_no();
    t.suggest_compounds();
    // Reaching the question proves that the text was read as a number, since a bad temperature
    // ends in a warning or an error box.
    EXPECT_EQ(prompts.last().kind, PromptKind::question);
}

TEST_F(AdviceTest, EmptyTemperatureWarnsBeforeAskingForLaps) {
    track_temp = "  ";
    // The tab is not given a name here, because a local t would hide the t() called below.
    make_tab().suggest_compounds();
    EXPECT_EQ(laps_asked, 0);
    ASSERT_EQ(prompts.records().size(), 1U);
    EXPECT_EQ(prompts.last().kind, PromptKind::warning);
    EXPECT_EQ(prompts.last().title, "Attenzione");
    EXPECT_EQ(prompts.last().text, QString::fromStdString(t("no_track_temp_warning")));
}

TEST_F(AdviceTest, ATemperatureThatIsNoNumberShowsTheErrorBox) {
    // Text that is present but not numeric takes another way than a blank field: an error box that
    // quotes the text instead of the warning. The laps are not asked for in either case.
    track_temp = "caldo";
    make_tab().suggest_compounds();
    EXPECT_EQ(laps_asked, 0);
    ASSERT_EQ(prompts.records().size(), 1U);
    EXPECT_EQ(prompts.last().kind, PromptKind::error);
    EXPECT_EQ(prompts.last().title, "Errore");
    EXPECT_TRUE(prompts.last().text.startsWith("Impossibile suggerire le mescole:\n"));
    EXPECT_TRUE(prompts.last().text.contains("caldo"));
}

TEST_F(AdviceTest, ACancelledLapsPromptEndsSilently) {
    // No value stands for a cancelled prompt; the advice stops there without a message box.
    laps = std::nullopt;
    make_tab().suggest_compounds();
    EXPECT_EQ(laps_asked, 1);
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(AdviceTest, NoAllowedCompoundsWarnAfterTheLapsPrompt) {
    context.profile.bike.allowed_front_compounds = nlohmann::ordered_json::array();
    // A list holding just the dash counts as empty, the same as the front list without items.
    context.profile.bike.allowed_rear_compounds = text_list({"-"});
    make_tab().suggest_compounds();
    EXPECT_EQ(laps_asked, 1);
    ASSERT_EQ(prompts.records().size(), 1U);
    EXPECT_EQ(prompts.last().kind, PromptKind::warning);
    EXPECT_EQ(prompts.last().text, QString::fromStdString(t("no_compounds_configured")));
}

TEST_F(AdviceTest, NothingSuitableIsAnInformation) {
    // Both axles have a compound configured, but none that suits the dry 30 degree track, so the
    // result is an information and not the warning for empty lists.
    context.profile.bike.allowed_front_compounds = text_list({"SCR1"});
    context.profile.bike.allowed_rear_compounds = text_list({"W2"});
    make_tab().suggest_compounds();
    ASSERT_EQ(prompts.records().size(), 1U);
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
    EXPECT_EQ(prompts.last().title, "Informazione");
    EXPECT_EQ(prompts.last().text, QString::fromStdString(t("no_compound_found")));
}

TEST_F(AdviceTest, WithoutAReaderTheCardsConditionsCount) {
    card->track_temp = "";
    // Built by hand, because make_tab() would set the conditions reader. The fixture's 30 degrees
    // must play no part, so the card's empty temperature brings the warning before the laps are
    // asked for.
    tab = std::make_unique<TyresTab>(environment, &host);
    tab->set_laps_asker([this](QWidget*) {
        ++laps_asked;
        return laps;
    });
    tab->suggest_compounds();
    EXPECT_EQ(prompts.last().kind, PromptKind::warning);
    EXPECT_EQ(laps_asked, 0);
}

}  // namespace
}  // namespace ombrivo::test
