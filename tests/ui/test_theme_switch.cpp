// A look switched live must be the look a view built in it has, pixel for pixel: on the page in
// view, on pages first shown after the switch, and on the way back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "storage/file_manager.h"
#include "support/temp_workspace.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/segmented_button.h"
#include "ui/sheet/session_detail.h"
#include "ui/start/start_screen.h"
#include "ui/workspace/app_window.h"
#include "ui/workspace_fixture.h"

namespace ombrivo {
namespace {

constexpr int DARK = 0;  // the theme segments: dark, light
constexpr int LIGHT = 1;

// A window of the main window's size around one view.
struct Host {
    QWidget window;
    Host() {
        window.resize(1100, 750);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void mount(QWidget* view) {
        window.layout()->addWidget(view);
        window.show();
    }
    QImage shot() {
        QApplication::processEvents();
        return window.grab().toImage();
    }
};

class ThemeSwitchPixels : public ::testing::Test {
  protected:
    ThemeSwitchPixels() : files_((workspace_ / "data").string()) {
        std::vector<SessionSetup> sessions;
        for (std::int64_t id = 1; id <= 3; ++id) {
            sessions.push_back(test::workspace_session(id));
        }
        archive_ = test::write_archive(files_, test::workspace_profile(), sessions);
    }
    ~ThemeSwitchPixels() override { Appearance::instance().set_mode("dark"); }

    AppWindow* workspace(Host& host) {
        auto* view = new AppWindow(&host.window, archive_, files_, [] {});
        host.mount(view);
        return view;
    }

    // Every page of the mounted sheet, each as it is first shown.
    static std::vector<QImage> pages(Host& host, AppWindow& view) {
        std::vector<QImage> shots;
        QTabWidget* tabs = view.detail_widget()->tab_view();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            shots.push_back(host.shot());
        }
        tabs->setCurrentIndex(0);
        return shots;
    }

    test::TempWorkspace workspace_;
    FileManager files_;
    std::string archive_;
};

TEST_F(ThemeSwitchPixels, ASwitchedSheetLooksLikeOneBuiltInTheLook) {
    for (const int first : {DARK, LIGHT}) {
        const int other = first == DARK ? LIGHT : DARK;
        SCOPED_TRACE(first == DARK ? "dark to light" : "light to dark");
        Appearance::instance().set_mode(other == DARK ? "dark" : "light");
        std::vector<QImage> built;
        {
            Host host;
            AppWindow* view = workspace(host);
            built = pages(host, *view);
        }
        Appearance::instance().set_mode(first == DARK ? "dark" : "light");
        Host host;
        AppWindow* view = workspace(host);
        const QImage before = host.shot();
        view->theme_switch()->segment(other)->click();
        EXPECT_TRUE(host.shot() == built.front()) << "switched";
        view->theme_switch()->segment(first)->click();
        EXPECT_TRUE(host.shot() == before) << "back again";
        // Once more, and now every page: the ones not shown yet went through three switches.
        view->theme_switch()->segment(other)->click();
        const std::vector<QImage> switched = pages(host, *view);
        ASSERT_EQ(switched.size(), built.size());
        for (std::size_t i = 0; i < built.size(); ++i) {
            EXPECT_TRUE(switched[i] == built[i]) << "page " << i;
        }
    }
}

TEST_F(ThemeSwitchPixels, ASwitchedStartScreenLooksLikeOneBuiltInTheLook) {
    const auto start_screen = [this](Host& host) {
        auto* view = new StartScreen(&host.window, files_, [](const std::string&) {});
        host.mount(view);
        return view;
    };
    Appearance::instance().set_mode("light");
    QImage built;
    {
        Host host;
        start_screen(host);
        built = host.shot();
    }
    Appearance::instance().set_mode("dark");
    Host host;
    StartScreen* view = start_screen(host);
    view->widgets().theme_switch->segment(LIGHT)->click();
    EXPECT_TRUE(host.shot() == built);
}

// A menu closed at the switch (a window of its own, not in view) opens in the new look.
TEST(ThemeSwitchMenus, AMenuOpenedAfterTheSwitchHasTheNewLook) {
    const auto opened = [](ChoiceBox& box) {
        box.show_menu();
        QApplication::processEvents();
        QImage shot = box.choices_menu()->grab().toImage();
        box.choices_menu()->hide();
        return shot;
    };
    Appearance::instance().set_mode("light");
    QImage built;
    {
        ChoiceBox box({"Soleggiato", "Pioggia"});
        box.show();
        built = opened(box);
    }
    Appearance::instance().set_mode("dark");
    ChoiceBox box({"Soleggiato", "Pioggia"});
    box.show();
    const QImage dark = opened(box);
    Appearance::instance().set_mode("light");
    EXPECT_TRUE(opened(box) == built);
    EXPECT_FALSE(dark == built);
    Appearance::instance().set_mode("dark");
}

}  // namespace
}  // namespace ombrivo
