/*
 * Drives the whole main window against a temporary data folder: starting, opening and creating
 * archives, returning to the start screen, and the ways a start can fail. The fixture redirects
 * XDG_DATA_HOME before a window exists; a test then writes its archives, and start() shows the
 * window and waits for the first scan. Prompts are recorded, so tests read them instead of
 * answering dialogs. A replaced view is deleted later through the event loop, which is why some
 * tests flush deferred deletions.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "main/motorbike_setup_app.h"
#include "main/program.h"
#include "storage/errors.h"
#include "storage/workspace_lock.h"
#include "support/case_label.h"
#include "support/child_process.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/card.h"
#include "ui/common/choice_box.h"
#include "ui/common/option_menu.h"
#include "ui/sample_archives.h"
#include "ui/start/start_screen.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;
using test::PromptKind;

// Records every title a top-level window takes.
class TitleRecorder : public QObject {
  public:
    // A filter on the application also sees windows made later, so the recorder can be set up
    // before the window sets its first title.
    TitleRecorder() { qApp->installEventFilter(this); }
    ~TitleRecorder() override { qApp->removeEventFilter(this); }
    QStringList titles;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is checked before the cast because the filter also sees objects that are not
        // widgets; isWindow() then drops child widgets.
        if (event->type() == QEvent::WindowTitleChange && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            titles.append(static_cast<QWidget*>(watched)->windowTitle());
        }
        return false;
    }
};

class MotorbikeSetupAppTest : public ::testing::Test {
  protected:
    // Language and appearance are shared by the whole process, so each test needs a known start.
    // Beginning with light lets the first test see the program itself turn dark.
    void SetUp() override {
        lang_manager().set_language("it");
        Appearance::instance().set_mode("light");
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            old_xdg_ = old;
        }
        setenv("XDG_DATA_HOME", (temp_ / "data").c_str(), 1);
    }

    // The window and its deferred deletions go first, while the temporary folder is still the data
    // folder. The variable and the language are put back only when no view is left to react.
    void TearDown() override {
        window_.reset();
        test::flush_deferred_deletes();
        if (old_xdg_) {
            setenv("XDG_DATA_HOME", old_xdg_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        lang_manager().set_language("it");
    }

    fs::path workspace() const { return temp_ / "data" / "ombrivo"; }

    // Archives must be in the workspace before this call to be part of the first scan. The wait
    // runs the event loop that painting needs; a timeout marks the test failed but does not stop
    // it.
    MotorbikeSetupApp& start() {
        window_ = std::make_unique<MotorbikeSetupApp>();
        window_->show();
        // The start screen lists the workspace once the window has first been painted.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !start_screen()->first_scan_pending(); }));
        return *window_;
    }

    // Null while another view is showing, which tests use to see that the start screen was
    // replaced. It needs a window, so start() comes first.
    StartScreen* start_screen() const {
        return qobject_cast<StartScreen*>(window_->current_view());
    }

    std::string add_archive(const test::SampleArchive& archive) {
        FileManager files(workspace().string());
        return test::write_archive(files, archive);
    }

    test::TempWorkspace temp_;
    std::optional<std::string> old_xdg_;
    test::RecordingPrompts prompts_;
    std::unique_ptr<MotorbikeSetupApp> window_;
};

TEST_F(MotorbikeSetupAppTest, StartsDarkOnTheStartScreenInItsSize) {
    TitleRecorder recorder;
    MotorbikeSetupApp& window = start();
    EXPECT_EQ(recorder.titles,
              QStringList({"OMBRIVO - Archivio Assetti v1.0.1", "OMBRIVO - Archivio Assetti"}));
    EXPECT_EQ(window.size(), QSize(1100, 750));
    EXPECT_EQ(window.minimumSize(), QSize(1000, 700));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(Appearance::instance().mode(), "Dark");
    EXPECT_EQ(Appearance::instance().colour_theme(), "blue");
    ASSERT_NE(start_screen(), nullptr);
    EXPECT_TRUE(start_screen()->isVisible());
    EXPECT_EQ(window.file_manager().workspace_path, workspace().string());
    EXPECT_TRUE(fs::is_directory(workspace()));
    EXPECT_TRUE(prompts_.records().empty());
}

TEST_F(MotorbikeSetupAppTest, OpeningMountsTheWorkspaceTitledAfterTheArchive) {
    test::SampleArchive archive{"R6", "Mugello", "2024-05-12", "Mario"};
    archive.surname = "Rossi";
    const std::string dir = add_archive(archive);
    MotorbikeSetupApp& window = start();
    QPointer<StartScreen> screen = start_screen();
    // The same root after the switch to English shows that the replaced screen did not rebuild
    // itself.
    QWidget* screen_root = screen->widgets().root;

    window.open_archive(dir);
    EXPECT_EQ(window.windowTitle(), "OMBRIVO - [Mugello] - R6 - Mario Rossi");
    EXPECT_EQ(start_screen(), nullptr);
    ASSERT_NE(window.current_view(), nullptr);
    // The start screen still waits for its deletion, but no longer hears language changes.
    lang_manager().set_language("en");
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen->widgets().root, screen_root);
    test::flush_deferred_deletes();
    EXPECT_TRUE(screen.isNull());
}

struct TitleCase {
    std::string label;
    std::string name;
    std::string surname;
    std::string track;
    QString title;
};

// The parameter comes through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class MotorbikeSetupAppTitle : public MotorbikeSetupAppTest,
                               public testing::WithParamInterface<TitleCase> {};

TEST_P(MotorbikeSetupAppTitle, JoinsTrackModelAndTrimmedRider) {
    test::SampleArchive archive{"R6", GetParam().track, "2024-05-12", GetParam().name};
    archive.surname = GetParam().surname;
    const std::string dir = add_archive(archive);
    start().open_archive(dir);
    EXPECT_EQ(window_->windowHandle()->title(), GetParam().title);  // as the desktop shows it
}

// Qt takes "[*]" in a window title as the place of its modified mark and hides it, so a track with
// that name must be escaped to be shown unchanged. With no rider, the title still ends in " - ".
INSTANTIATE_TEST_SUITE_P(Table, MotorbikeSetupAppTitle,
                         testing::Values(TitleCase{"no_surname", "Mario", "", "Mugello",
                                                   "OMBRIVO - [Mugello] - R6 - Mario"},
                                         TitleCase{"no_rider", "", "", "Mugello",
                                                   "OMBRIVO - [Mugello] - R6 - "},
                                         TitleCase{"marker_in_track", "Mario", "Rossi", "[*]",
                                                   "OMBRIVO - [[*]] - R6 - Mario Rossi"}),
                         test::CaseLabel{});

TEST_F(MotorbikeSetupAppTest, AFailedOpenKeepsTheStartScreen) {
    MotorbikeSetupApp& window = start();
    StartScreen* screen = start_screen();
    // Called directly, open_archive() lets the error out. The unchanged screen pointer afterwards
    // shows that the old view stays until an open succeeds.
    EXPECT_THROW(window.open_archive((workspace() / "missing").string()), NotFoundError);
    EXPECT_EQ(start_screen(), screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(window.windowTitle(), "OMBRIVO - Archivio Assetti");
}

TEST_F(MotorbikeSetupAppTest, OpeningFromTheListAnArchiveGoneSinceTheScanShowsAnError) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    start();
    StartScreen* screen = start_screen();
    screen->select_archive(dir, screen->archive_buttons().at(0).card);
    // The card is still listed from the scan, so its archive can be asked for. On this path the
    // error ends in a prompt, not in an exception.
    fs::remove(fs::path(dir) / "config_scheda.json");
    screen->widgets().btn_open->click();
    ASSERT_EQ(prompts_.count(PromptKind::error), 1);
    EXPECT_EQ(prompts_.last().title, "Errore");
    EXPECT_TRUE(prompts_.last().text.startsWith("Missing config_scheda.json in archive: "));
    EXPECT_EQ(start_screen(), screen);
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(MotorbikeSetupAppTest, TheFormCreatesAndOpensTheArchive) {
    start();
    // This reference points into the start screen, which the click replaces but does not yet
    // delete. The button can therefore finish handling its own click; the flush at the end deletes
    // the screen.
    const StartScreen::Widgets& w = start_screen()->widgets();
    w.entry_rider_name->setText("Mario");
    w.entry_rider_surname->setText("Rossi");
    w.entry_bike_model->set_text("R6");
    w.entry_track_name->setText("Mugello");
    w.btn_create->click();
    EXPECT_TRUE(prompts_.records().empty());
    EXPECT_EQ(start_screen(), nullptr);
    EXPECT_EQ(window_->windowTitle(), "OMBRIVO - [Mugello] - R6 - Mario Rossi");
    test::flush_deferred_deletes();
}

TEST_F(MotorbikeSetupAppTest, LanguageSwitchKeepsTheTitleUntilTheNextView) {
    const std::string dir = add_archive({"R6", "Mugello", "2024-05-12"});
    MotorbikeSetupApp& window = start();
    // Picking a language leaves the window title alone. The title is set when a view is mounted,
    // so the English one appears only after show_start_screen().
    ASSERT_TRUE(test::pick(*start_screen()->widgets().language_menu, "EN"));
    test::flush_deferred_deletes();
    EXPECT_EQ(window.windowTitle(), "OMBRIVO - Archivio Assetti");

    window.open_archive(dir);
    window.show_start_screen();
    EXPECT_EQ(window.windowTitle(), "OMBRIVO - Setup Archive");
    ASSERT_NE(start_screen(), nullptr);
    EXPECT_EQ(start_screen()->widgets().language_menu->value(), "EN");
}

TEST_F(MotorbikeSetupAppTest, AWorkspaceThatCannotBeMadeIsReportedAndEndsTheStart) {
    // With a plain file in its parent's place, the workspace folder cannot be created, whatever
    // the user's rights.
    test::write_file(temp_ / "data", "a file where the data folder goes");
    const std::size_t threads_before = test::running_threads();
    EXPECT_EQ(start_main_window(), nullptr);
    // No helper of the given-up start reads on while the program ends.
    EXPECT_EQ(test::running_threads(), threads_before);
    ASSERT_EQ(prompts_.count(PromptKind::error), 1);
    EXPECT_EQ(prompts_.last().title, "Errore");
    EXPECT_FALSE(prompts_.last().text.isEmpty());
    EXPECT_EQ(run_program(), 1);
}

// A second copy on the same data folder says so and leaves: two copies would overwrite each
// other's saves, and one starting would clear what the other imports.
TEST_F(MotorbikeSetupAppTest, ASecondCopyOnTheDataFolderSaysSoAndTouchesNothing) {
    add_archive({"R6", "Mugello", "2024-05-12"});
    // A normal start clears this import folder. It must survive the refused start and be gone
    // after the successful one.
    test::write_file(workspace() / ".ombrivo-import-busy" / "A" / "config_scheda.json", "{}");
    test::HoldingChild first_copy([this] {  // the first copy, in a process of its own
        // Static, so the lock outlives the lambda and stays held until the child ends.
        static std::optional<WorkspaceLock> lock;
        lock = WorkspaceLock::take(workspace().string());
        return lock.has_value();
    });
    ASSERT_TRUE(first_copy.holds());
    // Taken once the child holds the lock, so whatever locking itself wrote is already included.
    const std::string before = test::tree_snapshot(workspace());

    EXPECT_EQ(start_main_window(), nullptr);
    ASSERT_EQ(prompts_.records().size(), 1u);
    EXPECT_EQ(prompts_.last().kind, PromptKind::warning);
    EXPECT_EQ(prompts_.last().title, "Attenzione");
    EXPECT_EQ(prompts_.last().text,
              QString::fromStdString("OMBRIVO è già aperto con questa cartella dati:\n" +
                                     workspace().string()));
    EXPECT_EQ(test::tree_snapshot(workspace()), before);

    // The lock of a copy that died is taken over.
    first_copy.end();
    start();
    EXPECT_EQ(prompts_.records().size(), 1u);
    EXPECT_EQ(start_screen()->archive_buttons().size(), 1u);
    EXPECT_FALSE(fs::exists(workspace() / ".ombrivo-import-busy"));
}

// Where the system refuses every new thread (a process limit), the program starts all the same:
// what its helper threads would do ahead is done on the main thread.
TEST_F(MotorbikeSetupAppTest, StartsWhenNoThreadCanBeStarted) {
    add_archive({"R6", "Mugello", "2024-05-12"});
    fs::permissions(temp_.root(), fs::perms::all);  // for the unprivileged child
    fs::permissions(workspace(), fs::perms::all);
    // The limit is set in a child so that it does not reach the other tests, and without
    // privileges because Linux does not apply RLIMIT_NPROC to root. The result travels back as a
    // string, and a "skip: " prefix is turned into a real skip here.
    const std::string outcome = test::run_unprivileged([this]() -> std::string {
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) {
            return "skip: no process limit can be set";
        }
        // If a thread still starts, the test would prove nothing and is skipped. The exception is
        // the wanted result, so its handler is empty.
        try {
            std::thread([] {}).join();
            return "skip: threads still start under the limit";
        } catch (const std::system_error&) {
        }
        std::unique_ptr<MotorbikeSetupApp> window = start_main_window();
        if (window == nullptr) {
            return "no window";
        }
        window->show();
        auto* screen = qobject_cast<StartScreen*>(window->current_view());
        const bool listed = screen != nullptr &&
                            QTest::qWaitFor([screen] { return !screen->first_scan_pending(); }) &&
                            screen->archive_buttons().size() == 1 && prompts_.records().empty();
        return listed ? "listed" : "the start screen did not list";
    });
    if (outcome.starts_with("skip: ")) {
        GTEST_SKIP() << outcome.substr(6);
    }
    EXPECT_EQ(outcome, "listed");
}

}  // namespace
}  // namespace ombrivo
