/*
 * Checks that a guarded action gives true and no prompt when it finishes, and false with an error
 * box when it throws, with RecordingPrompts taking the place of real dialogs.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/qt/recording_prompts.h"
#include "translations/translations.h"
#include "ui/common/guarded_action.h"

namespace ombrivo {
namespace {

TEST(GuardedAction, AFinishedActionShowsNothing) {
    test::RecordingPrompts prompts;
    int runs = 0;
    EXPECT_TRUE(run_guarded(nullptr, "error", "error_delete_archive", [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(prompts.records().empty());
}

TEST(GuardedAction, AnyFailureBecomesTheActionsErrorBox) {
    lang_manager().set_language("it");
    test::RecordingPrompts prompts;
    EXPECT_FALSE(run_guarded(nullptr, "error", "error_delete_archive",
                             [] { throw std::runtime_error("disk {path} full"); }));
    EXPECT_EQ(prompts.last().kind, test::PromptKind::error);
    EXPECT_EQ(prompts.last().title, "Errore");
    // The exception's own text fills the err placeholder; its braces test that such text can hold
    // something that looks like a placeholder.
    EXPECT_EQ(prompts.last().text.toStdString(),
              t("error_delete_archive", {{"err", "disk {path} full"}}));

    // An int has no what(), and with a null message key the box shows the bare error text.
    EXPECT_FALSE(run_guarded(nullptr, "error", nullptr, [] { throw 42; }));
    EXPECT_EQ(prompts.last().text, "unknown error");
}

}  // namespace
}  // namespace ombrivo
