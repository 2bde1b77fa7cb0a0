#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "storage/errors.h"
#include "storage/file_manager.h"
#include "support/case_label.h"
#include "support/fixed_clock.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "support/temp_workspace.h"
#include "text/console.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/elided_label.h"
#include "ui/common/option_menu.h"
#include "ui/common/segmented_button.h"
#include "ui/common/single_slot.h"
#include "ui/common/view_lifetime.h"
#include "ui/sheet/clutch_frame.h"
#include "ui/sheet/clutch_tab.h"
#include "ui/sheet/tyres_tab.h"
#include "ui/workspace/app_window.h"
#include "ui/workspace/session_list.h"
#include "ui/workspace/session_wizard.h"
#include "ui/workspace_fixture.h"

namespace ombrivo::test {
namespace {

namespace fs = std::filesystem;

class AppWindowTest : public ::testing::Test {
  protected:
    AppWindowTest() {
        lang_manager().set_language("it");
        Appearance::instance().set_mode("dark");
    }
    ~AppWindowTest() override {
        delete window.data();
        flush_deferred_deletes();
        lang_manager().set_language("it");
        Appearance::instance().set_mode("dark");
    }

    // Opens the workspace of an archive with the given cards.
    AppWindow& open(const std::vector<SessionSetup>& cards,
                    const ArchiveConfig& profile = workspace_profile()) {
        archive = write_archive(files, profile, cards);
        return reopen();
    }
    AppWindow& reopen() {
        delete window.data();
        window = new AppWindow(&host, archive, files, [this] { ++closes; });
        host.show();
        return *window;
    }

    // The texts of the two lines of the session card in row index.
    QStringList card_lines(int index) const {
        const SessionList::Row& row = window->session_list()->row(index);
        return {row.name, row.lap};
    }
    bool card_active(int index) const { return window->session_list()->is_active(index); }
    // A left click on the session card in row index.
    void click_card(int index) {
        SessionList* list = window->session_list();
        list->view()->scrollTo(list->view()->model()->index(index, 0));
        left_click(list->view()->viewport(), list->card_rect(index).center());
    }

    SessionSetup stored_session(std::int64_t id) const {
        const auto loaded = files.load_archive(archive);
        for (const SessionSetup& card : loaded.sessions) {
            if (card.session_id == id) {
                return card;
            }
        }
        ADD_FAILURE() << "no stored session " << id;
        return {};
    }

    SessionWizard* wizard() const { return window->findChild<SessionWizard*>(); }

    // Lays the workspace out in the host as the main window does, at size, and lets the event
    // loop lay it out and paint it.
    void lay_out(QSize size) {
        if (host.layout() == nullptr) {
            auto* layout = new QVBoxLayout(&host);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        host.layout()->addWidget(window);
        host.resize(size);
        host.show();
        QApplication::processEvents();
    }

    // The selected card is wholly in the visible part of the list.
    bool active_card_in_view() const {
        SessionList* list = window->session_list();
        for (int i = 0; i < list->row_count(); ++i) {
            if (list->is_active(i)) {
                return list->view()->viewport()->rect().contains(list->card_rect(i));
            }
        }
        return false;
    }

    FixedClock clock{2026, 3, 7, 9, 5};
    ConsoleCapture console;
    RecordingPrompts prompts;
    TempWorkspace workspace;
    FileManager files{(workspace / "data").string()};
    std::string archive;
    QWidget host;
    QPointer<AppWindow> window;
    int closes = 0;
};

TEST_F(AppWindowTest, OpensOnTheLastSessionAndHandsTheSheetTheListsOwnCard) {
    AppWindow& w = open({workspace_session(1), workspace_session(2), workspace_session(5)});
    ASSERT_EQ(w.active_session_id(), 5);
    ASSERT_NE(w.detail_widget(), nullptr);
    EXPECT_EQ(w.detail_widget()->session(), w.sessions().back());
    EXPECT_EQ(w.detail_widget()->context(), &w);
    EXPECT_TRUE(w.detail_widget()->has_slipper());
    EXPECT_EQ(w.content_container()->current(), w.detail_widget());

    ASSERT_EQ(w.session_list()->row_count(), 3);
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t id = w.session_list()->row(i).id;
        ids.push_back(id);
        EXPECT_EQ(card_active(i), id == 5) << "card " << id;
        EXPECT_EQ(w.session_list()->card_rect(i).height(), 45);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 5}));
    EXPECT_EQ(w.config(), workspace_profile());
    EXPECT_EQ(w.archive_path(), archive);
}

TEST_F(AppWindowTest, ClickingACardSelectsItAndMountsAFreshSheet) {
    AppWindow& w = open({workspace_session(1), workspace_session(2)});
    w.detail_widget()->show_page(SheetPage::notes);
    w.detail_widget()->ent_best_lap()->setText("1:50.000");
    QPointer<SessionDetail> first = w.detail_widget();

    click_card(0);
    EXPECT_EQ(w.active_session_id(), 1);
    EXPECT_TRUE(card_active(0));
    EXPECT_FALSE(card_active(1));
    EXPECT_EQ(w.detail_widget()->session(), w.sessions()[0]);

    click_card(1);
    w.detail_widget()->show_page(SheetPage::notes);
    EXPECT_EQ(w.detail_widget()->ent_best_lap()->text(), "")
        << "inputs that were not saved are dropped";
    flush_deferred_deletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(AppWindowTest, EmptyArchiveShowsNoSessionsAndTheWelcome) {
    AppWindow& w = open({});
    EXPECT_EQ(w.active_session_id(), std::nullopt);
    EXPECT_EQ(w.detail_widget(), nullptr);
    EXPECT_EQ(w.session_list()->row_count(), 0);
    EXPECT_TRUE(w.session_list()->empty_label()->isVisibleTo(&w));
    EXPECT_EQ(w.session_list()->empty_label()->text(), "Nessuna sessione");
    auto* welcome = qobject_cast<QLabel*>(w.content_container()->current());
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->text(), "Seleziona una sessione dall'elenco o creane una nuova.");
}

TEST_F(AppWindowTest, FirstWizardSessionGetsIdOneAndTakesTheDetailArea) {
    AppWindow& w = open({});
    w.new_session_button()->click();
    ASSERT_NE(wizard(), nullptr);
    EXPECT_EQ(wizard()->temp_setup().session_id, 1);
    wizard()->save_button()->click();

    EXPECT_TRUE(fs::exists(fs::path(archive) / "sessione_1.json"));
    ASSERT_EQ(w.sessions().size(), 1u);
    EXPECT_EQ(w.active_session_id(), 1);
    ASSERT_NE(w.detail_widget(), nullptr);
    EXPECT_EQ(w.content_container()->current(), w.detail_widget());
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
    EXPECT_EQ(prompts.last().title, "Sessione salvata");
    EXPECT_EQ(prompts.last().text, "Nuova sessione 'Sessione 1' salvata correttamente.");
    flush_deferred_deletes();
    EXPECT_EQ(wizard(), nullptr);
}

TEST_F(AppWindowTest, NewSessionIsReloadedSelectedAndTheOldSheetKeepsItsCard) {
    AppWindow& w = open({workspace_session(1), workspace_session(2)});
    QPointer<SessionDetail> old_sheet = w.detail_widget();
    const std::shared_ptr<SessionSetup> old_card = w.sessions().back();

    w.open_wizard();
    wizard()->name_entry()->setText("Gara 1");
    wizard()->save_button()->click();

    ASSERT_EQ(w.sessions().size(), 3u);
    EXPECT_NE(w.sessions()[1], old_card) << "the list is read from disk again";
    EXPECT_EQ(w.active_session_id(), 3);
    EXPECT_EQ(w.detail_widget()->session(), w.sessions()[2]);
    EXPECT_EQ(w.detail_widget()->session()->session_name, "Gara 1");
    EXPECT_TRUE(card_active(2));
    ASSERT_FALSE(old_sheet.isNull()) << "removed once control is back in the event loop";
    EXPECT_EQ(old_sheet->session(), old_card);
    old_sheet->update_session_from_inputs();  // its card is still alive
    flush_deferred_deletes();
    EXPECT_TRUE(old_sheet.isNull());
    EXPECT_EQ(stored_session(3).suspension.fork_current.compression, "next 2");
}

TEST_F(AppWindowTest, NextIdStepsOverSessionFilesThatDidNotLoad) {
    archive = write_archive(files, workspace_profile(),
                            {workspace_session(1), workspace_session(2), workspace_session(5)});
    write_file(fs::path(archive) / "sessione_6.json", "{ not json");
    AppWindow& w = reopen();
    EXPECT_EQ(w.sessions().size(), 3u);
    EXPECT_EQ(console.lines().size(), 1u) << "the broken file is skipped with one line";

    w.open_wizard();
    ASSERT_NE(wizard(), nullptr);
    EXPECT_EQ(wizard()->temp_setup().session_id, 7);
    wizard()->save_button()->click();
    EXPECT_EQ(read_file(fs::path(archive) / "sessione_6.json"), "{ not json");
    EXPECT_TRUE(fs::exists(fs::path(archive) / "sessione_7.json"));
}

struct SummaryCase {
    const char* label;
    std::function<void(ArchiveConfig&)> change;
    QString track;
    QString info;
};

class AppWindowSummary : public AppWindowTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(AppWindowSummary, ShowsTheProfileInTenLines) {
    ArchiveConfig profile = workspace_profile();
    GetParam().change(profile);
    AppWindow& w = open({}, profile);
    EXPECT_EQ(w.track_label()->text(), GetParam().track);
    EXPECT_EQ(w.info_label()->text(), GetParam().info);
    EXPECT_EQ(w.info_label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.info_label()->width(), 170);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppWindowSummary,
    ::testing::Values(
        SummaryCase{"FilledProfile", [](ArchiveConfig&) {}, "MUGELLO",
                    "Pilota: Marco Bianchi\nMoto: Yamaha R6\nTelaio: JYARJ16E\n"
                    "Antisaltellamento: Sì\nAlimentazione: Iniezione\nCerchi: 17\"\n"
                    "Gomme ant.: Pirelli SC1\nGomme post.: Pirelli SC0\nCreato il: 2026-03-07\n"
                    "Organizzatore: Moto Club Scarperia"},
        SummaryCase{"EmptyValuesShowDashesOrNothing",
                    [](ArchiveConfig& p) {
                        p.rider.surname = "";
                        p.bike.brand = "";
                        p.bike.chassis_number = "";
                        p.bike.has_slipper_clutch = false;
                        p.bike.fuel_system = "";
                        p.bike.wheel_size = "";
                        p.bike.allowed_tyres_front = "";
                        p.bike.allowed_tyres_rear = "";
                        p.organizer = "";
                        p.track.name = "";
                    },
                    "",
                    "Pilota: Marco \nMoto:  R6\nTelaio: -\nAntisaltellamento: No\n"
                    "Alimentazione: -\nCerchi: -\nGomme ant.: -\nGomme post.: -\n"
                    "Creato il: 2026-03-07\nOrganizzatore: -"},
        SummaryCase{"TrackInUpperCaseAndMarkupAsText",
                    [](ArchiveConfig& p) {
                        p.track.name = "straße <i>x</i>";
                        p.organizer = "<b>MC</b>";
                    },
                    "STRASSE <I>X</I>",
                    "Pilota: Marco Bianchi\nMoto: Yamaha R6\nTelaio: JYARJ16E\n"
                    "Antisaltellamento: Sì\nAlimentazione: Iniezione\nCerchi: 17\"\n"
                    "Gomme ant.: Pirelli SC1\nGomme post.: Pirelli SC0\nCreato il: 2026-03-07\n"
                    "Organizzatore: <b>MC</b>"}),
    CaseLabel{});

TEST_F(AppWindowTest, CardsShowTheNameAndTheBestLapOrNoTime) {
    open({workspace_session(1, "Libere 1", "1:56.230"), workspace_session(2, "<b>Q</b>")});
    EXPECT_EQ(card_lines(0), QStringList({"Libere 1", "1:56.230"}));
    EXPECT_EQ(card_lines(1), QStringList({"<b>Q</b>", "Senza tempo"})) << "names are plain text";
}

TEST_F(AppWindowTest, SaveWritesTheCardUpdatesItsCardAndKeepsTheSheet) {
    AppWindow& w = open({workspace_session(1), workspace_session(2)});
    SessionDetail* sheet = w.detail_widget();
    sheet->show_page(SheetPage::notes);
    sheet->ent_best_lap()->setText(" 1:55.000 ");
    sheet->btn_save()->click();

    EXPECT_EQ(stored_session(2).best_lap_time, "1:55.000");
    EXPECT_EQ(card_lines(1), QStringList({"Sessione 2", "1:55.000"}));
    EXPECT_TRUE(card_active(1));
    EXPECT_EQ(w.detail_widget(), sheet) << "the sheet is not rebuilt";
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
    EXPECT_EQ(prompts.last().title, "Successo");
}

TEST_F(AppWindowTest, SaveReplacesTheListEntryWithTheSameId) {
    AppWindow& w = open({workspace_session(1), workspace_session(2)});
    auto other = std::make_shared<SessionSetup>(workspace_session(1, "Rinominata"));
    EXPECT_TRUE(w.save_existing_session(other));
    EXPECT_EQ(w.sessions()[0], other);
    EXPECT_EQ(card_lines(0)[0], "Rinominata");
    EXPECT_EQ(stored_session(1).session_name, "Rinominata");
    EXPECT_EQ(w.active_session_id(), 2);
}

TEST_F(AppWindowTest, FailedSaveShowsTheErrorBoxAndNoSuccess) {
    AppWindow& w = open({workspace_session(1)});
    fs::remove_all(archive);
    w.detail_widget()->btn_save()->click();

    ASSERT_EQ(prompts.records().size(), 1u) << "no success box after a failed write";
    EXPECT_EQ(prompts.last().kind, PromptKind::error);
    EXPECT_EQ(prompts.last().title, "Errore");
    EXPECT_EQ(prompts.last().text,
              QString::fromStdString(
                  "Impossibile salvare la sessione:\nArchive directory not found: " + archive));
    EXPECT_FALSE(w.save_existing_session(w.sessions()[0]));
}

// The clutch tool writes its current column into the previous card: the save writes that card
// to the archive too, and confirms only when every write succeeded.
TEST_F(AppWindowTest, SaveWritesThePreviousCardTheClutchToolChanged) {
    AppWindow& w = open({workspace_session(1, "Libere 1"), workspace_session(2)});
    SessionDetail* sheet = w.detail_widget();
    sheet->show_page(SheetPage::clutch);
    ClutchFrame* panel = sheet->clutch_tab()->clutch_frame();
    panel->stack_input(ClutchSide::current)->setText("37.2");
    sheet->btn_save()->click();
    EXPECT_EQ(prompts.count(PromptKind::error), 0);
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
    EXPECT_EQ(stored_session(1).engine.clutch_data.at("measured_stack").dump(), "37.2");
    EXPECT_EQ(stored_session(1).session_name, "Libere 1");

    // A previous card that cannot be written: one error box names it, and no success box.
    const fs::path file = fs::path(archive) / "sessione_1.json";
    fs::remove(file);
    fs::create_directory(file);
    prompts.clear();
    sheet->btn_save()->click();
    ASSERT_EQ(prompts.records().size(), 1U);
    EXPECT_EQ(prompts.last().kind, PromptKind::error);
    EXPECT_EQ(prompts.last().title, "Errore di Salvataggio");
    EXPECT_TRUE(prompts.last().text.startsWith(
        "Errore durante l'elaborazione dei dati:\n"
        "La sessione precedente 'Libere 1' (n. 1) non è stata salvata:\n"))
        << prompts.last().text.toStdString();

    // Neither card can be written: still one box, the edited card's.
    fs::remove_all(archive);
    prompts.clear();
    sheet->btn_save()->click();
    ASSERT_EQ(prompts.records().size(), 1U);
    EXPECT_EQ(prompts.last().title, "Errore");
    EXPECT_TRUE(prompts.last().text.startsWith("Impossibile salvare la sessione:\n"));
}

TEST_F(AppWindowTest, WithoutASlipperClutchNoOtherCardIsWritten) {
    ArchiveConfig profile = workspace_profile();
    profile.bike.has_slipper_clutch = false;
    AppWindow& w = open({workspace_session(1), workspace_session(2)}, profile);
    fs::remove(fs::path(archive) / "sessione_1.json");
    w.detail_widget()->btn_save()->click();
    EXPECT_FALSE(fs::exists(fs::path(archive) / "sessione_1.json"));
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
}

TEST_F(AppWindowTest, FailedWizardSaveKeepsTheWizardAndTheList) {
    AppWindow& w = open({workspace_session(1)});
    w.open_wizard();
    wizard()->name_entry()->setText("Gara");
    fs::remove_all(archive);
    wizard()->save_button()->click();

    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::error);
    EXPECT_TRUE(prompts.last().text.startsWith("Impossibile salvare la sessione:\n"));
    flush_deferred_deletes();
    ASSERT_NE(wizard(), nullptr);
    EXPECT_TRUE(wizard()->isVisible());
    EXPECT_EQ(wizard()->name_entry()->text(), "Gara");
    EXPECT_EQ(w.sessions().size(), 1u);
    EXPECT_EQ(w.active_session_id(), 1);
}

TEST_F(AppWindowTest, WizardCancelWritesNothing) {
    AppWindow& w = open({workspace_session(1)});
    const std::string before = tree_snapshot(workspace.root());
    const auto card = w.sessions()[0];
    w.open_wizard();
    wizard()->name_entry()->setText("Gara");
    wizard()->cancel_button()->click();
    flush_deferred_deletes();

    EXPECT_EQ(wizard(), nullptr);
    EXPECT_EQ(tree_snapshot(workspace.root()), before);
    EXPECT_EQ(w.sessions().size(), 1u);
    EXPECT_EQ(w.sessions()[0], card);
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(AppWindowTest, LanguageSwitchKeepsUnsavedEditsInMemoryOnly) {
    AppWindow& w = open({workspace_session(1), workspace_session(2)});
    click_card(0);
    w.detail_widget()->show_page(SheetPage::notes);
    w.detail_widget()->ent_best_lap()->setText("1:50.000");
    const auto card = w.sessions()[0];
    QPointer<OptionMenu> old_menu = w.language_menu();

    ASSERT_TRUE(pick(*w.language_menu(), "EN"));
    flush_deferred_deletes();
    EXPECT_TRUE(old_menu.isNull());
    EXPECT_EQ(w.new_session_button()->text(), "+ New Session");
    EXPECT_EQ(w.language_menu()->value(), "EN");
    EXPECT_EQ(w.active_session_id(), 1);
    EXPECT_TRUE(card_active(0));
    ASSERT_NE(w.detail_widget(), nullptr);
    EXPECT_EQ(w.detail_widget()->session(), card);
    EXPECT_EQ(w.detail_widget()->ent_best_lap()->text(), "1:50.000");
    EXPECT_EQ(card->best_lap_time, "1:50.000");
    EXPECT_EQ(stored_session(1).best_lap_time, "") << "the file changes only at the next save";
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(AppWindowTest, PickingTheCurrentLanguageRebuildsAllTheSame) {
    AppWindow& w = open({});
    QPointer<QPushButton> old_button = w.new_session_button();
    ASSERT_TRUE(pick(*w.language_menu(), "IT"));
    flush_deferred_deletes();
    EXPECT_TRUE(old_button.isNull());
    EXPECT_EQ(w.new_session_button()->text(), "+ Nuova Sessione");
    EXPECT_NE(qobject_cast<QLabel*>(w.content_container()->current()), nullptr)
        << "the welcome panel is back";
}

TEST_F(AppWindowTest, ThemeSwitchRestylesWithoutRebuilding) {
    AppWindow& w = open({workspace_session(1)});
    SessionDetail* sheet = w.detail_widget();
    EXPECT_EQ(w.theme_switch()->value(), "Scuro");
    w.theme_switch()->segment(1)->click();
    EXPECT_EQ(Appearance::instance().mode(), "Light");
    EXPECT_EQ(w.detail_widget(), sheet);
    EXPECT_EQ(w.theme_switch()->value(), "Chiaro");

    lang_manager().set_language("en");
    EXPECT_EQ(w.theme_switch()->value(), "Light") << "the rebuilt switch shows the look in force";
}

TEST_F(AppWindowTest, CloseCallsBackWithoutAskingAndDestroyUnregisters) {
    AppWindow& w = open({workspace_session(1)});
    w.detail_widget()->show_page(SheetPage::notes);
    w.detail_widget()->ent_best_lap()->setText("1:50.000");
    const std::size_t listeners = lang_manager().listener_count();
    w.close_button()->click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(prompts.records().empty());

    w.destroy();
    w.destroy();
    EXPECT_EQ(lang_manager().listener_count(), listeners - 1);
    flush_deferred_deletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(stored_session(1).best_lap_time, "") << "unsaved inputs are dropped";
}

class AppWindowLanguages : public AppWindowTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(AppWindowLanguages, TheCompactProfileLeavesRoomForFourSessionCards) {
    lang_manager().set_language(GetParam());
    archive = write_season(files, 20);
    AppWindow& w = reopen();
    lay_out({1100, 750});
    EXPECT_GE(w.session_list()->fully_visible_cards(), 4);
    EXPECT_TRUE(active_card_in_view());
    EXPECT_TRUE(w.info_label()->text().contains(
        QString::fromStdString(season_profile().bike.allowed_tyres_rear)))
        << "the whole profile stays in the block, which scrolls";
    EXPECT_TRUE(shown_text(w.info_card()->toolTip()).endsWith(w.info_label()->text()))
        << "and in the card's tooltip";
    EXPECT_LE(w.info_card()->height(), 230);
}

INSTANTIATE_TEST_SUITE_P(Languages, AppWindowLanguages,
                         ::testing::Values("it", "en", "fr", "de", "es"));

// Stored text that Qt would take for markup, read from an archive into every tooltip that shows
// archive text: the profile card and its track line, the session card, the sheet's title and
// the tyre size box.
struct StoredMarkupCase {
    std::string label;
    std::string text;
};

class AppWindowStoredMarkup : public AppWindowTest,
                              public ::testing::WithParamInterface<StoredMarkupCase> {};

TEST_P(AppWindowStoredMarkup, EveryTooltipShowsTheStoredTextLiterally) {
    const std::string& text = GetParam().text;
    ArchiveConfig profile = workspace_profile();
    profile.track.name = text;
    profile.organizer = text;
    profile.rider.name = text;
    profile.bike.chassis_number = text;
    SessionSetup card = workspace_session(1, text);
    card.tyres.front.size = text;
    AppWindow& w = open({card}, profile);
    lay_out({1100, 750});
    const QString stored = QString::fromStdString(text);

    const QString profile_tip = shown_text(w.info_card()->toolTip());
    EXPECT_EQ(profile_tip, w.track_label()->text() + "\n" + w.info_label()->text());
    EXPECT_TRUE(profile_tip.contains("Organizzatore: " + stored)) << profile_tip.toStdString();
    EXPECT_EQ(shown_text(w.track_label()->toolTip()), profile_tip);

    const QModelIndex first = w.session_list()->view()->model()->index(0, 0);
    EXPECT_EQ(shown_text(first.data(Qt::ToolTipRole).toString()), stored);

    SessionDetail* sheet = w.detail_widget();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shown_text(sheet->lbl_title()->toolTip()), "Sessione: " + stored);
    ASSERT_TRUE(sheet->show_page(SheetPage::tyres));
    EXPECT_EQ(shown_text(sheet->tyres_tab()->ent_tyre_f_size()->toolTip()), stored);
}

INSTANTIATE_TEST_SUITE_P(Texts, AppWindowStoredMarkup,
                         ::testing::Values(StoredMarkupCase{"Struck", "<s>S</s>"},
                                           StoredMarkupCase{"BoldUnderlinedItalic",
                                                            "<b>Mugello</b> <u>R6</u> <i>MC</i>"},
                                           StoredMarkupCase{"Image", "<img src=\"logo.png\">"},
                                           StoredMarkupCase{"Entities", "&lt;b&gt; &amp; Co"},
                                           StoredMarkupCase{"TagAfterText",
                                                            "Moto Club <b>Scarperia</b>"}),
                         CaseLabel{});

TEST_F(AppWindowTest, TheSelectedCardIsScrolledIntoViewOnOpenSaveWizardAndLanguageSwitch) {
    archive = write_season(files, 20);
    AppWindow& w = reopen();
    lay_out({1100, 750});
    ASSERT_EQ(w.active_session_id(), 20);
    EXPECT_TRUE(active_card_in_view()) << "on open";

    const auto scroll_to_top = [&] {
        w.session_list()->view()->verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
        ASSERT_FALSE(active_card_in_view());
    };
    scroll_to_top();
    w.detail_widget()->btn_save()->click();
    EXPECT_TRUE(active_card_in_view()) << "after a save";

    scroll_to_top();
    ASSERT_TRUE(pick(*w.language_menu(), "DE"));
    flush_deferred_deletes();
    QApplication::processEvents();
    EXPECT_TRUE(active_card_in_view()) << "after a language switch";

    scroll_to_top();
    w.open_wizard();
    wizard()->save_button()->click();
    QApplication::processEvents();
    EXPECT_EQ(w.active_session_id(), 21);
    EXPECT_TRUE(active_card_in_view()) << "after the wizard";

    click_card(0);
    EXPECT_EQ(w.active_session_id(), 1);
    EXPECT_TRUE(active_card_in_view());
}

TEST_F(AppWindowTest, KeysMoveAMarkInViewAndEnterOrSpacePicksItAsAClickDoes) {
    archive = write_season(files, 60);
    AppWindow& w = reopen();
    lay_out({1100, 750});
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    SessionList* list = w.session_list();
    QListView* view = list->view();
    const auto mark = [&] { return view->currentIndex().row(); };
    const auto mark_in_view = [&] {
        QApplication::processEvents();
        return mark() >= 0 && view->viewport()->rect().contains(list->card_rect(mark()));
    };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_TRUE(mark_in_view()) << "mark " << mark() << " after key " << key;
        return mark();
    };

    // Tab reaches the list with the mark on the selected card, scrolled back into view.
    view->verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    w.new_session_button()->setFocus();
    EXPECT_EQ(press(Qt::Key_Tab), 59);
    ASSERT_EQ(QApplication::focusWidget(), view);

    // Moving the mark selects nothing and keeps the sheet.
    QPointer<SessionDetail> sheet = w.detail_widget();
    EXPECT_EQ(press(Qt::Key_Up), 58);
    EXPECT_EQ(press(Qt::Key_Up), 57);
    EXPECT_EQ(press(Qt::Key_Down), 58);
    const int page_up = press(Qt::Key_PageUp);
    EXPECT_LE(page_up, 56) << "a page moves by more than a card";
    EXPECT_GE(press(Qt::Key_PageDown), page_up + 2);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    EXPECT_EQ(press(Qt::Key_Up), 0);
    EXPECT_EQ(press(Qt::Key_End), 59);
    EXPECT_EQ(press(Qt::Key_Down), 59);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    EXPECT_EQ(press(Qt::Key_Down), 1);
    EXPECT_EQ(w.active_session_id(), 60);
    EXPECT_TRUE(card_active(59));
    EXPECT_EQ(w.detail_widget(), sheet.data());

    // Enter and Space pick the marked card as a click does: selected, with a fresh sheet.
    struct Pick {
        Qt::Key key;
        int row;
    };
    for (const Pick& pick : {Pick{Qt::Key_Return, 1}, Pick{Qt::Key_Space, 2}}) {
        if (pick.row == 2) {
            press(Qt::Key_Down);
        }
        EXPECT_EQ(press(pick.key), pick.row);
        EXPECT_EQ(w.active_session_id(), list->row(pick.row).id);
        EXPECT_TRUE(card_active(pick.row));
        ASSERT_NE(w.detail_widget(), nullptr);
        EXPECT_NE(w.detail_widget(), sheet.data());
        EXPECT_EQ(w.detail_widget()->session(), w.sessions()[pick.row]);
        EXPECT_TRUE(active_card_in_view());
        sheet = w.detail_widget();
    }
    EXPECT_EQ(QApplication::focusWidget(), view) << "the list keeps the focus";

    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), view);
    flush_deferred_deletes();
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(AppWindowTest, ALanguageSwitchKeepsTheSheetsShownPage) {
    AppWindow& w = open({workspace_session(1), workspace_session(2)});
    ASSERT_TRUE(w.detail_widget()->show_page(SheetPage::engine));
    ASSERT_TRUE(pick(*w.language_menu(), "FR"));
    flush_deferred_deletes();
    ASSERT_NE(w.detail_widget(), nullptr);
    EXPECT_EQ(w.detail_widget()->shown_page(), SheetPage::engine);
    EXPECT_NE(w.detail_widget()->engine_tab(), nullptr);
    EXPECT_EQ(w.detail_widget()->tab_view()->tabText(w.detail_widget()->tab_view()->currentIndex()),
              "Moteur");
}

TEST_F(AppWindowTest, WithNoSessionIdLeftTheNewSessionButtonSaysSoInTheLanguage) {
    SessionSetup last = workspace_session(1);
    last.session_id = std::numeric_limits<std::int64_t>::max();
    AppWindow& w = open({last});
    const std::string before = tree_snapshot(workspace.root());
    w.new_session_button()->click();
    EXPECT_EQ(wizard(), nullptr);
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::error);
    EXPECT_EQ(prompts.last().title, "Errore");
    EXPECT_EQ(prompts.last().text,
              "Non si possono aggiungere altre sessioni a questo archivio: tutti i numeri di "
              "sessione sono già in uso.");

    ASSERT_TRUE(pick(*w.language_menu(), "DE"));
    flush_deferred_deletes();
    w.new_session_button()->click();
    EXPECT_EQ(prompts.last().title, "Fehler");
    EXPECT_EQ(prompts.last().text,
              "Diesem Archiv kann keine neue Session hinzugefügt werden: Alle Sessionnummern sind "
              "bereits vergeben.");
    EXPECT_EQ(tree_snapshot(workspace.root()), before);
}

TEST_F(AppWindowTest, FailedLoadReachesTheCaller) {
    fs::create_directories(workspace / "data" / "empty");
    EXPECT_THROW(AppWindow(&host, (workspace / "data" / "empty").string(), files, [] {}),
                 NotFoundError);
}

}  // namespace
}  // namespace ombrivo::test
