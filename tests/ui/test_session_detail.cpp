/*
 * Drives a session sheet through its entries and save button, then compares the card it edits, its
 * labels and the recorded message boxes. Typed text reaches the shared card only when
 * update_session_from_inputs or a save click copies it. On a save the callback runs after that
 * copy, and its bool decides whether a success box follows. The fixture records callback calls and
 * boxes separately, so a test can tell a plain copy from a save.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/case_label.h"
#include "support/qt/recording_prompts.h"
#include "translations/translations.h"
#include "ui/session_detail.h"

namespace ombrivo::test {
namespace {

class SessionDetailTest : public ::testing::Test {
  protected:
    // The expected texts are Italian, so the language is set before a test body builds its sheet.
    SessionDetailTest() { lang_manager().set_language("it"); }

    // A sheet for card whose save callback records its calls and answers `answer`.
    std::unique_ptr<SessionDetail> sheet_for(
        std::shared_ptr<SessionSetup> card, std::function<bool()> answer = [] { return true; }) {
        // The lambda holds the fixture's pointer, so a sheet must not save after the fixture is
        // gone; the tests keep their sheets local. The card is recorded before answer runs, so a
        // false or throwing answer still leaves an entry.
        return std::make_unique<SessionDetail>(
            nullptr, std::move(card), [this, answer](const std::shared_ptr<SessionSetup>& saved) {
                saved_cards.push_back(saved);
                return answer();
            });
    }

    RecordingPrompts prompts;
    std::vector<std::shared_ptr<SessionSetup>> saved_cards;
};

struct DateTimeCase {
    const char* label;
    std::string stored;
    QString date;
    QString time;
};

class SessionDetailDateTime : public SessionDetailTest,
                              public ::testing::WithParamInterface<DateTimeCase> {};

TEST_P(SessionDetailDateTime, SplitsAtTheFirstBlankAndJoinsBackUnchanged) {
    auto card = std::make_shared<SessionSetup>();
    card->date_time = GetParam().stored;
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->ent_cond_date()->text(), GetParam().date);
    EXPECT_EQ(sheet->ent_cond_time()->text(), GetParam().time);

    // Nothing is typed in between, so this is a pure round trip: "7 marzo 09:05" splits into "7"
    // and "marzo 09:05" and joins back, while a date alone must gain no trailing blank.
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->date_time, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionDetailDateTime,
    ::testing::Values(DateTimeCase{"DateAndTime", "2026-03-07 09:05", "2026-03-07", "09:05"},
                      DateTimeCase{"DateOnly", "2026-03-07", "2026-03-07", ""},
                      DateTimeCase{"Empty", "", "", ""},
                      DateTimeCase{"BlanksInsideTheTime", "7 marzo 09:05", "7", "marzo 09:05"}),
    CaseLabel{});

TEST_F(SessionDetailTest, CopyTrimsEachInputAndJoinsDateAndTimeWithOneBlank) {
    auto card = std::make_shared<SessionSetup>();
    card->date_time = "2026-03-07 09:05";
    auto sheet = sheet_for(card);

    // A date of blanks trims to nothing, so the join must yield "10:15" without a leading blank.
    sheet->ent_cond_date()->setText("  ");
    sheet->ent_cond_time()->setText(" 10:15\t");
    sheet->ent_best_lap()->setText(" 1:55.100 \n");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->date_time, "10:15");
    EXPECT_EQ(card->best_lap_time, "1:55.100");

    sheet->ent_cond_date()->setText(" 2026-03-08 ");
    sheet->ent_cond_time()->setText("");
    sheet->update_session_from_inputs();
    EXPECT_EQ(card->date_time, "2026-03-08");
    EXPECT_TRUE(saved_cards.empty()) << "the copy calls no callback";
    EXPECT_TRUE(prompts.records().empty()) << "the copy shows nothing";
}

TEST_F(SessionDetailTest, HeaderShowsNameDateAndWeatherAsPlainText) {
    auto card = std::make_shared<SessionSetup>();
    card->session_name = "<b>Gara</b>";
    card->date_time = "2026-03-07 09:05";
    auto sheet = sheet_for(card);
    EXPECT_EQ(sheet->lbl_title()->text(), "Sessione: <b>Gara</b>");
    EXPECT_EQ(sheet->lbl_title()->textFormat(), Qt::PlainText);
    // The card's weather was never set, and the header shows a dash for it.
    EXPECT_EQ(sheet->lbl_meta()->text(), "Data: 2026-03-07 09:05 | Meteo: -");
}

TEST_F(SessionDetailTest, SaveConfirmsOnlyAWriteThatSucceeded) {
    auto card = std::make_shared<SessionSetup>();
    card->weather = "Pioggia";
    bool write_succeeds = false;
    // The flag is captured by reference, so changing it later alters the answer of this same
    // sheet.
    auto sheet = sheet_for(card, [&] { return write_succeeds; });

    sheet->ent_cond_time()->setText("11:00");
    sheet->btn_save()->click();
    ASSERT_EQ(saved_cards.size(), 1u);
    EXPECT_EQ(saved_cards[0], card) << "the callback gets the very card the sheet edits";
    EXPECT_TRUE(prompts.records().empty()) << "the callback has shown its own error box";
    // The header follows the copied inputs even though the write failed; the card had no date, so
    // the time stands alone.
    EXPECT_EQ(sheet->lbl_meta()->text(), "Data: 11:00 | Meteo: Pioggia");

    write_succeeds = true;
    sheet->btn_save()->click();
    // The failed click added no box, so the single record belongs to this second click.
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::information);
    EXPECT_EQ(prompts.last().title, "Successo");
    EXPECT_EQ(prompts.last().text, "Setup di sessione salvato correttamente su disco.");
}

TEST_F(SessionDetailTest, FailureDuringTheSaveShowsTheSaveErrorBox) {
    auto card = std::make_shared<SessionSetup>();
    // The explicit return type is needed: a body that only throws deduces void, which does not
    // convert to a function returning bool. The braces in the message must reach the box
    // unchanged.
    auto sheet = sheet_for(card, []() -> bool { throw std::runtime_error("disk {path} full"); });
    sheet->ent_best_lap()->setText("1:58.000");
    sheet->btn_save()->click();

    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.last().kind, PromptKind::error);
    EXPECT_EQ(prompts.last().title, "Errore di Salvataggio");
    EXPECT_EQ(prompts.last().text, "Errore durante l'elaborazione dei dati:\ndisk {path} full");
    EXPECT_EQ(card->best_lap_time, "1:58.000") << "the copy before the failure stays";
}

TEST_F(SessionDetailTest, KeepsTheFlagAndTheContextItWasGiven) {
    auto card = std::make_shared<SessionSetup>();
    // Built directly because sheet_for always supplies a callback, and here it must be empty.
    SessionDetail without(nullptr, card, {}, false, nullptr);
    EXPECT_FALSE(without.has_slipper());
    EXPECT_EQ(without.context(), nullptr);
    SessionDetail with(nullptr, card, {}, true, nullptr);
    EXPECT_TRUE(with.has_slipper());
    EXPECT_EQ(with.session(), card);

    with.btn_save()->click();  // no callback: nothing is written, nothing confirmed
    EXPECT_TRUE(prompts.records().empty());
}

}  // namespace
}  // namespace ombrivo::test
