/*
 * Checks the controls of the program's shell: the language menu, the theme switch and the logo
 * loader with its read-ahead. The first two show the current setting when built and hand the pick
 * to a callback, which changes the process-wide language or appearance. load_logo takes a matching
 * image that preload_logo has read ahead, or else reads the file itself.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "support/child_process.h"
#include "support/qt/widget_helpers.h"
#include "text/console.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/option_menu.h"
#include "ui/common/segmented_button.h"
#include "ui/common/shell_controls.h"

namespace ombrivo {
namespace {

class ShellControls : public ::testing::Test {
  protected:
    void SetUp() override {
        lang_manager().set_language("it");
        Appearance::instance().set_mode("dark");
    }
    // Language and appearance outlive the test, so both go back to the starting values.
    void TearDown() override { SetUp(); }
};

TEST_F(ShellControls, LanguageMenuShowsCurrentCodeAndSetsThePickedOne) {
    lang_manager().set_language("fr");
    QWidget parent;
    QString seen;
    OptionMenu* menu = make_language_menu(&parent, [&](const QString& code) {
        seen = code;
        apply_language_choice(code);
    });
    EXPECT_EQ(menu->value(), "FR");
    EXPECT_EQ(menu->items(), QStringList({"IT", "EN", "FR", "DE", "ES"}));

    test::pick(*menu, "DE");
    EXPECT_EQ(seen, "DE");
    // The menu shows and passes codes in upper case, while the language manager keeps them in
    // lower case.
    EXPECT_EQ(lang_manager().language(), "de");
}

TEST_F(ShellControls, ThemeSwitchFollowsTheModeAndAppliesThePick) {
    QWidget parent;
    SegmentedButton* dark_start = make_theme_switch(&parent, apply_theme_choice);
    // A segment's value is its translated label, so it is compared with the translation and not
    // with a fixed word.
    EXPECT_EQ(dark_start->value().toStdString(), t("theme_dark"));

    dark_start->segment(1)->click();
    // The mode reads back capitalised, although the fixture sets it in lower case.
    EXPECT_EQ(Appearance::instance().mode(), "Light");
    SegmentedButton* light_start = make_theme_switch(&parent, apply_theme_choice);
    EXPECT_EQ(light_start->value().toStdString(), t("theme_light"));

    light_start->segment(0)->click();
    EXPECT_EQ(Appearance::instance().mode(), "Dark");
}

TEST_F(ShellControls, LogoIsScaledAndProblemsAreOneConsoleLine) {
    ConsoleCapture capture;
    const auto logo = load_logo("logo.png", 90, "Error loading logo on start screen:");
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(90, 90));

    // A missing file gives no logo and no console line, unlike the failing path below, which
    // reports one.
    EXPECT_FALSE(load_logo("missing_logo.png", 90, "Error:").has_value());
    EXPECT_TRUE(capture.lines().empty());

    EXPECT_FALSE(load_logo("../logo.png", 60, "Error loading logo in header:").has_value());
    ASSERT_EQ(capture.lines().size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(capture.lines()[0].rfind("Error loading logo in header: ", 0), 0u);
}

TEST_F(ShellControls, LogoReadAheadGivesTheSamePixelsAndReportsWhenTaken) {
    const QImage direct = load_logo("logo.png", 90, "Error:")->toImage();
    LogoReadAhead ahead = preload_logo("logo.png", 90);
    // The image read ahead must equal the directly loaded one pixel for pixel, so callers need not
    // know which they got.
    EXPECT_EQ(load_logo("logo.png", 90, "Error:")->toImage(), direct);
    // Read ahead for another side: not taken, the call reads the file itself.
    ahead = preload_logo("logo.png", 60);
    EXPECT_EQ(load_logo("logo.png", 90, "Error:")->size(), QSize(90, 90));
    EXPECT_EQ(load_logo("logo.png", 60, "Error:")->size(), QSize(60, 60));

    // Capturing starts before the read-ahead, so a message printed too early would show up in the
    // next check.
    ConsoleCapture capture;
    ahead = preload_logo("../logo.png", 60);
    EXPECT_TRUE(capture.lines().empty());  // the failure is told by the call that takes it
    EXPECT_FALSE(load_logo("../logo.png", 60, "Error loading logo in header:").has_value());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].rfind("Error loading logo in header: ", 0), 0u);
}

// A read nobody takes must not outlive its owner: Qt's image plugins go with the QApplication.
TEST_F(ShellControls, AnUntakenReadAheadEndsWithItsOwner) {
    // Measured rather than assumed, as the process may already run other threads.
    const std::size_t before = test::running_threads();
    {
        const LogoReadAhead first = preload_logo("logo.png", 90);
        const LogoReadAhead second = preload_logo("logo.png", 60);  // waits for the first
    }
    // Leaving the block destroyed both owners, and the count shows that their threads have ended
    // by then, not merely been let go.
    EXPECT_EQ(test::running_threads(), before);
}

}  // namespace
}  // namespace ombrivo
