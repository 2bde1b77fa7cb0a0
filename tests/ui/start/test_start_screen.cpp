/*
 * Drives a StartScreen in a host window and checks its form, its archive list and the export,
 * import and delete actions. The tests write archives into a temporary workspace, open the screen,
 * act on it by clicks, keys or direct calls, then read the widgets, the disk and the recorded
 * prompts. A callback in the fixture stands for the main window and either stores the opened path
 * or throws. Archives must be on disk before the screen opens or refreshes, and prompt answers
 * must be set before the click that raises the prompt.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <stdexcept>

#include "models/json_access.h"
#include "storage/errors.h"
#include "support/case_label.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "support/support.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/fitted_button.h"
#include "ui/common/option_menu.h"
#include "ui/common/segmented_button.h"
#include "ui/dialogs/multi_select_dialog.h"
#include "ui/sample_archives.h"
#include "ui/start/archive_card.h"
#include "ui/start/archive_list.h"
#include "ui/start/start_screen.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;
using test::PromptKind;

// Holds what one test needs: a workspace on disk, recorded prompts, a shown host window and the
// screen in it. The screen is not made in SetUp, so a test can first write archives or change the
// language and then call open_screen().
class StartScreenTest : public ::testing::Test {
  protected:
    // Expected texts are Italian and colours start from the dark look, so both are set here
    // whatever ran before. The host is shown before a screen is made; in a window not yet shown
    // the first scan stays pending, and tests that read the cards right after open_screen() would
    // find none.
    void SetUp() override {
        lang_manager().set_language("it");
        Appearance::instance().set_mode("dark");
        host_.resize(1100, 750);
        auto* layout = new QVBoxLayout(&host_);
        layout->setContentsMargins(0, 0, 0, 0);
        host_.show();
    }

    // The screen goes first, while the language is still the test's own, so that setting it back
    // to Italian does not rebuild a view about to vanish. If the test already destroyed the
    // screen, the QPointer is null and the delete does nothing.
    void TearDown() override {
        delete screen_.data();
        test::flush_deferred_deletes();
        lang_manager().set_language("it");
        Appearance::instance().set_mode("dark");
    }

    // Returns the archive's path, which tests compare with the selected and the opened path.
    // Called after the screen is open, it changes only the disk until the next refresh.
    std::string add_archive(const test::SampleArchive& archive, int sessions = 1) {
        return test::write_archive(files_, archive, sessions);
    }

    // Counts the cards shown while each information box is open.
    void count_cards_during_information_box() {
        // The count is taken inside the prompt, before the click that raised it returns. This
        // shows whether the list was rescanned before or after the box: a deletion from two cards
        // must still count 2 here.
        prompts_.on_prompt([this](const test::PromptRecord& record) {
            if (record.kind == PromptKind::information) {
                cards_while_box_open_ = static_cast<int>(screen_->archive_buttons().size());
            }
        });
    }

    // Adds the screen to the host's layout and keeps it in screen_, which the other helpers read,
    // so this must run before them. The callback looks at open_failure_ at each call, so a test
    // may set the failure after opening the screen.
    StartScreen& open_screen() {
        screen_ = new StartScreen(&host_, files_, [this](const std::string& path) {
            if (open_failure_) {
                throw std::runtime_error(*open_failure_);
            }
            opened_.push_back(path);
        });
        host_.layout()->addWidget(screen_);
        return *screen_;
    }

    // Fetch widgets through this at each use. A language pick replaces the whole widget tree, and
    // a pointer kept from before it would dangle once the deferred deletes have run.
    const StartScreen::Widgets& w() const { return screen_->widgets(); }

    QStringList card_titles() const {
        QStringList titles;
        for (const auto& button : screen_->archive_buttons()) {
            titles.append(button.card->title());
        }
        return titles;
    }

    // The index is the row shown, with the newest archive at 0 and filtered-out archives not
    // counted. An index past the end makes at() throw, which fails the test instead of reading
    // outside the vector.
    QString card_details(int index) const {
        return screen_->archive_buttons().at(index).card->details();
    }

    // Runs the pending layouts, the list's among them, as the event loop would.
    static void lay_out() { QCoreApplication::processEvents(); }

    // Where a card is shown in the list's viewport, once the pending layouts are done.
    QRect card_rect(int index) const {
        // Positions are only right after the queued layout has run; a rectangle read straight
        // after a filter pick or a scroll could be the old one or empty.
        lay_out();
        const QRect rect = w().archives_container->card_rect(index);
        EXPECT_FALSE(rect.isEmpty()) << "card " << index;
        return rect;
    }

    QWidget* list_viewport() const { return w().archives_container->view()->viewport(); }

    // The click is sent to the viewport at the card's position, since a card is not a widget to
    // click on. Nothing here scrolls, so the card has to be in view already.
    void click_card(int index) { test::left_click(list_viewport(), card_rect(index).center()); }

    // The italic note the list shows in place of cards, or "" while it shows cards.
    QString list_note() const {
        const ArchiveList* list = w().archives_container;
        // The note and the cards exclude each other: a note shown beside cards, or an empty list
        // without a note, fails here in whichever test asks.
        EXPECT_EQ(list->note_label()->isHidden(), !list->cards().empty());
        return list->cards().empty() ? list->note_label()->text() : QString();
    }

    // Open, Delete and Export must switch together. The state of Open is returned and the other
    // two are compared with it, so one button out of step fails even when the caller expects
    // false.
    bool selection_buttons_enabled() const {
        const bool open = w().btn_open->isEnabled();
        EXPECT_EQ(w().btn_delete->isEnabled(), open);
        EXPECT_EQ(w().btn_export->isEnabled(), open);
        return open;
    }

    // Archives enough to fill the list several times over, one a day.
    void add_many_archives(int count) {
        // Dates run upwards from 2024-01-01 while the list runs newest first, so the last archive
        // written is row 0. With a count of 60 that is 2024-02-29, and 2024-01-01 is row 59.
        for (int i = 0; i < count; ++i) {
            add_archive({"R6", "Mugello",
                         QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate).toStdString()});
        }
    }

    // The row of the one card shown selected (-1: none), which must be the selection that the
    // buttons act on.
    int shown_selection() const {
        // Walks over all cards without stopping at the first active one, so that a second
        // highlight is noticed. The row found is then compared with the selected path and with the
        // buttons; the three must agree after each key or click.
        int shown = -1;
        const auto& buttons = screen_->archive_buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].card->is_active()) {
                EXPECT_EQ(shown, -1) << "a second card shown selected: " << i;
                shown = static_cast<int>(i);
            }
        }
        // With no card shown selected, the expected value is an empty optional, so a path left
        // behind by an earlier selection fails too.
        EXPECT_EQ(screen_->selected_archive_path(),
                  shown < 0 ? std::optional<std::string>()
                            : buttons[static_cast<std::size_t>(shown)].path);
        EXPECT_EQ(selection_buttons_enabled(), shown >= 0);
        return shown;
    }

    // The whole card must lie inside the viewport; one cut off at the edge does not count. The
    // check for a negative index comes first, so that "no selection" gives false and never reaches
    // card_rect().
    bool card_in_view(int index) const {
        return index >= 0 && list_viewport()->rect().contains(card_rect(index));
    }

    // Rider name, bike model and track are the fields without which no archive is created. An
    // empty argument leaves that field blank, which the missing-field cases use.
    void fill_required(const QString& name = "Mario", const QString& model = "R6",
                       const QString& track = "Mugello") {
        w().entry_rider_name->setText(name);
        w().entry_bike_model->set_text(model);
        w().entry_track_name->setText(track);
    }

    // The size check does not stop the test by itself. With no archive, at(0) throws and ends it;
    // with several, the failure is recorded and the first one is still loaded.
    LoadedArchive only_archive() {
        const auto found = files_.scan_archives();
        EXPECT_EQ(found.size(), 1u);
        return files_.load_archive(found.at(0).path);
    }

    // Members are built in this order and destroyed in reverse. The temporary folder must come
    // before files_, whose path lies in it, and the host window is gone before the prompts and the
    // file manager its screen uses.
    test::TempWorkspace temp_;
    // The workspace is a subfolder, so exported files and zips written beside it are not part of
    // what the scan or a workspace snapshot sees.
    FileManager files_{(temp_ / "ws").string()};
    test::RecordingPrompts prompts_;
    QWidget host_;
    // Turns null by itself when the screen is deleted, which lets tests ask whether the screen
    // survived a failure or was really destroyed.
    QPointer<StartScreen> screen_;
    std::vector<std::string> opened_;
    // While set, the callback throws this text and does not record the path; opened_ then stays
    // empty.
    std::optional<std::string> open_failure_;
    // Stays -1 when no information box appeared, so a missing box cannot be mistaken for a box
    // over an empty list.
    int cards_while_box_open_ = -1;
};

// ---- the view and the form ----

TEST_F(StartScreenTest, FreshViewShowsHeaderFormDefaultsAndEmptyList) {
    open_screen();
    EXPECT_EQ(w().app_name->text(), "OMBRIVO");
    EXPECT_EQ(w().version->text(), "v1.0.1");
    ASSERT_NE(w().logo, nullptr);
    EXPECT_EQ(w().logo->pixmap().size(), QSize(90, 90));
    EXPECT_EQ(w().language_menu->value(), "IT");
    EXPECT_EQ(w().theme_switch->value(), "Scuro");

    EXPECT_EQ(w().cmb_rider_cat->text(), "Amatore");
    EXPECT_EQ(w().cmb_rider_cat->items(), QStringList({"Amatore", "Pro"}));
    EXPECT_EQ(w().cmb_bike_fuel->text(), "Iniezione");
    EXPECT_EQ(w().cmb_bike_wheels->text(), "17");
    EXPECT_EQ(w().cmb_bike_wheels->items(), QStringList({"10", "12", "17"}));
    EXPECT_EQ(w().entry_bike_brand->text(), "");
    EXPECT_TRUE(w().entry_bike_model->items().isEmpty());
    EXPECT_FALSE(w().cb_bike_slipper->isChecked());
    // These are the default tyres for 17 inch wheels, the size preselected above.
    EXPECT_EQ(w().lbl_selected_front_tyres->text(), "Pirelli | Slick 120/70 | SC1");
    EXPECT_EQ(w().lbl_selected_rear_tyres->text(), "Pirelli | Slick 180/55 | SC1");

    EXPECT_EQ(w().filter_bike_cb->text(), "Tutte le moto");
    // Without archives the filter offers just its entry for all tracks, and that entry is present
    // even then.
    EXPECT_EQ(w().filter_track_cb->items(), QStringList({"Tutti i circuiti"}));
    EXPECT_EQ(list_note(), "Nessun archivio trovato");
    EXPECT_FALSE(selection_buttons_enabled());
    EXPECT_TRUE(w().btn_refresh->isEnabled());
    EXPECT_TRUE(w().btn_import->isEnabled());
    // Scanning an empty workspace is not an error and must raise no box.
    EXPECT_TRUE(prompts_.records().empty());
}

// One row of the table: what goes into the three required fields, with at least one of them blank.
struct MissingCase {
    std::string label;
    QString name;
    QString model;
    QString track;
};

class StartScreenMissing : public StartScreenTest,
                           public testing::WithParamInterface<MissingCase> {};

// Expects one error box, an untouched workspace and no opened archive. The empty snapshot also
// rules out folders made before the check, and the last line shows that the form keeps what was
// typed.
TEST_P(StartScreenMissing, RequiredFieldLeftBlankCreatesNothing) {
    open_screen();
    fill_required(GetParam().name, GetParam().model, GetParam().track);
    w().btn_create->click();
    ASSERT_EQ(prompts_.count(PromptKind::error), 1);
    EXPECT_EQ(prompts_.last().title.toStdString(), t("err_missing_required_fields"));
    EXPECT_EQ(prompts_.last().text.toStdString(), t("err_missing_fields_msg"));
    EXPECT_EQ(test::tree_snapshot(files_.workspace_path), "");
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(w().entry_rider_name->text(), GetParam().name);
}

// Blank means blank after trimming, not just empty. The last case is made of a unit separator, a
// no-break space and an em space, so trimming limited to ASCII blanks would let it through as a
// track name.
INSTANTIATE_TEST_SUITE_P(Table, StartScreenMissing,
                         testing::Values(MissingCase{"no_name", "", "R6", "Mugello"},
                                         MissingCase{"blank_model", "Mario", " \t ", "Mugello"},
                                         MissingCase{"track_of_separators", "Mario", "R6",
                                                     "\u001f\u00a0\u2003"}),
                         test::CaseLabel{});

// Each field gets its own stray blanks to show which are trimmed. Rider, category, brand, model,
// year, chassis, track and organizer are stored trimmed; the fuel system and the wheel size are
// stored exactly as shown.
TEST_F(StartScreenTest, CreatedArchiveStoresTrimmedFieldsDefaultsAndFirstSession) {
    open_screen();
    w().entry_rider_name->setText("  Mario ");
    w().entry_rider_surname->setText("Rossi\u001f");
    w().cmb_rider_cat->set_text(" Pro ");
    w().entry_bike_brand->set_text(" Yamaha");
    w().entry_bike_model->set_text("R6 ");
    w().entry_bike_year->setText(" 2019 ");
    w().entry_bike_chassis->setText(" JYA123 ");
    w().cmb_bike_fuel->set_text(" Carburatore ");
    w().cb_bike_slipper->setChecked(true);
    // The cursor is moved to the end first, so the typed space lands behind the number and the
    // stored size becomes "17 " with its blank.
    test::press_key(w().cmb_bike_wheels->line_edit(), Qt::Key_End);
    test::type_text(w().cmb_bike_wheels->line_edit(), " ");  // typed: kept as shown
    w().entry_track_name->setText("\tMugello\n");
    w().entry_organizer->setText(" <b>Club</b> ");
    w().btn_create->click();

    EXPECT_TRUE(prompts_.records().empty());
    const LoadedArchive archive = only_archive();
    ASSERT_EQ(opened_.size(), 1u);
    // The path handed to the callback must be spelled like the one a scan gives, as both are
    // compared as plain strings.
    EXPECT_EQ(opened_[0], files_.scan_archives().at(0).path);
    const ArchiveConfig& c = archive.config;
    EXPECT_EQ(c.rider.name, "Mario");
    EXPECT_EQ(c.rider.surname, "Rossi");
    EXPECT_EQ(c.rider.category, "Pro");
    EXPECT_EQ(c.bike.brand, "Yamaha");
    EXPECT_EQ(c.bike.model, "R6");
    EXPECT_EQ(c.bike.year, "2019");
    EXPECT_EQ(c.bike.chassis_number, "JYA123");
    EXPECT_EQ(c.bike.fuel_system, " Carburatore ");
    EXPECT_EQ(c.bike.wheel_size, "17 ");
    EXPECT_TRUE(c.bike.has_slipper_clutch);
    EXPECT_EQ(c.track.name, "Mugello");
    EXPECT_EQ(c.organizer, "<b>Club</b>");
    // Ten characters is the length of a date such as 2024-05-12. The day itself is not compared,
    // because it depends on when the test runs.
    EXPECT_EQ(c.date_created.size(), 10u);
    // The tyre choice is stored twice: as one text joined by " | " and as separate lists. Both
    // come from the same selection and must agree.
    EXPECT_EQ(c.bike.allowed_tyres_front, "Pirelli | Slick 120/70 | SC1");
    EXPECT_EQ(c.bike.allowed_tyres_rear, "Pirelli | Slick 180/55 | SC1");
    EXPECT_EQ(texts_of(c.bike.allowed_front_brands), std::vector<std::string>{"Pirelli"});
    EXPECT_EQ(texts_of(c.bike.allowed_front_sizes), std::vector<std::string>{"Slick 120/70"});
    EXPECT_EQ(texts_of(c.bike.allowed_front_compounds), std::vector<std::string>{"SC1"});
    EXPECT_EQ(texts_of(c.bike.allowed_rear_sizes), std::vector<std::string>{"Slick 180/55"});

    ASSERT_EQ(archive.sessions.size(), 1u);
    EXPECT_EQ(archive.sessions[0].session_id, 1);
    EXPECT_EQ(archive.sessions[0].session_name, "Libere 1");
    EXPECT_TRUE(fs::exists(fs::path(opened_[0]) / "sessione_1.json"));
}

TEST_F(StartScreenTest, OptionalFieldsMayStayEmptyAndSessionIsNamedInTheLanguage) {
    // Set before the screen is made, so the view is built in English from the start and no rebuild
    // empties the form.
    lang_manager().set_language("en");
    open_screen();
    // Both boxes start with a default, so clearing them shows that an empty choice is stored as
    // empty and not replaced by that default.
    w().cmb_rider_cat->set_text("");
    w().cmb_bike_fuel->set_text("");
    fill_required();
    w().btn_create->click();
    const LoadedArchive archive = only_archive();
    EXPECT_EQ(archive.config.rider.surname, "");
    EXPECT_EQ(archive.config.rider.category, "");
    EXPECT_EQ(archive.config.bike.fuel_system, "");
    EXPECT_EQ(archive.config.organizer, "");
    EXPECT_EQ(archive.sessions.at(0).session_name, "Free Practice 1");
}

// Follows a selection from the dialog through the label to the stored bike. An empty part is shown
// as "-" in the label but stored as nothing, so the two texts differ on purpose.
TEST_F(StartScreenTest, SavedDialogSelectionsAreStoredAsTheDialogGaveThem) {
    open_screen();
    w().btn_select_front_tyres->click();
    auto* front = screen_->findChild<MultiSelectDialog*>();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->windowTitle(), "Regolamento Gomme Anteriore");
    // With every brand unticked, the sizes and compounds are empty too after saving, although only
    // the brand boxes were touched.
    for (const auto& [brand, box] : front->brand_vars()) {
        box->setChecked(false);
    }
    front->save_and_close();
    EXPECT_EQ(w().lbl_selected_front_tyres->text(), "- | - | -");
    // The closed dialog is only deleted later. Without this flush, findChild() below could return
    // the front dialog instead of the rear one.
    test::flush_deferred_deletes();

    screen_->open_rear_tyres_dialog();
    auto* rear = screen_->findChild<MultiSelectDialog*>();
    ASSERT_NE(rear, nullptr);
    EXPECT_EQ(rear->windowTitle(), "Regolamento Gomme Posteriore");
    // Only the SC0 box is ticked, and the saved compound carries the brand in its text. The
    // default size and compound are not kept by the save, which leaves the middle part empty.
    for (const auto& [key, box] : rear->compound_vars()) {
        if (key == "Pirelli SC0") {
            box->setChecked(true);
        }
    }
    rear->save_and_close();
    EXPECT_EQ(w().lbl_selected_rear_tyres->text(), "Pirelli | - | Pirelli SC0");

    fill_required();
    w().btn_create->click();
    const Bike bike = only_archive().config.bike;
    // With all three parts empty the stored text is empty as a whole, with no separators. If only
    // some are empty the separators stay, as in "Pirelli |  | Pirelli SC0" for the rear.
    EXPECT_EQ(bike.allowed_tyres_front, "");
    EXPECT_TRUE(texts_of(bike.allowed_front_brands).empty());
    EXPECT_TRUE(texts_of(bike.allowed_front_sizes).empty());
    EXPECT_EQ(bike.allowed_tyres_rear, "Pirelli |  | Pirelli SC0");
    EXPECT_EQ(texts_of(bike.allowed_rear_compounds), std::vector<std::string>{"Pirelli SC0"});
}

TEST_F(StartScreenTest, WheelPicksResetTyresWhileTypingRunsNothing) {
    open_screen();
    // Moves both selections away from the defaults first; otherwise the reset by the next pick
    // could not be seen.
    screen_->on_front_tyres_saved({{"Dunlop"}, {}, {}});
    screen_->on_rear_tyres_saved({});

    ASSERT_TRUE(test::pick(*w().cmb_bike_wheels, "17"));  // the item shown resets too
    EXPECT_EQ(screen_->front_selection(), (TyreSelection{{"Pirelli"}, {"Slick 120/70"}, {"SC1"}}));
    EXPECT_EQ(screen_->rear_selection(), (TyreSelection{{"Pirelli"}, {"Slick 180/55"}, {"SC1"}}));

    // A different size brings its own defaults for both wheels, here PMT tyres in place of
    // Pirelli.
    ASSERT_TRUE(test::pick(*w().cmb_bike_wheels, "10"));
    EXPECT_EQ(screen_->front_selection(), (TyreSelection{{"PMT"}, {"Slick 90/85"}, {"SS"}}));
    EXPECT_EQ(w().lbl_selected_rear_tyres->text(), "PMT | Slick 120/80 | R");

    // Typed text changes the size but not the tyres: after "12", Return, Tab and a turn of the
    // mouse wheel, the front selection is still the one set by picking 10. Only a pick from the
    // list resets it.
    w().cmb_bike_wheels->line_edit()->clear();
    test::type_text(w().cmb_bike_wheels->line_edit(), "12");
    test::press_key(w().cmb_bike_wheels->line_edit(), Qt::Key_Return);
    test::press_key(w().cmb_bike_wheels->line_edit(), Qt::Key_Tab);
    test::turn_wheel(w().cmb_bike_wheels, 1);
    EXPECT_EQ(w().cmb_bike_wheels->text(), "12");
    EXPECT_EQ(screen_->front_selection(), (TyreSelection{{"PMT"}, {"Slick 90/85"}, {"SS"}}));
}

TEST_F(StartScreenTest, DialogOfATypedWheelSizeHasNoBrands) {
    open_screen();
    // 21 is none of the offered sizes 10, 12 and 17, so the dialog has no brands to list. It must
    // still open, and saving it then empties the selection, defaults included.
    w().cmb_bike_wheels->set_text("21");
    screen_->open_front_tyres_dialog();
    auto* dialog = screen_->findChild<MultiSelectDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->brand_vars().empty());
    dialog->save_and_close();
    EXPECT_EQ(w().lbl_selected_front_tyres->text(), "- | - | -");
}

TEST_F(StartScreenTest, FailedOpenOfTheNewArchiveShowsTheCreateError) {
    open_screen();
    // The callback throws after the archive has been written. The error box must carry this text,
    // and the archive stays on disk because only the opening failed.
    open_failure_ = "Missing config_scheda.json in archive: /x";
    fill_required();
    w().btn_create->click();
    ASSERT_EQ(prompts_.count(PromptKind::error), 1);
    EXPECT_EQ(prompts_.last().title.toStdString(), t("error_create_sheet_title"));
    EXPECT_EQ(prompts_.last().text.toStdString(),
              t("error_create_sheet_msg", {{"err", "Missing config_scheda.json in archive: /x"}}));
    EXPECT_EQ(files_.scan_archives().size(), 1u);  // what was written stays
    EXPECT_FALSE(screen_.isNull());
    EXPECT_EQ(w().entry_rider_name->text(), "Mario");
}

TEST_F(StartScreenTest, StorageFailureShowsTheCreateErrorWithItsText) {
    // A plain file already has the name the bike's folder needs, so creating the folder fails
    // inside the storage.
    test::write_file(fs::path(files_.workspace_path) / "R6", "a file where the bike folder goes");
    open_screen();
    fill_required();
    w().btn_create->click();
    ASSERT_EQ(prompts_.count(PromptKind::error), 1);
    // The system's own words vary, so they are not compared. Filling the message with an empty
    // error gives its fixed start; the real text must begin with that and be longer, which shows
    // that some reason was added.
    const QString prefix = QString::fromStdString(t("error_create_sheet_msg", {{"err", ""}}));
    EXPECT_TRUE(prompts_.last().text.startsWith(prefix));
    EXPECT_GT(prompts_.last().text.size(), prefix.size());
    EXPECT_TRUE(opened_.empty());
}

// A change of look recolours the widgets in place, unlike a language pick, which rebuilds them.
// The unchanged pointer and the kept rider name both show this.
TEST_F(StartScreenTest, ThemeSwitchRestylesAndKeepsTypedData) {
    add_archive({"R6", "Mugello", "2024-05-12"});
    open_screen();
    w().entry_rider_name->setText("Mario");
    QLineEdit* name_entry = w().entry_rider_name;
    const QRect card = card_rect(0);
    // A point near the right edge at mid height, where the plain card colour is painted. It stays
    // valid after the switch because the layout does not change.
    const QPoint on_card = card.topRight() + QPoint(-4, card.height() / 2);
    // pair() gives the light and dark colour whatever look is active, so the expected value does
    // not follow the very setting under test.
    EXPECT_EQ(test::colour_at(list_viewport(), on_card), Appearance::pair(Colour::card).dark);
    w().theme_switch->segment(1)->click();
    EXPECT_EQ(Appearance::instance().mode(), "Light");
    EXPECT_EQ(w().entry_rider_name, name_entry);
    EXPECT_EQ(w().entry_rider_name->text(), "Mario");
    EXPECT_EQ(test::colour_at(list_viewport(), on_card), Appearance::pair(Colour::card).light);
    w().theme_switch->segment(0)->click();
    EXPECT_EQ(Appearance::instance().mode(), "Dark");
}

// A new language builds a new widget tree, so form, tyre choice and selection all return to their
// start. Each is changed beforehand to make the loss visible, while the archives are read again
// and appear in the new language.
TEST_F(StartScreenTest, LanguagePickRebuildsTheViewAndEmptiesTheForm) {
    add_archive({"R6", "Mugello", "2024-05-12"});
    open_screen();
    w().entry_rider_name->setText("Mario");
    screen_->on_front_tyres_saved({{"Dunlop"}, {}, {}});
    click_card(0);
    QPointer<QWidget> old_root = w().root;

    ASSERT_TRUE(test::pick(*w().language_menu, "EN"));
    EXPECT_EQ(lang_manager().language(), "en");
    // The old tree is deleted later, not during the pick, since the menu that sent the signal
    // belongs to it. Only after this flush can old_root be null.
    test::flush_deferred_deletes();
    EXPECT_TRUE(old_root.isNull());
    EXPECT_EQ(w().language_menu->value(), "EN");
    EXPECT_EQ(w().entry_rider_name->text(), "");
    EXPECT_EQ(w().cmb_rider_cat->text(), "Amateur");
    EXPECT_EQ(w().cmb_bike_fuel->text(), "EFI Injection");
    EXPECT_EQ(w().lbl_selected_front_tyres->text(), "Pirelli | Slick 120/70 | SC1");
    EXPECT_EQ(w().filter_bike_cb->text(), "All bikes");
    EXPECT_EQ(card_details(0), "Rider: Mario\nDate: 2024-05-12 | Sessions: 1");
    EXPECT_FALSE(screen_->selected_archive_path().has_value());
    EXPECT_FALSE(selection_buttons_enabled());
    // The cast is unchecked, so btn_create has to be a FittedButton; full_text() is compared
    // rather than the button's shown text.
    EXPECT_EQ(static_cast<FittedButton*>(w().btn_create)->full_text(), "Create Archive");
}

TEST_F(StartScreenTest, LanguageMenuRunsOnPicksOnlyAlsoOfTheCodeShown) {
    open_screen();
    w().entry_rider_name->setText("Mario");
    // Passing over the menu with the mouse wheel, or pressing Down on it, must not change the
    // language, since that would empty the form.
    test::turn_wheel(w().language_menu, -1);
    test::press_key(w().language_menu, Qt::Key_Down);
    EXPECT_EQ(lang_manager().language(), "it");
    EXPECT_EQ(w().entry_rider_name->text(), "Mario");

    // Picking the language already in use still rebuilds the view. The language stays "it", so the
    // emptied name field is the only sign of it.
    ASSERT_TRUE(test::pick(*w().language_menu, "IT"));
    test::flush_deferred_deletes();
    EXPECT_EQ(lang_manager().language(), "it");
    EXPECT_EQ(w().entry_rider_name->text(), "");
}

TEST_F(StartScreenTest, DestroyedViewNoLongerListensToTheLanguage) {
    open_screen();
    // Other objects may be listening as well, so the test compares against the count with the view
    // open, not against a fixed number.
    const std::size_t with_view = lang_manager().listener_count();
    screen_->destroy();
    EXPECT_EQ(lang_manager().listener_count(), with_view - 1);
    // Changes the language between destroy() and the deferred delete, when a view still registered
    // would be called while on its way out.
    lang_manager().set_language("de");
    test::flush_deferred_deletes();
    EXPECT_TRUE(screen_.isNull());
}

// ---- the archive list ----

TEST_F(StartScreenTest, CardsListNewestFirstWithTheirDetails) {
    add_archive({"R6", "Mugello", "2023-05-01", "Mario"}, 3);
    add_archive({"ZX-10R", "Misano", "2024-06-02", "Anna", "Kawasaki", "<b>Club</b>"});
    add_archive({"", "", "2024-01-15", "Luca"}, 0);
    open_screen();
    // A title is the track, then " - ", then the model. With both empty just the separator is
    // left, and the archive is still listed in its place by date.
    EXPECT_EQ(card_titles(), QStringList({"Misano - ZX-10R", " - ", "Mugello - R6"}));
    // The organizer line appears only when there is one: three lines here, two for the other
    // cards. Markup in the name is shown as typed.
    EXPECT_EQ(card_details(0),
              "Pilota: Anna\nOrganizzatore: <b>Club</b>\nData: 2024-06-02 | Sessioni: 1");
    EXPECT_EQ(card_details(2), "Pilota: Mario\nData: 2023-05-01 | Sessioni: 3");
    EXPECT_EQ(card_details(1), "Pilota: Luca\nData: 2024-01-15 | Sessioni: 0");
}

TEST_F(StartScreenTest, EveryCardIsAsWideAsTheListWhateverItsTitle) {
    add_archive({"R6", std::string(200, 'M'), "2024-01-01"});
    add_archive({"R6", "Mugello", "2024-01-02"});
    open_screen();
    // Row 0 is the newer archive, the Mugello one; the card with 200 letters in its title is row
    // 1. Both must have the viewport's width.
    const QRect long_one = card_rect(0);
    EXPECT_EQ(long_one.width(), list_viewport()->width());
    EXPECT_EQ(card_rect(1).width(), list_viewport()->width());
    EXPECT_EQ(w().archives_container->view()->horizontalScrollBar()->maximum(), 0);
}

// Builds its own window because the fixture's host is already shown. The local screen is not
// screen_, so helpers such as w() and card_titles() cannot be used here.
TEST_F(StartScreenTest, InAWindowNotShownYetTheListFillsAfterTheFirstPaint) {
    add_archive({"R6", "Mugello", "2024-05-12"});
    QWidget window;
    window.resize(1100, 750);
    auto* layout = new QVBoxLayout(&window);
    auto* screen = new StartScreen(&window, files_, [](const std::string&) {});
    layout->addWidget(screen);
    EXPECT_TRUE(screen->first_scan_pending());
    EXPECT_TRUE(screen->archive_buttons().empty());
    // Nothing claims the workspace is empty while it has not been read.
    EXPECT_TRUE(screen->widgets().archives_container->note_label()->isHidden());

    window.show();
    // Runs the event loop until the first scan is done or the wait times out. Showing the window
    // alone is not enough, as the scan comes after the first paint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->first_scan_pending(); }));
    ASSERT_EQ(screen->archive_buttons().size(), 1u);
    EXPECT_EQ(screen->archive_buttons()[0].card->title(), "Mugello - R6");
    EXPECT_EQ(screen->widgets().filter_bike_cb->items(), QStringList({"Tutte le moto", "R6"}));
    EXPECT_TRUE(prompts_.records().empty());
}

TEST_F(StartScreenTest, FiltersAndSuggestionsAreDistinctAndSortedByCharacterCode) {
    add_archive({"R6", "Mugello", "2024-01-01", "A", "Yamaha"});
    add_archive({"R6", "misano", "2024-01-02", "B", "yamaha"});
    add_archive({"Panigale", "Mugello", "2024-01-03", "C", "Ducati"});
    add_archive({"aprilia rs", "", "2024-01-04", "D", ""});
    open_screen();
    // Plain code order puts capitals before small letters: P and R come before a, and "Mugello"
    // before "misano". R6 occurs twice and is offered once, while "Yamaha" and "yamaha" count as
    // two values. Empty tracks and brands are left out.
    EXPECT_EQ(w().filter_bike_cb->items(),
              QStringList({"Tutte le moto", "Panigale", "R6", "aprilia rs"}));
    EXPECT_EQ(w().filter_track_cb->items(), QStringList({"Tutti i circuiti", "Mugello", "misano"}));
    EXPECT_EQ(w().entry_bike_brand->items(), QStringList({"Ducati", "Yamaha", "yamaha"}));
    EXPECT_EQ(w().entry_bike_model->items(), QStringList({"Panigale", "R6", "aprilia rs"}));
    // Filling the suggestions must not put the first one into the field.
    EXPECT_EQ(w().entry_bike_model->text(), "");
}

TEST_F(StartScreenTest, FilterPicksNarrowTheCardsAndClearTheSelection) {
    add_archive({"R6", "Mugello", "2024-01-01"});
    add_archive({"R6", "Misano", "2024-01-02"});
    add_archive({"Panigale", "Mugello", "2024-01-03"});
    open_screen();
    click_card(0);
    ASSERT_TRUE(selection_buttons_enabled());

    ASSERT_TRUE(test::pick(*w().filter_bike_cb, "R6"));
    EXPECT_EQ(card_titles(), QStringList({"Misano - R6", "Mugello - R6"}));
    EXPECT_FALSE(screen_->selected_archive_path().has_value());
    EXPECT_FALSE(selection_buttons_enabled());

    // The two filters work together. Of the R6 cards only the Mugello one remains, and the bike
    // pick that follows keeps the track filter in force.
    ASSERT_TRUE(test::pick(*w().filter_track_cb, "Mugello"));
    EXPECT_EQ(card_titles(), QStringList({"Mugello - R6"}));
    ASSERT_TRUE(test::pick(*w().filter_bike_cb, "Panigale"));
    EXPECT_EQ(card_titles(), QStringList({"Mugello - Panigale"}));
    // Misano is still offered although no Panigale was ridden there: the choices come from all
    // archives, not from the cards left by the other filter. Such a pair gives an empty list with
    // its note.
    ASSERT_TRUE(test::pick(*w().filter_track_cb, "Misano"));
    EXPECT_EQ(card_titles(), QStringList());
    EXPECT_EQ(list_note(), "Nessun archivio trovato");
}

TEST_F(StartScreenTest, TypingIntoAFilterRunsNothingUntilTheNextPick) {
    add_archive({"R6", "Mugello", "2024-01-01"});
    add_archive({"Panigale", "Misano", "2024-01-02"});
    open_screen();
    click_card(1);
    QLineEdit* field = w().filter_bike_cb->line_edit();
    field->clear();
    // Neither the typing nor Return or Tab filters anything, so both cards and the selection stay.
    test::type_text(field, "R6");
    test::press_key(field, Qt::Key_Return);
    test::press_key(field, Qt::Key_Tab);
    EXPECT_EQ(card_titles().size(), 2);
    EXPECT_TRUE(screen_->selected_archive_path().has_value());

    // The pick in the track filter reads both boxes as they stand, so the "R6" typed earlier takes
    // effect only now.
    ASSERT_TRUE(test::pick(*w().filter_track_cb, "Tutti i circuiti"));
    EXPECT_EQ(card_titles(), QStringList({"Mugello - R6"}));
}

TEST_F(StartScreenTest, RefreshKeepsTypedFormTextAndDropsAVanishedFilterValue) {
    add_archive({"R6", "Mugello", "2024-01-01"});
    const std::string panigale = add_archive({"Panigale", "Misano", "2024-01-02"});
    open_screen();
    // Text that matches no suggestion is used on purpose; the refresh replaces the suggestions in
    // these boxes and must leave the text alone.
    test::type_text(w().entry_bike_brand->line_edit(), "Hon");
    test::type_text(w().entry_bike_model->line_edit(), "CBR");
    ASSERT_TRUE(test::pick(*w().filter_bike_cb, "Panigale"));
    ASSERT_TRUE(test::pick(*w().filter_track_cb, "Misano"));
    // Two levels above the archive is its bike folder. Removing it takes away the only Panigale
    // and the only Misano, so neither filter value can be offered after the refresh.
    fs::remove_all(fs::path(panigale).parent_path().parent_path());

    w().btn_refresh->click();
    // A vanished value falls back to the entry for all. If it stayed, the list would be empty
    // although an archive exists.
    EXPECT_EQ(w().filter_bike_cb->text(), "Tutte le moto");
    EXPECT_EQ(w().filter_track_cb->text(), "Tutti i circuiti");
    EXPECT_EQ(card_titles(), QStringList({"Mugello - R6"}));
    EXPECT_EQ(w().entry_bike_brand->text(), "Hon");
    EXPECT_EQ(w().entry_bike_model->text(), "CBR");
}

TEST_F(StartScreenTest, RefreshKeepsAFilterValueThatIsStillOffered) {
    add_archive({"R6", "Mugello", "2024-01-01"});
    add_archive({"Panigale", "Misano", "2024-01-02"});
    open_screen();
    ASSERT_TRUE(test::pick(*w().filter_bike_cb, "R6"));
    // Written behind the screen's back, so the refresh has to find the new card and apply the kept
    // filter to it: both R6 cards appear, the Panigale does not.
    add_archive({"R6", "Misano", "2024-03-01"});
    w().btn_refresh->click();
    EXPECT_EQ(w().filter_bike_cb->text(), "R6");
    EXPECT_EQ(card_titles(), QStringList({"Misano - R6", "Mugello - R6"}));
}

TEST_F(StartScreenTest, FilterPickAndRefreshShowTheListFromTheTop) {
    // Makes the days 01 to 30, with a leading zero up to i = 8. Every third archive is a Panigale,
    // which gives 10 of them and 20 R6, enough for the filtered list to scroll too.
    for (int i = 0; i < 30; ++i) {
        const std::string day = (i < 9 ? "0" : "") + std::to_string(i + 1);
        add_archive({i % 3 == 0 ? "Panigale" : "R6", "Mugello", "2024-01-" + day});
    }
    open_screen();
    QScrollBar* bar = w().archives_container->view()->verticalScrollBar();
    // A failed ASSERT leaves only this lambda, not the test. It is allowed here because the lambda
    // returns nothing; offset() below returns a value and so uses EXPECT.
    const auto scroll_to_end = [&] {
        lay_out();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
    };
    const auto offset = [&] {
        lay_out();
        EXPECT_GT(bar->maximum(), 0);  // still a list longer than its view
        return bar->value();
    };

    scroll_to_end();
    ASSERT_TRUE(test::pick(*w().filter_bike_cb, "R6"));
    EXPECT_EQ(offset(), 0);
    scroll_to_end();
    w().btn_refresh->click();
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(card_titles().size(), 20);
    // The newest match is the card in view at the top.
    EXPECT_EQ(w().archives_container->view()->indexAt(QPoint(20, 10)).row(), 0);
}

TEST_F(StartScreenTest, ClicksMoveTheSelectionAndDoubleClickOnlySelects) {
    const std::string older = add_archive({"R6", "Mugello", "2024-01-01"});
    const std::string newer = add_archive({"Panigale", "Misano", "2024-01-02"});
    open_screen();
    // Row 0 is the newer archive, so the first click selects the Panigale although it was written
    // second.
    click_card(0);
    EXPECT_EQ(screen_->selected_archive_path(), newer);
    const QRect second = card_rect(1);
    // A click far from the title, down in the details, must select as well: the whole card is the
    // target.
    test::left_click(list_viewport(), second.bottomLeft() + QPoint(30, -8));  // last detail line
    EXPECT_EQ(screen_->selected_archive_path(), older);
    EXPECT_FALSE(screen_->archive_buttons()[0].card->is_active());
    EXPECT_TRUE(screen_->archive_buttons()[1].card->is_active());
    EXPECT_TRUE(selection_buttons_enabled());
    // The highlight is painted: the second card's corner region shows the selected colour.
    const QPoint inside_second = second.topRight() + QPoint(-4, second.height() / 2);
    EXPECT_EQ(test::colour_at(list_viewport(), inside_second),
              Appearance::instance().colour(Colour::card_active));
    const QRect first = card_rect(0);
    EXPECT_EQ(test::colour_at(list_viewport(), first.topRight() + QPoint(-4, first.height() / 2)),
              Appearance::instance().colour(Colour::card));

    // The double click goes to the card that is not selected, so it has a visible effect, the
    // moved selection, while nothing is opened.
    QTest::mouseDClick(list_viewport(), Qt::LeftButton, Qt::NoModifier, card_rect(0).center());
    EXPECT_EQ(screen_->selected_archive_path(), newer);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(StartScreenTest, KeysMoveTheSelectionAndKeepTheSelectedCardInView) {
    add_many_archives(60);
    open_screen();
    ArchiveListView* view = w().archives_container->view();
    QScrollBar* bar = view->verticalScrollBar();
    lay_out();
    ASSERT_GT(bar->maximum(), 0);
    // Starts from the middle so that Up, Down and the page keys all have room to move; the check
    // on the row below makes sure of it.
    bar->setValue(bar->maximum() / 2);
    const int middle = view->indexAt(list_viewport()->rect().center()).row();
    ASSERT_GT(middle, 5);
    click_card(middle);
    ASSERT_EQ(shown_selection(), middle);

    // Checks after each key that selection, buttons and highlight agree and that the card is
    // wholly in view, then returns the row for the exact comparison.
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(view, key);
        const int row = shown_selection();
        EXPECT_TRUE(card_in_view(row)) << "card " << row << " after key " << key;
        return row;
    };
    EXPECT_EQ(press(Qt::Key_Down), middle + 1);
    EXPECT_EQ(press(Qt::Key_Down), middle + 2);
    EXPECT_EQ(press(Qt::Key_Up), middle + 1);
    // The highlight is painted where the rider looks.
    const QRect shown = card_rect(middle + 1);
    EXPECT_EQ(test::colour_at(list_viewport(), QPoint(shown.right() - 4, shown.center().y())),
              Appearance::instance().colour(Colour::card_active));

    // Scrolled away with the wheel, the selection comes back into view at the next key.
    bar->setValue(0);
    ASSERT_FALSE(card_in_view(middle + 1));
    EXPECT_EQ(press(Qt::Key_Down), middle + 2);
    const int page = press(Qt::Key_PageDown);
    // The selection was at middle + 2, so one step would give middle + 3. A page has to go
    // further, and the way back up must also be more than one row.
    EXPECT_GT(page, middle + 3) << "a page holds several cards";
    EXPECT_LT(press(Qt::Key_PageUp), page - 1);
    // End reaches row 59, the last of 60. Down and Page Down must then stay there, without
    // wrapping to the top or losing the selection; the loop below does the same at row 0.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown}) {
        EXPECT_EQ(press(key), 59);
    }
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp}) {
        EXPECT_EQ(press(key), 0);
    }
    EXPECT_EQ(press(Qt::Key_Down), 1);

    // Other keys leave the selection where it is (no search by typed letters).
    QTest::keyClicks(view, "M");
    EXPECT_EQ(shown_selection(), 1);

    // Opens by button what was chosen by key, which shows that keys move the real selection and
    // not just the highlight.
    w().btn_open->click();
    EXPECT_EQ(opened_, std::vector<std::string>{screen_->archive_buttons()[1].path});
}

TEST_F(StartScreenTest, TabReachesTheListMarksACardInViewAndLeavesIt) {
    add_many_archives(60);
    open_screen();
    host_.activateWindow();
    // Keyboard focus exists only in an active window. Without the wait, focusWidget() could still
    // be null when the first Tab is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    ArchiveListView* view = w().archives_container->view();
    lay_out();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    // The key goes to whichever widget has the focus at that moment, so repeated calls walk along
    // the tab order; with Shift they walk back.
    const auto tab = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        lay_out();
    };

    // The track filter is the stop just before the list, so a single Tab has to reach it.
    w().filter_track_cb->setFocus();
    tab();
    ASSERT_EQ(QApplication::focusWidget(), view);
    // The marked card is the view's current index, which is separate from the selection: it shows
    // where the keys would act, while the buttons stay disabled until a card is chosen.
    const int marked = view->currentIndex().row();
    EXPECT_TRUE(card_in_view(marked));
    EXPECT_GT(marked, 0) << "a card in view, not the first of the list";
    EXPECT_EQ(shown_selection(), -1) << "reaching the list selects nothing";
    // The mark is a ring in the accent colour, so the pixel is taken on the card's left border and
    // not inside it.
    const QRect ring = card_rect(marked);
    EXPECT_EQ(test::colour_at(list_viewport(), QPoint(ring.left(), ring.center().y())),
              Appearance::instance().colour(Colour::accent));

    // Space turns the marked card into the selected one. The selection then has to outlast the
    // focus moving on.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(shown_selection(), marked);
    tab();
    EXPECT_NE(QApplication::focusWidget(), view);
    EXPECT_EQ(shown_selection(), marked);

    // Back in with the selected card scrolled away: it is brought into view.
    view->verticalScrollBar()->setValue(0);
    ASSERT_FALSE(card_in_view(marked));
    tab(Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(view->currentIndex().row(), marked);
    EXPECT_TRUE(card_in_view(marked));
    EXPECT_EQ(shown_selection(), marked);
}

TEST_F(StartScreenTest, OpenButtonHandsTheSelectedPathToTheMainWindow) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-01-01"});
    open_screen();
    // Called directly because the button is disabled without a selection. It must simply return
    // and hand over no path.
    screen_->open_selected_archive();
    EXPECT_TRUE(opened_.empty());
    click_card(0);
    w().btn_open->click();
    EXPECT_EQ(opened_, std::vector<std::string>{dir});
}

TEST_F(StartScreenTest, FailedOpenShowsTheErrorThenRescansWithoutSelection) {
    add_archive({"R6", "Mugello", "2024-01-01"});
    const std::string gone = add_archive({"Panigale", "Misano", "2024-02-01"});
    open_screen();
    click_card(0);
    ASSERT_EQ(screen_->selected_archive_path(), gone);
    // Only the disk changes here; the card stays listed and selected until the next scan, so the
    // click below opens an archive that is gone.
    fs::remove_all(fs::path(gone).parent_path().parent_path());
    open_failure_ = "Missing config_scheda.json in archive: <b>x</b>";
    QStringList cards_while_box_open;
    // Reads the titles while the box is up, as the list after the click can no longer tell which
    // came first.
    prompts_.on_prompt([&](const test::PromptRecord&) { cards_while_box_open = card_titles(); });
    w().btn_open->click();

    // Exactly one box: the rescan that follows the error must not raise another for the missing
    // folder.
    ASSERT_EQ(prompts_.records().size(), 1u);
    EXPECT_EQ(prompts_.last().kind, PromptKind::error);
    EXPECT_EQ(prompts_.last().title, "Errore");
    EXPECT_EQ(prompts_.last().text, "Missing config_scheda.json in archive: <b>x</b>");
    // The box came first, over the list as it was; the rescan followed it.
    EXPECT_EQ(cards_while_box_open, QStringList({"Misano - Panigale", "Mugello - R6"}));
    EXPECT_FALSE(screen_.isNull());
    EXPECT_EQ(card_titles(), QStringList({"Mugello - R6"}));
    EXPECT_FALSE(screen_->selected_archive_path().has_value());
    EXPECT_FALSE(selection_buttons_enabled());
}

// ---- export, import, delete ----

TEST_F(StartScreenTest, ExportProposesTheFolderNameAndKeepsTheSelection) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    open_screen();
    click_card(0);
    // The answer has no suffix and names a folder that the test has not made. The export still has
    // to end up in out/my_copy.zip, and the success text must name that final path.
    prompts_.answer_file(QString::fromStdString((temp_ / "out" / "my_copy").string()));
    w().btn_export->click();

    ASSERT_EQ(prompts_.records().size(), 2u);
    const test::PromptRecord& dialog = prompts_.records()[0];
    EXPECT_EQ(dialog.kind, PromptKind::save_file);
    EXPECT_EQ(dialog.title.toStdString(), t("export_dialog_title"));
    EXPECT_EQ(dialog.file.initial_name, "Weekend_2024-05-12.zip");
    EXPECT_EQ(dialog.file.default_suffix, ".zip");
    ASSERT_EQ(dialog.file.filters.size(), 2u);
    EXPECT_EQ(dialog.file.filters[0].qt_filter(), "ZIP file (*.zip)");
    EXPECT_EQ(dialog.file.filters[1].qt_filter(), "Tutti i file (*)");
    const std::string written = (temp_ / "out" / "my_copy.zip").string();
    EXPECT_EQ(prompts_.last().kind, PromptKind::information);
    EXPECT_EQ(prompts_.last().title.toStdString(), t("export_success_title"));
    EXPECT_EQ(prompts_.last().text.toStdString(), t("export_success_msg", {{"path", written}}));
    EXPECT_TRUE(fs::is_regular_file(written));
    EXPECT_EQ(screen_->selected_archive_path(), dir);
    EXPECT_TRUE(selection_buttons_enabled());
}

TEST_F(StartScreenTest, ExportCancelledOrWithoutSelection) {
    add_archive({"R6", "Mugello", "2024-05-12"});
    open_screen();
    // Called directly, as the disabled button would take no click. Unlike opening, exporting
    // without a selection gives a warning.
    screen_->export_selected_archive();
    ASSERT_EQ(prompts_.count(PromptKind::warning), 1);
    EXPECT_EQ(prompts_.last().title, "Errore");
    EXPECT_EQ(prompts_.last().text.toStdString(), t("no_archive_selected_export"));

    prompts_.clear();
    click_card(0);
    // An empty file name means the dialog was cancelled. Only the dialog itself is recorded, with
    // no success or error box, and the target folder is not created.
    prompts_.answer_file("");
    w().btn_export->click();
    EXPECT_EQ(prompts_.records().size(), 1u);
    EXPECT_EQ(test::tree_snapshot(temp_ / "out"), "(missing)\n");
}

TEST_F(StartScreenTest, ExportOfAVanishedFolderShowsTheStorageText) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    open_screen();
    click_card(0);
    // Removed after the click on the card, so the selection points to a folder that no longer
    // exists and the storage refuses it.
    fs::remove_all(dir);
    prompts_.answer_file(QString::fromStdString((temp_ / "copy.zip").string()));
    w().btn_export->click();
    EXPECT_EQ(prompts_.last().kind, PromptKind::error);
    EXPECT_EQ(prompts_.last().title, "Errore");
    EXPECT_EQ(prompts_.last().text.toStdString(),
              t("error_export_archive", {{"err", "Archive directory not found: " + dir}}));
}

TEST_F(StartScreenTest, ImportShowsTheNewCardOnlyAfterTheSuccessBoxCloses) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    // Packs the listed archive itself, so the import meets its own original. It must be added as a
    // second archive and not replace the first, which is why two cards carry the same title at the
    // end.
    const std::string zip = files_.export_archive(dir, (temp_ / "copy.zip").string());
    open_screen();
    click_card(0);
    count_cards_during_information_box();
    prompts_.answer_file(QString::fromStdString(zip));
    w().btn_import->click();

    ASSERT_EQ(prompts_.records().size(), 2u);
    EXPECT_EQ(prompts_.records()[0].kind, PromptKind::open_file);
    EXPECT_EQ(prompts_.records()[0].title.toStdString(), t("import_dialog_title"));
    EXPECT_EQ(prompts_.records()[0].file.filters.size(), 2u);
    EXPECT_EQ(prompts_.last().title.toStdString(), t("import_success_title"));
    EXPECT_EQ(prompts_.last().text.toStdString(), t("import_success_msg"));
    // Still the one old card while the box is open; the second comes with the rescan afterwards,
    // which also clears the selection.
    EXPECT_EQ(cards_while_box_open_, 1);
    EXPECT_EQ(card_titles(), QStringList({"Mugello - R6", "Mugello - R6"}));
    EXPECT_FALSE(screen_->selected_archive_path().has_value());
}

TEST_F(StartScreenTest, ImportCancelledChangesNothing) {
    open_screen();
    prompts_.answer_file("");
    w().btn_import->click();
    EXPECT_EQ(prompts_.records().size(), 1u);
    EXPECT_EQ(test::tree_snapshot(files_.workspace_path), "");
}

// One zip that must be refused. An empty content means that nothing is written, either because the
// file should be missing or because it is a fixture.
struct ImportFailureCase {
    std::string label;
    std::string file;       // below the test's temporary folder, or a fixture
    std::string content;    // written there unless empty
    std::string err_start;  // the storage's text begins so
};

class StartScreenImportFailure : public StartScreenTest,
                                 public testing::WithParamInterface<ImportFailureCase> {};

TEST_P(StartScreenImportFailure, ShowsTheErrorAndLeavesWorkspaceAndList) {
    const ImportFailureCase& c = GetParam();
    add_archive({"R6", "Mugello", "2024-05-12"});
    // Only the escaping archive is read from the test data; the other names lie in the temporary
    // folder.
    fs::path zip =
        c.file == "escaping_archive.zip" ? test::test_data_dir() / "ui" / c.file : temp_ / c.file;
    if (!c.content.empty()) {
        test::write_file(zip, c.content);
    }
    open_screen();
    // Taken from the whole temporary folder, not just the workspace, and after the zip is written.
    // A file unpacked beside the workspace or a half-finished import left behind would both change
    // it.
    const std::string before = test::tree_snapshot(temp_.root());
    prompts_.answer_file(QString::fromStdString(zip.string()));
    w().btn_import->click();

    EXPECT_EQ(prompts_.last().kind, PromptKind::error);
    EXPECT_EQ(prompts_.last().title, "Errore");
    // The translated message with an empty error gives the fixed start, to which the expected
    // beginning of the storage's text is added.
    const QString prefix = QString::fromStdString(t("error_import_archive", {{"err", ""}}));
    EXPECT_TRUE(prompts_.last().text.startsWith(prefix + QString::fromStdString(c.err_start)))
        << prompts_.last().text.toStdString();
    EXPECT_EQ(test::tree_snapshot(temp_.root()), before);
    EXPECT_FALSE(fs::exists(temp_ / "escaped"));
    EXPECT_EQ(card_titles(), QStringList({"Mugello - R6"}));
}

// For the text file that is no zip, the expected start is empty: the error box and the untouched
// disk are checked, but not the wording of the reason.
INSTANTIATE_TEST_SUITE_P(
    Table, StartScreenImportFailure,
    testing::Values(ImportFailureCase{"missing_file", "nowhere.zip", "", "ZIP file not found: "},
                    ImportFailureCase{"not_a_zip", "notes.zip", "just some text", ""},
                    ImportFailureCase{"escaping_member", "escaping_archive.zip", "",
                                      "Refused ZIP member"}),
    test::CaseLabel{});

TEST_F(StartScreenTest, DeleteAsksWithNoAsDefaultAndANoKeepsEverything) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    open_screen();
    click_card(0);
    prompts_.answer_no();
    w().btn_delete->click();
    ASSERT_EQ(prompts_.records().size(), 1u);
    EXPECT_EQ(prompts_.last().kind, PromptKind::question);
    EXPECT_EQ(prompts_.last().title.toStdString(), t("confirm_delete_title"));
    EXPECT_EQ(prompts_.last().text.toStdString(), t("confirm_delete_msg"));
    // The question must offer No as its default, so that a hasty Return does not delete an
    // archive.
    EXPECT_EQ(prompts_.last().default_answer, DefaultAnswer::no);
    EXPECT_TRUE(fs::exists(dir));
    EXPECT_EQ(screen_->selected_archive_path(), dir);
    EXPECT_TRUE(selection_buttons_enabled());
}

TEST_F(StartScreenTest, DeleteRemovesTheArchiveAndRefreshesAfterTheBox) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    add_archive({"Panigale", "Misano", "2024-01-01"});
    open_screen();
    click_card(0);
    // Counts during information boxes only, so the question asked first does not disturb the
    // number. Two cards at that point mean that the list is refreshed after the box closes.
    count_cards_during_information_box();
    prompts_.answer_yes();
    w().btn_delete->click();
    EXPECT_EQ(prompts_.last().title.toStdString(), t("deleted_title"));
    EXPECT_EQ(prompts_.last().text.toStdString(), t("deleted_msg"));
    EXPECT_EQ(cards_while_box_open_, 2);
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path().parent_path()));  // the bike level too
    EXPECT_EQ(card_titles(), QStringList({"Misano - Panigale"}));
    EXPECT_FALSE(screen_->selected_archive_path().has_value());
    EXPECT_FALSE(selection_buttons_enabled());
}

TEST_F(StartScreenTest, RefusedDeleteShowsTheStorageTextAndKeepsTheSelection) {
    const std::string outer = add_archive({"R6", "Mugello", "2024-05-12"});
    // A second archive inside the folder of the first. The scan lists it on its own, and its date
    // of 2020 puts it in row 1, so row 0 is the outer one. Deleting the outer folder would take
    // the inner archive with it, hence the refusal.
    test::write_file(fs::path(outer) / "inner" / "config_scheda.json",
                     R"({"track": {"name": "Inner"}, "date_created": "2020-01-01"})");
    open_screen();
    ASSERT_EQ(card_titles().size(), 2);
    click_card(0);
    ASSERT_EQ(screen_->selected_archive_path(), outer);
    prompts_.answer_yes();
    w().btn_delete->click();
    EXPECT_EQ(prompts_.last().kind, PromptKind::error);
    EXPECT_EQ(prompts_.last().title, "Errore");
    EXPECT_TRUE(prompts_.last().text.contains("holds another archive"))
        << prompts_.last().text.toStdString();
    EXPECT_TRUE(fs::exists(fs::path(outer) / "inner" / "config_scheda.json"));
    // After a refusal the selection stays, unlike after a failed opening, which rescans and clears
    // it.
    EXPECT_EQ(screen_->selected_archive_path(), outer);
    EXPECT_TRUE(selection_buttons_enabled());
    EXPECT_EQ(card_titles().size(), 2);
}

TEST_F(StartScreenTest, DeleteOfAVanishedFolderStillConfirmsAndDropsTheCard) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    open_screen();
    click_card(0);
    // What should be deleted is already gone. That counts as success: the usual confirmation
    // appears and the rescan drops the card.
    fs::remove_all(fs::path(dir).parent_path().parent_path());
    prompts_.answer_yes();
    w().btn_delete->click();
    EXPECT_EQ(prompts_.last().title.toStdString(), t("deleted_title"));
    EXPECT_EQ(card_titles(), QStringList());
}

// The form is no dialog: Return or Enter in any of its fields creates nothing, asks nothing,
// opens nothing and keeps what was typed.
TEST_F(StartScreenTest, ReturnInAFormFieldDoesNothing) {
    open_screen();
    // With the required fields filled, a Return that did trigger the create button would really
    // write an archive, so the empty workspace below means something.
    fill_required();
    // Finds the line edits at any depth, including those inside the editable choice boxes and
    // filters.
    const QList<QLineEdit*> fields = screen_->findChildren<QLineEdit*>();
    ASSERT_FALSE(fields.isEmpty());
    for (QLineEdit* field : fields) {
        if (!field->isVisible()) {
            continue;
        }
        const QString typed = field->text();
        // Qt reports the main Return key and the keypad's Enter as two different keys, so both are
        // tried.
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            test::press_key(field, key);
        }
        EXPECT_EQ(field->text(), typed);
    }
    // Lets deferred deletions happen before the checks, so that a view replaced by one of the keys
    // would show up as a lost name.
    test::flush_deferred_deletes();
    EXPECT_TRUE(files_.scan_archives().empty());
    EXPECT_TRUE(prompts_.records().empty());
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(w().entry_rider_name->text(), "Mario");
}

}  // namespace
}  // namespace ombrivo
