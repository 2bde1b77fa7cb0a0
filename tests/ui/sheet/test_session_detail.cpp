/*
 * Drives the session sheet as a rider would, filling boxes, turning pages and pressing save, then
 * checks the card, the labels and the recorded message boxes. A sheet loads a shared card into its
 * tabs, copies the built tabs back on save, hands the card to a callback and rebuilds its header
 * line. The first tests use bare cards and a recording callback. The later ones put two cards in a
 * workspace context, so that empty current columns of the second show the plans of the first. A
 * page must have been shown before its tab accessor gives a tab; the conditions tab is there from
 * the start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/case_label.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/session_detail_fixture.h"
#include "ui/sheet/clutch_frame.h"
#include "ui/sheet/clutch_tab.h"
#include "ui/sheet/conditions_tab.h"
#include "ui/sheet/engine_tab.h"
#include "ui/sheet/fork_tab.h"
#include "ui/sheet/maintenance_tab.h"
#include "ui/sheet/notes_tab.h"
#include "ui/sheet/session_detail.h"
#include "ui/sheet/shock_tab.h"
#include "ui/sheet/tyres_tab.h"

namespace ombrivo::test {
namespace {

// Common base of the tests. Expected texts are Italian unless a test switches the language itself,
// and a switch reaches the sheets built after it, which is why such tests build a second sheet.
class SessionDetailTest : public ::testing::Test {
  protected:
    // The language is shared by the whole process, so it is set on both ends: a test that ends in
    // English must not change the texts the next test expects, even when an ASSERT leaves it
    // early.
    SessionDetailTest() { lang_manager().set_language("it"); }
    ~SessionDetailTest() override { lang_manager().set_language("it"); }

    // A sheet for card whose save callback records its calls and answers `answer`.
    std::unique_ptr<SessionDetail> sheet_for(
        std::shared_ptr<SessionSetup> card, std::function<bool()> answer = [] { return true; },
        bool has_slipper = false, const SessionContext* context = nullptr) {
        // The sheet gets no Qt parent, so the returned pointer is its one owner. The callback
        // holds the fixture's address, so a sheet must not outlive the test that made it.
        return std::make_unique<SessionDetail>(
            nullptr, std::move(card),
            [this, answer](const std::shared_ptr<SessionSetup>& saved,
                           const std::vector<std::shared_ptr<SessionSetup>>& others) {
                // The call is recorded before the answer is asked for, so a callback that answers
                // false or throws still leaves its entry. Both lists grow together: saved_cards[i]
                // belongs to other_cards[i].
                saved_cards.push_back(saved);
                other_cards.push_back(others);
                return answer();
            },
            has_slipper, context);
    }

    // Shows every page once, so every tab is built, and goes back to the first.
    static void show_every_page(SessionDetail& sheet) {
        // The clutch page is asked for even on a sheet without a slipper clutch. There show_page
        // answers false, and the loop ignores it, so one helper serves both kinds of sheet.
        for (const SheetPage page :
             {SheetPage::tyres, SheetPage::fork, SheetPage::shock, SheetPage::engine,
              SheetPage::clutch, SheetPage::maintenance, SheetPage::notes}) {
            sheet.show_page(page);
        }
        // Going back gives each test the same starting page, the one a new sheet opens on.
        sheet.show_page(SheetPage::conditions);
    }

    // A sheet for card, with a clutch tab, filling host at the size of the smallest window's
    // detail area.
    static SessionDetail* sheet_in_detail_area(QWidget& host, std::shared_ptr<SessionSetup> card) {
        // The width is what the smallest window leaves beside the sidebar: 1000 - 190 = 810. The
        // height is the window's full 700.
        host.resize(810, 700);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // The host is the Qt parent and deletes the sheet, so the returned pointer is valid only
        // as long as the host lives. The empty callback means a save here would write nothing.
        auto* sheet = new SessionDetail(&host, std::move(card), {}, true);
        layout->addWidget(sheet);
        return sheet;
    }

    // Reads the titles from the tab bar by index, so it works before the tabs behind the pages are
    // built.
    static QStringList tab_titles(const SessionDetail& sheet) {
        QStringList titles;
        for (int i = 0; i < sheet.tab_view()->count(); ++i) {
            titles << sheet.tab_view()->tabText(i);
        }
        return titles;
    }

    // Holds the message boxes the sheet would have shown, so a test can count them, read their
    // texts and choose an answer without a user.
    RecordingPrompts prompts;
    // These are the shared cards themselves, not snapshots: a later edit of a card shows here too.
    // Comparing an entry with a card therefore compares identity, not contents.
    std::vector<std::shared_ptr<SessionSetup>> saved_cards;
    // The other cards handed with each saved card.
    std::vector<std::vector<std::shared_ptr<SessionSetup>>> other_cards;
};

// A workspace whose session list cannot be read.
class BrokenContext : public SheetContext {
  public:
    using SheetContext::SheetContext;
    // Throws at the point where the sheet looks for the previous card; the rest of the context
    // behaves as usual, so a test sees the effect of this one failure.
    const std::vector<std::shared_ptr<SessionSetup>>& sessions() const override {
        throw std::runtime_error("no list");
    }
};

// One stored text with the two box texts it must split into. The stored text is also the expected
// result of copying the boxes back, so it needs no fourth value.
struct DateTimeCase {
    const char* label;
    std::string stored;
    QString date;
    QString time;
};

class SessionDetailDateTime : public SessionDetailTest,
                              public ::testing::WithParamInterface<DateTimeCase> {};

// With "7 marzo 09:05" the split gives "7" and "marzo 09:05", and one blank between them restores
// the text. Splitting at the last blank would put "7 marzo" into the date box instead.
TEST_P(SessionDetailDateTime, SplitsAtTheFirstBlankAndJoinsBackUnchanged) {
    auto card = std::make_shared<SessionSetup>();
    card->date_time = GetParam().stored;
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->ent_cond_date()->text(), GetParam().date);
    EXPECT_EQ(sheet->ent_cond_time()->text(), GetParam().time);

    sheet->update_session_from_inputs();
    EXPECT_EQ(card->date_time, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionDetailDateTime,
    ::testing::Values(DateTimeCase{"DateAndTime", "2026-03-07 09:05", "2026-03-07", "09:05"},
                      DateTimeCase{"DateOnly", "2026-03-07", "2026-03-07", ""},
                      DateTimeCase{"Empty", "", "", ""},
                      // All after the first blank is the time, so nothing typed is lost.
                      DateTimeCase{"BlanksInsideTheTime", "7 marzo 09:05", "7", "marzo 09:05"}),
    CaseLabel{});

// Each box gets a different kind of outer blank (spaces, a tab, a newline, a no-break space), so a
// trim that knows only the plain space fails here.
TEST_F(SessionDetailTest, CopyTrimsEachConditionAndJoinsDateAndTimeWithOneBlank) {
    auto card = std::make_shared<SessionSetup>();
    card->date_time = "2026-03-07 09:05";
    auto sheet = sheet_for(card);

    sheet->ent_cond_date()->setText("  ");
    sheet->ent_cond_time()->setText(" 10:15\t");
    sheet->cmb_cond_weather()->set_text(" Nuvoloso ");
    sheet->ent_cond_baro()->setText(" 1013 hPa ");
    // The leading character is a no-break space, U+00A0, which counts as a blank at the edges of a
    // value.
    sheet->ent_cond_air_t()->setText("\u00a018 ");
    sheet->ent_cond_track_t()->setText(" 31\n");
    sheet->ent_cond_track_c()->set_text("  Umido a chiazze ");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->date_time, "10:15") << "a time alone has no leading blank";
    EXPECT_EQ(card->weather, "Nuvoloso");
    EXPECT_EQ(card->barometric_pressure, "1013 hPa");
    EXPECT_EQ(card->air_temp, "18");
    EXPECT_EQ(card->track_temp, "31");
    EXPECT_EQ(card->track_condition, "Umido a chiazze");

    sheet->ent_cond_date()->setText(" 2026-03-08 ");
    sheet->ent_cond_time()->setText("");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->date_time, "2026-03-08");

    // The time box is still empty from the step before, so now both parts are empty and no lone
    // joining blank may be stored.
    sheet->ent_cond_date()->setText("");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->date_time, "") << "both empty store the empty text";
    EXPECT_TRUE(saved_cards.empty()) << "the copy calls no callback";
    EXPECT_TRUE(prompts.records().empty()) << "the copy shows nothing";
}

// Neither box limits the card to its own offers: "Cloudy" is not among the Italian choices and the
// track text was typed freely. Opening and saving an old card must not translate or replace such
// texts.
TEST_F(SessionDetailTest, ConditionsShowTheStoredTextsAndSaveThemUnchanged) {
    auto card = std::make_shared<SessionSetup>();
    card->weather = "Cloudy";                         // picked in English
    card->track_condition = "asciutto, vento forte";  // typed
    card->barometric_pressure = "1009 hPa";
    card->air_temp = "14";
    card->track_temp = "19";
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->cmb_cond_weather()->text(), "Cloudy");
    EXPECT_EQ(sheet->ent_cond_track_c()->text(), "asciutto, vento forte");
    EXPECT_EQ(sheet->ent_cond_baro()->text(), "1009 hPa");
    EXPECT_EQ(sheet->ent_cond_air_t()->text(), "14");
    EXPECT_EQ(sheet->ent_cond_track_t()->text(), "19");
    EXPECT_EQ(sheet->ent_cond_baro()->placeholderText(), "es. 1013 hPa");

    // A copy by value, since the save changes the card in place and a second pointer would compare
    // the card with itself.
    const SessionSetup before = *card;
    sheet->btn_save()->click();
    EXPECT_EQ(card->weather, before.weather);
    EXPECT_EQ(card->track_condition, before.track_condition);
    EXPECT_EQ(card->barometric_pressure, before.barometric_pressure);
    EXPECT_EQ(card->air_temp, before.air_temp);
    EXPECT_EQ(card->track_temp, before.track_temp);
}

// The box falls back to its first offer when the card has no weather, but the card learns of it
// only through the copy. Until then the header shows "-" for the missing text.
TEST_F(SessionDetailTest, EmptyWeatherShowsSunnyAndTheSaveStoresIt) {
    auto card = std::make_shared<SessionSetup>();
    card->date_time = "2026-03-07 09:05";
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->cmb_cond_weather()->text(), "Soleggiato");
    EXPECT_EQ(sheet->lbl_meta()->text(), "Data: 2026-03-07 09:05 | Meteo: -")
        << "the header shows the card, not the box";
    EXPECT_EQ(card->weather, "") << "the fill changes no card";

    sheet->btn_save()->click();
    EXPECT_EQ(card->weather, "Soleggiato");
    EXPECT_EQ(sheet->lbl_meta()->text(), "Data: 2026-03-07 09:05 | Meteo: Soleggiato");
}

// Unlike the weather, an empty track condition gets no default: the box stays empty, and a save
// must not invent a condition the rider never chose.
TEST_F(SessionDetailTest, EmptyTrackConditionStaysEmptyThroughASave) {
    auto card = std::make_shared<SessionSetup>();
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->ent_cond_track_c()->text(), "");
    sheet->btn_save()->click();
    EXPECT_EQ(card->track_condition, "");
}

// Both boxes are editable lists, so a value can come from a pick or from the keyboard. The test
// takes both ways and expects the card to hold the text as shown.
TEST_F(SessionDetailTest, ChoiceBoxesOfferTheLabelsInOrderAndStoreThePick) {
    auto card = std::make_shared<SessionSetup>();
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->cmb_cond_weather()->items(),
              QStringList({"Soleggiato", "Nuvoloso", "Pioggia"}));
    EXPECT_EQ(sheet->ent_cond_track_c()->items(),
              QStringList({"Asciutto veloce", "Asciutto lento", "Umido a chiazze", "Umido",
                           "Bagnato leggero", "Bagnato intermedio", "Bagnato pesante"}));
    EXPECT_TRUE(sheet->cmb_cond_weather()->is_editable());
    EXPECT_TRUE(sheet->ent_cond_track_c()->is_editable());

    ASSERT_TRUE(pick(*sheet->cmb_cond_weather(), "Pioggia"));
    ASSERT_TRUE(pick(*sheet->ent_cond_track_c(), "Bagnato leggero"));
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->weather, "Pioggia");
    EXPECT_EQ(card->track_condition, "Bagnato leggero");

    // The End key puts the cursor behind the picked text and drops a selection, so typing adds to
    // the label instead of replacing it.
    press_key(sheet->ent_cond_track_c()->line_edit(), Qt::Key_End);
    type_text(sheet->ent_cond_track_c()->line_edit(), " a tratti");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->track_condition, "Bagnato leggero a tratti");
}

// Only the outer edges of the notes are trimmed. The empty line in the middle, inner tabs and
// inner no-break spaces are part of what the rider wrote.
TEST_F(SessionDetailTest, NotesLoseOuterBlanksAndKeepTheirLines) {
    auto card = std::make_shared<SessionSetup>();
    card->notes = "Prima riga\n\nterza riga";
    card->best_lap_time = "1:56.230";
    auto sheet = sheet_for(card);
    sheet->show_page(SheetPage::notes);
    EXPECT_EQ(sheet->txt_notes()->toPlainText(), "Prima riga\n\nterza riga");
    EXPECT_EQ(sheet->txt_notes()->textCursor().position(), 0) << "shown from its start";
    EXPECT_EQ(sheet->ent_best_lap()->text(), "1:56.230");
    EXPECT_EQ(sheet->ent_best_lap()->placeholderText(), "es. 1:56.230");

    // The text has blanks and line breaks at both ends, a no-break space and a tab inside, and a
    // U+2028 separator. QTextDocument::toPlainText turns a no-break space into a plain one, so a
    // copy made through it alone would miss the expected text.
    sheet->txt_notes()->setPlainText(
        "\n\n  Gomma dietro\u00a0ok.\nAnteriore:\tchiude\u2028in ingresso  \n\n");
    sheet->ent_best_lap()->setText("\t1:55.100 ");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->notes, "Gomma dietro\u00a0ok.\nAnteriore:\tchiude\nin ingresso")
        << "what the box shows, inner breaks and no-break spaces included, each break a \\n";
    EXPECT_EQ(card->best_lap_time, "1:55.100");

    // Notes made of blanks alone trim down to the empty text, so a card with no real notes stays
    // empty.
    sheet->txt_notes()->setPlainText(" \n\t\n");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->notes, "");
}

// Shift+Enter puts a line separator (U+2028) into the box: it is stored as the "\n" every
// other reader of the archive and of exported ZIPs takes for a line break.
TEST_F(SessionDetailTest, EveryLineBreakOfTheNotesIsStoredAsANewline) {
    auto card = std::make_shared<SessionSetup>();
    auto sheet = sheet_for(card);
    sheet->show_page(SheetPage::notes);
    QPlainTextEdit* notes = sheet->txt_notes();
    notes->setFocus();
    type_text(notes, "Prima");
    QTest::keyClick(notes, Qt::Key_Return, Qt::ShiftModifier);
    type_text(notes, "seconda");
    press_key(notes, Qt::Key_Return);
    type_text(notes, "terza");
    // Makes sure the box really holds a U+2028 before the copy. Without this check the test could
    // pass on ordinary line breaks and prove nothing about the conversion.
    ASSERT_TRUE(notes->document()->toRawText().contains(QChar::LineSeparator));
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->notes, "Prima\nseconda\nterza");

    // Text read back from the card without these characters is stored as it was.
    card->notes = "Riga uno\n\tRiga due";
    auto again = sheet_for(card);
    again->show_page(SheetPage::notes);
    again->update_session_from_inputs();
    EXPECT_EQ(card->notes, "Riga uno\n\tRiga due");
}

// Names and weather are free text. Were the labels to detect rich text, "<b>Gara</b>" would show
// as a bold Gara and the tags would vanish; the plain format shows them as typed.
TEST_F(SessionDetailTest, HeaderShowsNameDateAndWeatherAsPlainText) {
    auto card = std::make_shared<SessionSetup>();
    card->session_name = "<b>Gara</b>";
    card->date_time = "2026-03-07 09:05";
    card->weather = "<i>Nuvoloso</i>";
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->lbl_title()->text(), "Sessione: <b>Gara</b>");
    EXPECT_EQ(sheet->lbl_title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(sheet->lbl_meta()->text(), "Data: 2026-03-07 09:05 | Meteo: <i>Nuvoloso</i>");
    EXPECT_EQ(sheet->lbl_meta()->textFormat(), Qt::PlainText);

    // The name changes behind the sheet's back. The save rebuilds the date and weather line but
    // not the title, so a new name appears once a new sheet is built.
    card->session_name = "Altro nome";
    sheet->btn_save()->click();
    EXPECT_EQ(sheet->lbl_title()->text(), "Sessione: <b>Gara</b>") << "the title stays as built";
}

// Pins the order of a save: copy the boxes into the card, call the callback, rebuild the header
// line, show the success box. Each step is checked by what the others can already see.
TEST_F(SessionDetailTest, SaveCopiesFirstAndRebuildsTheMetaLineOnceTheCallbackReturned) {
    auto card = std::make_shared<SessionSetup>();
    // Built without sheet_for, because this callback has to look at the card and the prompts in
    // the middle of the save and change the card.
    auto sheet = std::make_unique<SessionDetail>(
        nullptr, card, [&](const std::shared_ptr<SessionSetup>& saved, const auto&) {
            EXPECT_EQ(saved->best_lap_time, "1:58.000") << "the card is copied before";
            EXPECT_EQ(prompts.records().size(), 0u);
            // The copy has just stored the default "Soleggiato" from the weather box. The header
            // must show "Pioggia" afterwards, which works only if it is rebuilt after the
            // callback.
            saved->weather = "Pioggia";  // the callback may change the card
            return true;
        });
    sheet->show_page(SheetPage::notes);
    sheet->ent_best_lap()->setText("1:58.000");
    sheet->ent_cond_date()->setText("2026-03-08");
    sheet->ent_cond_time()->setText("");
    sheet->btn_save()->click();
    EXPECT_EQ(sheet->lbl_meta()->text(), "Data: 2026-03-08 | Meteo: Pioggia");
    EXPECT_EQ(prompts.count(PromptKind::information), 1);
}

// A false answer means the write failed and was already reported, so the sheet stays silent. The
// edits remain in the card in memory, and a second press of save tries again.
TEST_F(SessionDetailTest, SaveConfirmsOnlyAWriteThatSucceeded) {
    auto card = std::make_shared<SessionSetup>();
    card->weather = "Pioggia";
    bool write_succeeds = false;
    // Captured by reference, so setting write_succeeds later changes the answer of the same
    // sheet's next save.
    auto sheet = sheet_for(card, [&] { return write_succeeds; });

    sheet->ent_cond_date()->setText("");
    sheet->ent_cond_time()->setText("11:00");
    sheet->btn_save()->click();
    ASSERT_EQ(saved_cards.size(), 1u);
    EXPECT_EQ(saved_cards[0], card) << "the callback gets the very card the sheet edits";
    EXPECT_TRUE(prompts.records().empty()) << "the callback has shown its own error box";
    // The header follows the card in memory even though the write failed. With an empty date, the
    // time stands alone without a leading blank.
    EXPECT_EQ(sheet->lbl_meta()->text(), "Data: 11:00 | Meteo: Pioggia");

    write_succeeds = true;
    sheet->btn_save()->click();
    EXPECT_EQ(saved_cards.size(), 2u) << "once per save";
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
    EXPECT_EQ(prompts.last().title, "Successo");
    EXPECT_EQ(prompts.last().text, "Setup di sessione salvato correttamente su disco.");
}

// An exception from the callback ends in an error box and not in the Qt event handling, which
// exceptions must not cross. The copy is already done by then and is not undone.
TEST_F(SessionDetailTest, FailureDuringTheSaveShowsTheSaveErrorBox) {
    auto card = std::make_shared<SessionSetup>();
    // The braces check that the exception's text is inserted as it is: "{path}" must reach the box
    // unchanged and not be treated as a placeholder of the translation.
    auto sheet = sheet_for(card, []() -> bool { throw std::runtime_error("disk {path} full"); });
    sheet->show_page(SheetPage::notes);
    sheet->ent_best_lap()->setText("1:58.000");
    sheet->btn_save()->click();

    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::error);
    EXPECT_EQ(prompts.last().title, "Errore di Salvataggio");
    EXPECT_EQ(prompts.last().text, "Errore durante l'elaborazione dei dati:\ndisk {path} full");
    EXPECT_EQ(card->best_lap_time, "1:58.000") << "the copy before the failure stays";

    lang_manager().set_language("en");
    auto english = sheet_for(card, []() -> bool { throw std::runtime_error("disk full"); });
    english->btn_save()->click();
    EXPECT_EQ(prompts.last().title, "Save Error");
    EXPECT_EQ(prompts.last().text, "Error while processing data:\ndisk full");
}

// Showing the success box belongs to the guarded part of the save, so a failure there is reported
// like a failure of the write.
TEST_F(SessionDetailTest, AFailingSuccessBoxEndsInTheErrorBox) {
    auto card = std::make_shared<SessionSetup>();
    auto sheet = sheet_for(card);
    // Throws for the information box alone. If it threw for each kind, the error box that reports
    // the failure would fail as well.
    prompts.on_prompt([](const PromptRecord& record) {
        if (record.kind == PromptKind::information) {
            throw std::runtime_error("no display");
        }
    });
    sheet->btn_save()->click();
    EXPECT_EQ(prompts.count(PromptKind::error), 1);
    EXPECT_EQ(prompts.last().text, "Errore durante l'elaborazione dei dati:\nno display");
}

// These sheets live on the stack without a parent and have no callback. Neither the flag nor the
// missing context keeps them from being built.
TEST_F(SessionDetailTest, KeepsTheFlagAndTheContextItWasGiven) {
    auto card = std::make_shared<SessionSetup>();
    SessionDetail without(nullptr, card, {}, false, nullptr);
    EXPECT_FALSE(without.has_slipper());
    EXPECT_EQ(without.context(), nullptr);
    SessionDetail with(nullptr, card, {}, true, nullptr);
    EXPECT_TRUE(with.has_slipper());
    EXPECT_EQ(with.session(), card);

    // An absent callback counts as no successful write, so the success box must not appear. The
    // save must also not try to call the empty function.
    with.btn_save()->click();  // no callback: nothing is written, nothing confirmed
    EXPECT_TRUE(prompts.records().empty());
}

// The clutch page sits between engine and maintenance, so with a slipper clutch maintenance moves
// from index 5 to 6 and notes from 6 to 7. Code that finds a page by a fixed number would be wrong
// for one of the two kinds.
TEST_F(SessionDetailTest, PagesInScreenOrderOpeningOnConditions) {
    auto card = std::make_shared<SessionSetup>();
    auto plain = sheet_for(card);
    EXPECT_EQ(tab_titles(*plain), QStringList({"Condizioni", "Gomme", "Forcella", "Mono", "Motore",
                                               "Manutenzione", "Note"}));
    EXPECT_EQ(plain->tab_view()->currentIndex(), 0);
    EXPECT_EQ(plain->clutch_tab(), nullptr);

    auto slipper = sheet_for(
        card, [] { return true; }, true);
    EXPECT_EQ(tab_titles(*slipper), QStringList({"Condizioni", "Gomme", "Forcella", "Mono",
                                                 "Motore", "Frizione", "Manutenzione", "Note"}));
    EXPECT_EQ(slipper->tab_view()->currentIndex(), 0);
    // The accessors below give tabs only after their pages were shown once. isAncestorOf is used
    // because a tab may sit deeper inside its page than as the page widget itself.
    show_every_page(*slipper);
    ASSERT_NE(slipper->clutch_tab(), nullptr);
    EXPECT_TRUE(slipper->tab_view()->widget(5)->isAncestorOf(slipper->clutch_tab()));
    EXPECT_TRUE(slipper->tab_view()->widget(0)->isAncestorOf(slipper->conditions_tab()));
    EXPECT_TRUE(slipper->tab_view()->widget(1)->isAncestorOf(slipper->tyres_tab()));
    EXPECT_TRUE(slipper->tab_view()->widget(6)->isAncestorOf(slipper->maintenance_tab()));
    EXPECT_TRUE(slipper->tab_view()->widget(7)->isAncestorOf(slipper->notes_tab()));

    lang_manager().set_language("en");
    auto english = sheet_for(card);
    EXPECT_EQ(tab_titles(*english), QStringList({"Conditions", "Tyres", "Fork", "Shock", "Engine",
                                                 "Maintenance", "Notes"}));
    EXPECT_EQ(english->cmb_cond_weather()->text(), "Sunny");
    EXPECT_EQ(english->btn_save()->text(), "Save Session Setup");
}

// The two orders are separate lists, and both differ from the order on screen. They list built
// tabs, hence the tour through the pages first.
TEST_F(SessionDetailTest, FillAndCopyVisitTheTabsInTheirOrders) {
    auto card = std::make_shared<SessionSetup>();
    auto plain = sheet_for(card);
    show_every_page(*plain);
    EXPECT_EQ(
        plain->fill_order(),
        (std::vector<SheetTab*>{plain->fork_tab(), plain->shock_tab(), plain->tyres_tab(),
                                plain->engine_tab(), plain->conditions_tab(), plain->notes_tab()}))
        << "the clutch and maintenance tabs fill themselves while they are built";
    // Maintenance takes part in the copy although it is missing from the fill: it loads its values
    // when built, yet its edits must still reach the card.
    EXPECT_EQ(plain->copy_order(),
              (std::vector<SheetTab*>{plain->fork_tab(), plain->shock_tab(), plain->tyres_tab(),
                                      plain->engine_tab(), plain->maintenance_tab(),
                                      plain->conditions_tab(), plain->notes_tab()}));

    auto slipper = sheet_for(
        card, [] { return true; }, true);
    show_every_page(*slipper);
    // The same six as without a slipper clutch, since the clutch tab fills itself. In the copy
    // below it adds an eighth entry, between engine and maintenance.
    EXPECT_EQ(slipper->fill_order().size(), 6u);
    EXPECT_EQ(slipper->copy_order(),
              (std::vector<SheetTab*>{slipper->fork_tab(), slipper->shock_tab(),
                                      slipper->tyres_tab(), slipper->engine_tab(),
                                      slipper->clutch_tab(), slipper->maintenance_tab(),
                                      slipper->conditions_tab(), slipper->notes_tab()}));
}

// The previous card goes by session id, not by place in the list, and the sheet must return the
// list's own object so that changes made to it reach the workspace.
TEST_F(SessionDetailTest, FindsThePreviousCardInTheWorkspaceList) {
    TempWorkspace workspace;
    SheetContext context((workspace / "data").string());
    // The order is mixed on purpose: the card after 5 in the list is 1, but the card before 5 by
    // id is 3, so a lookup by position gives the wrong one.
    for (const std::int64_t id : {5, 1, 3}) {
        auto card = std::make_shared<SessionSetup>();
        card->session_id = id;
        context.cards.push_back(card);
    }
    auto sheet = sheet_for(
        context.cards[0], [] { return true; }, false, &context);
    EXPECT_EQ(sheet->context(), &context);
    EXPECT_EQ(sheet->prev_session(), context.cards[2]) << "the list's own card, 3 before 5";

    auto first = sheet_for(
        context.cards[1], [] { return true; }, false, &context);
    EXPECT_EQ(first->prev_session(), nullptr);

    // Id 4 would fall between 3 and 5, yet the answer is none: the card itself must be in the list
    // before a neighbour is looked for.
    auto stranger = std::make_shared<SessionSetup>();
    stranger->session_id = 4;
    EXPECT_EQ(sheet_for(
                  stranger, [] { return true; }, false, &context)
                  ->prev_session(),
              nullptr)
        << "a card whose id is not in the list";

    EXPECT_EQ(sheet_for(context.cards[0])->prev_session(), nullptr) << "no workspace";

    // The missing previous card costs the rider only the carried-over plans, so a failed read must
    // neither stop the sheet from opening nor raise a message box.
    BrokenContext broken((workspace / "data").string());
    auto unreadable = sheet_for(
        context.cards[0], [] { return true; }, false, &broken);
    EXPECT_EQ(unreadable->prev_session(), nullptr) << "an unreadable list gives none";
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(SessionDetailTest, FitsTheDetailAreaOfTheSmallestWindow) {
    // The window's minimum is 1000 x 700 and the sidebar takes at least 190 of the width.
    auto card = std::make_shared<SessionSetup>(first_sheet_card());
    for (const bool has_slipper : {false, true}) {
        auto sheet = sheet_for(
            card, [] { return true; }, has_slipper);
        // Unbuilt tabs cannot add their needs to the size hint, so each page must be shown before
        // measuring. Otherwise a tab that is too wide would go unnoticed.
        show_every_page(*sheet);
        const QSize needed = sheet->minimumSizeHint();
        EXPECT_LE(needed.width(), 810) << "slipper " << has_slipper;
        EXPECT_LE(needed.height(), 700) << "slipper " << has_slipper;
    }
}

// The whole sheet with its tabs: an archive whose second session leaves its current columns
// empty, so they show the first session's plans.
class WholeSheetTest : public SessionDetailTest {
  protected:
    // Index 0 is the earlier session with the plans, index 1 the later one that inherits them. The
    // tests rely on these places.
    WholeSheetTest() : context((workspace / "data").string()) {
        context.profile = sheet_profile();
        context.cards = {std::make_shared<SessionSetup>(first_sheet_card()),
                         std::make_shared<SessionSetup>(second_sheet_card())};
    }

    // A sheet for the card at index with every page shown once, as a rider who went through
    // the tabs.
    std::unique_ptr<SessionDetail> sheet_of(std::size_t index, bool has_slipper = true) {
        // The context is passed by address, and the sheet keeps it to find the previous card and
        // the profile's lists.
        auto sheet = sheet_for(
            context.cards[index], [] { return true; }, has_slipper, &context);
        show_every_page(*sheet);
        return sheet;
    }

    // Must stay above context: members are built in this order, and the context's constructor
    // needs the workspace path. They are destroyed in reverse, so the folder outlives the context.
    TempWorkspace workspace;
    SheetContext context;
};

// Lazy building has an effect on data: a tab that was never shown does not write its carried-over
// values. Showing a page and then saving stores them, even without an edit.
TEST_F(WholeSheetTest, ATabIsBuiltWhenItsPageIsFirstShownAndOnlyBuiltTabsAreCopied) {
    const SessionSetup& first = *context.cards[0];
    SessionSetup& second = *context.cards[1];
    auto sheet = sheet_for(
        context.cards[1], [] { return true; }, true, &context);
    EXPECT_EQ(sheet->fill_order(), std::vector<SheetTab*>{sheet->conditions_tab()});
    EXPECT_EQ(sheet->fork_tab(), nullptr);
    EXPECT_EQ(sheet->clutch_tab(), nullptr);
    EXPECT_EQ(sheet->maintenance_tab(), nullptr);

    // Both cards are kept by value, because a clutch save could also change the previous card
    // through its shared pointer.
    const SessionSetup before_first = first;
    const SessionSetup before_second = second;
    // Only the conditions tab exists at this point, so the copy writes back what that tab shows
    // and nothing else.
    sheet->btn_save()->click();
    EXPECT_EQ(second, before_second)
        << "tabs never shown leave the card alone: no carried-over plan, no clutch data";
    EXPECT_EQ(first, before_first);

    ASSERT_TRUE(sheet->show_page(SheetPage::fork));
    ForkTab* fork = sheet->fork_tab();
    ASSERT_NE(fork, nullptr);
    EXPECT_EQ(sheet->shown_page(), SheetPage::fork);
    EXPECT_EQ(fork->fork_prev_entry("compression")->text(), "14")
        << "a tab built after the fill fills itself";
    fork->fork_entry("rebound")->setText("7");
    // Leaving and returning must reuse the tab: a rebuilt one would load the card again and lose
    // the unsaved "7".
    sheet->show_page(SheetPage::notes);
    sheet->show_page(SheetPage::fork);
    EXPECT_EQ(sheet->fork_tab(), fork) << "built once; its edits stay";
    EXPECT_EQ(fork->fork_entry("rebound")->text(), "7");

    sheet->btn_save()->click();
    EXPECT_EQ(second.suspension.fork_current.compression, "14");
    EXPECT_EQ(second.suspension.fork.rebound, "7");
    EXPECT_EQ(second.engine_current, before_second.engine_current) << "the engine never shown";
    // Tabs join the copy in its fixed order, not in the order they were built: conditions came
    // first here but stands after the fork.
    EXPECT_EQ(sheet->copy_order(),
              (std::vector<SheetTab*>{fork, sheet->conditions_tab(), sheet->notes_tab()}));

    auto plain = sheet_of(1, false);
    EXPECT_FALSE(plain->show_page(SheetPage::clutch)) << "no clutch page without a slipper";
}

// The height is checked over a change of look and back, because a new style sheet can alter a
// button's padding and size. From the second pass on, a sheet already on screen is restyled.
TEST_F(SessionDetailTest, TheSaveButtonIsFortyPixelsHighOnceShownAndStyledInBothLooks) {
    QWidget host;
    SessionDetail* sheet =
        sheet_in_detail_area(host, std::make_shared<SessionSetup>(first_sheet_card()));
    for (const char* look : {"dark", "light", "dark"}) {
        Appearance::instance().set_mode(look);
        host.show();
        // Layout and style changes are partly posted as events; without running them the height
        // read next could be that of the state before.
        QApplication::processEvents();
        EXPECT_EQ(sheet->btn_save()->height(), 40) << look;
    }
}

// The title must not dictate the sheet's width: 80 wide letters have to leave the minimum within
// 810. The label keeps the full text and shortens only what it draws.
TEST_F(SessionDetailTest, ALongNameIsCutAtTheSheetsWidthWithTheWholeNameAsTooltip) {
    auto card = std::make_shared<SessionSetup>();
    card->session_name = std::string(80, 'W');
    const QString title = "Sessione: " + QString(80, 'W');
    QWidget host;
    SessionDetail* sheet = sheet_in_detail_area(host, card);
    host.show();
    QApplication::processEvents();

    EXPECT_LE(sheet->minimumSizeHint().width(), 810);
    EXPECT_EQ(sheet->width(), 810);
    ElidedLabel* label = sheet->lbl_title();
    EXPECT_EQ(label->text(), title) << "the label keeps the whole name";
    EXPECT_EQ(shown_text(label->toolTip()), title);
    const QString shown = label->shown_text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Measured in the label's own font, since an ellipsis alone does not prove that the shortened
    // text fits.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());

    card->session_name = "Gara";
    auto short_name = sheet_for(card);
    // This sheet has no host or layout to size it, so it is sized and shown as a window of its own
    // before the label can work out what fits.
    short_name->resize(810, 700);
    short_name->show();
    QApplication::processEvents();
    EXPECT_EQ(short_name->lbl_title()->shown_text(), "Sessione: Gara") << "a name that fits";
}

// A first session has nothing to carry over. Its empty current columns must stay empty and not
// borrow from its own next column, which holds a plan.
TEST_F(WholeSheetTest, TheFirstSessionShowsOnlyItsOwnEngineValues) {
    SessionSetup& first = *context.cards[0];
    first.engine_current.gears = default_gears();
    first.engine_current.final_drive = "";
    auto sheet = sheet_of(0);
    EXPECT_EQ(sheet->prev_session(), nullptr);
    EXPECT_EQ(sheet->engine_tab()->gear_prev_entries()[0].first->text(), "");
    EXPECT_EQ(sheet->engine_tab()->fd_prev().first->text(), "");
}

// Gears and final drive are carried over while the sheet is filled. The save then stores them as
// the second card's own current values, so later changes to the first card's plan no longer affect
// them.
TEST_F(WholeSheetTest, EmptyCurrentGearingShowsThePreviousPlanAndTheFirstSaveKeepsIt) {
    const SessionSetup& first = *context.cards[0];
    SessionSetup& second = *context.cards[1];
    auto sheet = sheet_of(1);
    ASSERT_EQ(sheet->prev_session(), context.cards[0]);
    EXPECT_EQ(sheet->engine_tab()->prev_session(), context.cards[0].get())
        << "the tab sees the sheet's previous card";
    EXPECT_EQ(sheet->engine_tab()->gear_prev_entries()[0].first->text(), "31");
    EXPECT_EQ(sheet->engine_tab()->fd_prev().first->text(), "15");
    EXPECT_EQ(sheet->engine_tab()->fd_prev().second->text(), "43");

    sheet->btn_save()->click();
    EXPECT_EQ(second.engine_current.gears, first.engine.gears);
    // The final drive is one text in the card and two boxes on the sheet: "15/43" is shown as 15
    // and 43 and joined with the slash again on save.
    EXPECT_EQ(second.engine_current.final_drive, "15/43");
    EXPECT_EQ(second.engine.final_drive, "") << "the next column is never carried over";
}

// The maintenance tab is not in the fill order, so its first values prove that it loads the card
// while being built. The edits then test its part in the copy, trimming included.
TEST_F(WholeSheetTest, MaintenanceShowsTheCardAtBuildAndJoinsTheCopy) {
    SessionSetup& card = *context.cards[1];
    auto sheet = sheet_of(1);
    MaintenanceTab* tab = sheet->maintenance_tab();
    EXPECT_EQ(tab->maint_laps_run_var()->text(), "12");
    EXPECT_EQ(tab->maint_var("brake_discs_min")->text(), "4.5");

    tab->maint_laps_run_var()->setText(" 14 ");
    tab->maint_var("fuel_after")->setText("\t5.0");
    tab->maint_is_race_var()->setChecked(true);
    sheet->btn_save()->click();
    EXPECT_EQ(card.maintenance.laps_run, "14");
    EXPECT_EQ(card.maintenance.fuel_after, "5.0");
    EXPECT_TRUE(card.maintenance.is_race);
}

// A language change needs a new sheet, and the card is the only thing that carries edits across.
// The copy must therefore reach each tab without calling the save callback, as nothing is to be
// written yet.
TEST_F(WholeSheetTest, CopyBeforeALanguageSwitchKeepsEveryTabsEdits) {
    SessionSetup& card = *context.cards[1];
    auto sheet = sheet_of(1);
    sheet->ent_best_lap()->setText("1:53.900");
    sheet->engine_tab()->gear_new_entries()[0].first->setText("30");
    sheet->maintenance_tab()->maint_laps_run_var()->setText("15");
    sheet->update_session_from_inputs();
    EXPECT_TRUE(saved_cards.empty());

    lang_manager().set_language("en");
    // The first sheet still exists, but the new one is built from the card alone, so the edits
    // found here must have gone through the copy.
    auto rebuilt = sheet_of(1);
    EXPECT_EQ(rebuilt->ent_best_lap()->text(), "1:53.900");
    EXPECT_EQ(rebuilt->engine_tab()->gear_new_entries()[0].first->text(), "30");
    EXPECT_EQ(rebuilt->maintenance_tab()->maint_laps_run_var()->text(), "15");
    EXPECT_EQ(card.best_lap_time, "1:53.900");
}

// The brand lists come from the workspace profile, while compound and state come from the card.
// The wear average is calculated, not stored, so its label shows that the fill triggers the
// calculation.
TEST_F(WholeSheetTest, TyresOfferTheProfilesListsAndShowTheCardsTyres) {
    auto sheet = sheet_of(1);
    EXPECT_EQ(sheet->tyres_tab()->f_brands(), QStringList({"Pirelli", "Dunlop"}));
    EXPECT_EQ(sheet->tyres_tab()->ent_tyre_f_compound()->text(), "SC1");
    EXPECT_EQ(sheet->tyres_tab()->cmb_tyre_f_state()->text(), "Usata");
    EXPECT_EQ(sheet->tyres_tab()->lbl_tyre_f_wear_avg_l()->text(), "0.050 mm/g")
        << "the fill runs the wear calculator";

    auto card = std::make_shared<SessionSetup>();
    auto without_workspace = sheet_for(card);
    // Without a context there is no profile, and the brand list shrinks to the single entry "-".
    // The box then shows that entry, and a save stores it like any other text.
    without_workspace->show_page(SheetPage::tyres);
    EXPECT_EQ(without_workspace->tyres_tab()->f_brands(), QStringList({"-"}));
    without_workspace->btn_save()->click();
    EXPECT_EQ(card->tyres.front.brand, "-") << "what the box shows is stored";
}

// The advice must use the text now in the conditions box, not the saved one. The card says 31, but
// the box holds a blank, so the tab has to ask for the temperature.
TEST_F(WholeSheetTest, TheAdviceReadsTheConditionsAsTheTabShowsThem) {
    ASSERT_EQ(context.cards[1]->track_temp, "31");
    auto sheet = sheet_of(1);
    // Stands in for the dialog that asks for the number of laps, which would otherwise wait for
    // input; it answers 8.
    sheet->tyres_tab()->set_laps_asker([](QWidget*) { return std::optional<std::int64_t>(8); });
    sheet->ent_cond_track_t()->setText(" ");
    sheet->tyres_tab()->suggest_compounds();
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::warning);
    EXPECT_EQ(prompts.last().text,
              "Inserisci la temperatura dell'asfalto nella scheda Condizioni.");

    // The new value is not saved either. It is enough to get past the warning to a question, which
    // is answered with no so that the advice ends there.
    sheet->ent_cond_track_t()->setText("52");
    prompts.answer_no();
    sheet->tyres_tab()->suggest_compounds();
    EXPECT_EQ(prompts.last().kind, PromptKind::question);
}

// The clutch save is the one path here that changes a card other than the sheet's own, so it must
// depend on the slipper clutch flag.
TEST_F(WholeSheetTest, TheClutchSaveWritesBothCardsOnlyWithASlipperClutch) {
    SessionSetup& first = *context.cards[0];
    SessionSetup& second = *context.cards[1];
    first.engine.clutch_data = {{"notes", "keep"}};
    // Copies taken before any sheet exists, to compare with maps that would be changed in place.
    const auto first_map = first.engine.clutch_data;
    const auto second_map = second.engine.clutch_data;

    auto plain = sheet_of(1, false);
    plain->btn_save()->click();
    EXPECT_EQ(first.engine.clutch_data, first_map) << "no clutch tab, no clutch save";
    EXPECT_EQ(second.engine.clutch_data, second_map);

    auto slipper = sheet_of(1, true);
    slipper->btn_save()->click();
    EXPECT_TRUE(second.engine.clutch_data.contains("measured_stack"));
    EXPECT_TRUE(first.engine.clutch_data.contains("measured_stack"))
        << "the current column goes into the previous card in place";
    // The save updates the previous card's map key by key: "measured_stack" is added and the
    // unrelated "notes" entry survives. Replacing the whole map would lose it.
    EXPECT_EQ(first.engine.clutch_data.at("notes"), "keep");
}

// The fallback to the previous plan is decided for each field: rebound shows the card's own 11
// next to a carried-over 14 for compression. Next columns get no fallback, so an empty one stays
// empty.
TEST_F(WholeSheetTest, EmptyCurrentSuspensionShowsThePreviousPlanFieldByField) {
    SessionSetup& second = *context.cards[1];
    second.suspension.fork_current.rebound = "11";  // its own value wins over the plan
    auto sheet = sheet_of(1);
    ForkTab* fork = sheet->fork_tab();
    EXPECT_EQ(fork->fork_prev_entry("compression")->text(), "14") << "the previous plan";
    EXPECT_EQ(fork->fork_prev_entry("rebound")->text(), "11");
    EXPECT_EQ(fork->fork_prev_entry("air_chamber")->text(), "120");
    EXPECT_EQ(fork->fork_entry("compression")->text(), "15") << "the next column is the card's";
    EXPECT_EQ(fork->fork_entry("air_chamber")->text(), "");
    ShockTab* shock = sheet->shock_tab();
    EXPECT_EQ(shock->shock_prev_entry("spring_rate")->text(), "100");
    EXPECT_EQ(shock->shock_prev_entry("shock_length")->text(), "312");
    EXPECT_EQ(shock->shock_entry("shock_length")->text(), "313");
    // Bump rubbers are the exception to the field-by-field rule: the list is taken as a whole when
    // the card's current list is empty.
    ASSERT_EQ(shock->curr_bumper_entries().size(), 2u) << "the previous plan's whole list";
    EXPECT_EQ(shock->curr_bumper_entries()[1].second->text(), "12");
    EXPECT_TRUE(shock->next_bumper_entries().empty());

    sheet->btn_save()->click();
    EXPECT_EQ(second.suspension.fork_current.compression, "14");
    EXPECT_EQ(second.suspension.fork_current.rebound, "11");
    EXPECT_EQ(second.suspension.fork.compression, "15");
    EXPECT_EQ(second.suspension.shock_current.spring_rate, "100");
    // The shock length is edited on the shock tab but stored in the geometry, where current and
    // next value have a field each.
    EXPECT_EQ(second.geometry.shock_length_current, "312");
    EXPECT_EQ(second.geometry.shock_length, "313");
    // The carried-over list is stored in its row order, (12, 6) before (8, 12), and with the same
    // JSON shape as the plan it came from.
    EXPECT_EQ(second.suspension.shock_current.bumpers,
              nlohmann::ordered_json::array({bump_rubber("12", "6"), bump_rubber("8", "12")}));
}

// The card has a single field for the fork height behind two boxes, so the save has to choose: the
// next column wins if filled, otherwise the current one is kept. The previous card's 4 shows only
// while the card has no height.
TEST_F(WholeSheetTest, TheForkHeightKeptIsTheNextColumnsOrTheTypedCurrentOne) {
    SessionSetup& second = *context.cards[1];
    auto sheet = sheet_of(1);
    ForkTab* fork = sheet->fork_tab();
    EXPECT_EQ(fork->fork_prev_entry("fork_height")->text(), "4") << "the previous card's height";
    EXPECT_EQ(fork->fork_entry("fork_height")->text(), "");

    fork->fork_prev_entry("fork_height")->setText("5");
    sheet->btn_save()->click();
    EXPECT_EQ(second.geometry.fork_height, "5") << "the next column is empty: the typed one stays";

    auto again = sheet_of(1);
    EXPECT_EQ(again->fork_tab()->fork_prev_entry("fork_height")->text(), "5");
    // The current box still holds 5 while the next one gets 6, so this save shows which of two
    // filled boxes wins.
    again->fork_tab()->fork_entry("fork_height")->setText("6");
    again->btn_save()->click();
    EXPECT_EQ(second.geometry.fork_height, "6");
    EXPECT_EQ(sheet_of(1)->fork_tab()->fork_prev_entry("fork_height")->text(), "6")
        << "the card's one height in both columns";
}

// The clutch tool writes its current column into the previous card: the save hands that card,
// changed in memory, to the callback with the card (the workspace writes both), and confirms
// only when the callback says every write succeeded.
TEST_F(WholeSheetTest, TheSaveHandsOverThePreviousCardTheClutchToolChanged) {
    auto sheet = sheet_of(1);
    ClutchFrame* panel = sheet->clutch_tab()->clutch_frame();
    // Typing on the current side is what concerns the previous card, as that column describes the
    // stack planned there.
    panel->stack_input(ClutchSide::current)->setText("37.2");
    sheet->btn_save()->click();
    EXPECT_EQ(prompts.count(PromptKind::error), 0);
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
    ASSERT_EQ(saved_cards.size(), 1U);
    EXPECT_EQ(saved_cards[0], context.cards[1]);
    ASSERT_EQ(other_cards[0].size(), 1U);
    EXPECT_EQ(other_cards[0][0], context.cards[0]) << "the list's own previous card";
    // The dump has no quotation marks, so the typed text was stored as a JSON number; a JSON
    // string would give "37.2" with its quotes.
    EXPECT_EQ(other_cards[0][0]->engine.clutch_data.at("measured_stack").dump(), "37.2");

    auto first = sheet_of(0);
    first->btn_save()->click();
    EXPECT_TRUE(other_cards.back().empty()) << "the first card has no previous card";
}

// A previous card exists here, but without the clutch tab nothing changes it, so the callback must
// not be asked to write it. An empty list is no failure, and the success box still appears.
TEST_F(WholeSheetTest, WithoutASlipperClutchNoOtherCardIsHandedOver) {
    auto sheet = sheet_of(1, false);
    sheet->btn_save()->click();
    ASSERT_EQ(other_cards.size(), 1U);
    EXPECT_TRUE(other_cards[0].empty());
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
}

// An empty current value means "show the previous plan", not "cleared for good". Saving the
// emptied box stores the empty text, and the next sheet falls back from the card's old 9 to the
// plan's 8.
TEST_F(WholeSheetTest, AnEmptiedCurrentFieldShowsThePlanAgainInTheNextSheet) {
    SessionSetup& second = *context.cards[1];
    second.suspension.shock_current.compression = "9";
    auto sheet = sheet_of(1);
    EXPECT_EQ(sheet->shock_tab()->shock_prev_entry("compression")->text(), "9");
    sheet->shock_tab()->shock_prev_entry("compression")->setText("");
    sheet->btn_save()->click();
    EXPECT_EQ(second.suspension.shock_current.compression, "");
    EXPECT_EQ(sheet_of(1)->shock_tab()->shock_prev_entry("compression")->text(), "8");
}

}  // namespace
}  // namespace ombrivo::test
