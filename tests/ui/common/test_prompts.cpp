/*
 * Checks the file filter text and the RecordingPrompts double that other tests use in place of
 * real dialogs. While a recorder lives, prompts() returns it; it answers from a queue filled
 * beforehand and keeps a record of each call. Once it is destroyed, the program's own service is
 * back.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "support/qt/recording_prompts.h"
#include "ui/common/dialog_prompts.h"
#include "ui/common/prompts.h"

namespace ombrivo {
namespace {

using test::PromptKind;
using test::RecordingPrompts;

TEST(FileFilter, AllFilesMatchNamesWithoutADot) {
    EXPECT_EQ((FileFilter{"ZIP file", {"*.zip"}}).qt_filter(), "ZIP file (*.zip)");
    // In Qt the pattern *.* matches only names with a dot, so it is turned into a bare star.
    EXPECT_EQ((FileFilter{"Tutti i file", {"*.*"}}).qt_filter(), "Tutti i file (*)");
}

TEST(RecordingPromptsDouble, RecordsEveryPromptAndAnswersInOrder) {
    QWidget window;
    RecordingPrompts recorder;
    EXPECT_EQ(&prompts(), &recorder);
    // Answers are queued in the order the prompts will ask: no for the first question, a path for
    // saving, yes, then an empty path for a cancelled open. Messages take no answer, so they may
    // come in between.
    recorder.answer_no();
    recorder.answer_file("/tmp/a.zip");
    recorder.answer_yes();
    recorder.answer_file("");

    prompts().information(&window, "Successo", "Salvato.");
    EXPECT_FALSE(prompts().question(&window, "Conferma", "Eliminare?", DefaultAnswer::no));
    const FileDialogOptions save{"Esporta", {{"ZIP file", {"*.zip"}}}, ".zip", "R6.zip", {}};
    EXPECT_EQ(prompts().save_file(&window, save), "/tmp/a.zip");
    prompts().warning(nullptr, "Errore", "Nessun archivio");
    EXPECT_TRUE(prompts().question(nullptr, "Applica", "?"));
    EXPECT_EQ(prompts().open_file(nullptr, {"Importa", {}, {}, {}, {}}), "");
    prompts().error(&window, "error", "Impossibile:\nboom");

    const auto& r = recorder.records();
    // Stops here on a wrong count, because the records are indexed below.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].kind, PromptKind::information);
    EXPECT_EQ(r[0].title, "Successo");
    EXPECT_EQ(r[0].text, "Salvato.");
    EXPECT_EQ(r[0].parent, &window);
    EXPECT_EQ(r[1].kind, PromptKind::question);
    EXPECT_EQ(r[1].default_answer, DefaultAnswer::no);
    EXPECT_EQ(r[2].kind, PromptKind::save_file);
    EXPECT_EQ(r[2].file.initial_name, "R6.zip");
    EXPECT_EQ(r[2].file.default_suffix, ".zip");
    // This question was asked without a default answer, so yes is the default.
    EXPECT_EQ(r[4].default_answer, DefaultAnswer::yes);
    EXPECT_EQ(r[5].kind, PromptKind::open_file);
    EXPECT_EQ(recorder.last().text, "Impossibile:\nboom");
    EXPECT_EQ(recorder.count(PromptKind::question), 2);
    EXPECT_EQ(recorder.pending_answers(), 0u);
}

TEST(RecordingPromptsDouble, HookSeesThePromptWhileItIsOpen) {
    RecordingPrompts recorder;
    int state = 1;
    int seen = 0;
    // The hook runs inside the information call and reads state while it is still 1; run any
    // later, it would see 2.
    recorder.on_prompt([&](const test::PromptRecord& r) {
        EXPECT_EQ(r.title, "Eliminato");
        seen = state;
    });
    prompts().information(nullptr, "Eliminato", "");
    state = 2;  // what the caller does after the box has closed
    EXPECT_EQ(seen, 1);
}

TEST(RecordingPromptsDouble, PutsTheProgramServiceBack) {
    Prompts* before = &prompts();
    {
        RecordingPrompts recorder;
        EXPECT_NE(&prompts(), before);
    }
    EXPECT_EQ(&prompts(), before);
    // The service behind it is the one with real dialogs, so a prompt outside a recorder's life
    // would block the test.
    EXPECT_NE(dynamic_cast<DialogPrompts*>(&prompts()), nullptr);
}

}  // namespace
}  // namespace ombrivo
