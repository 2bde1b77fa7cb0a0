#include "main/motorbike_setup_app.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>

#include "text/text.h"
#include "ui/common/appearance.h"
#include "ui/common/view_lifetime.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/start/start_screen.h"
#include "ui/workspace/app_window.h"
#include "utils/utils.h"
#include "version.h"

namespace ombrivo {
namespace {

constexpr int WIDTH = 1100;
constexpr int HEIGHT = 750;
constexpr int MIN_WIDTH = 1000;
constexpr int MIN_HEIGHT = 700;

// "OMBRIVO - [track] - model - name surname"; not translated.
QString archive_title(const ArchiveConfig& config) {
    const std::string rider = trim_text(config.rider.name + " " + config.rider.surname);
    return to_qstring("OMBRIVO - [" + config.track.name + "] - " + config.bike.model + " - " +
                      rider);
}

}  // namespace

MotorbikeSetupApp::MotorbikeSetupApp()
    : font_list_loader_([] { QFontDatabase::families(); }), slot_(new SingleSlot(this)) {
    set_window_title(this, ui_text("app_title") + QStringLiteral(" v") + QLatin1String(VERSION));
    resize(WIDTH, HEIGHT);
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    const QString icon = QString::fromStdString(get_asset_path("logo.ico"));
    if (QFileInfo(icon).isFile()) {
        setWindowIcon(QIcon(icon));
    }
    Appearance::instance().set_mode(QStringLiteral("dark"));
    Appearance::instance().set_colour_theme(QStringLiteral("blue"));
    setCentralWidget(slot_);
    init_app();
}

MotorbikeSetupApp::~MotorbikeSetupApp() {
    // Views borrow the FileManager: the mounted one goes before it does.
    delete current_view_.data();
}

void MotorbikeSetupApp::init_app() {
    migrate_old_data_if_needed();
    file_manager_ = std::make_unique<FileManager>(get_user_data_dir());
    current_view_ = nullptr;
    destroy_current_ = nullptr;
    show_start_screen();
}

void MotorbikeSetupApp::clear_current_view() {
    if (current_view_ != nullptr && destroy_current_) {
        destroy_current_();
    }
    slot_->replace(nullptr);
    current_view_ = nullptr;
    destroy_current_ = nullptr;
}

void MotorbikeSetupApp::show_start_screen() {
    clear_current_view();
    set_window_title(this, ui_text("app_title"));
    // Built inside the slot: under the application's style sheet a move of a finished view to
    // another parent styles all of it a second time.
    mount(new StartScreen(slot_, *file_manager_,
                          [this](const std::string& path) { open_archive(path); }));
}

void MotorbikeSetupApp::open_archive(const std::string& archive_path) {
    // Built before the old view goes: its constructor loads the archive and throws on failure.
    auto* view = new AppWindow(this, archive_path, *file_manager_, [this] { show_start_screen(); });
    clear_current_view();
    set_window_title(this, archive_title(view->config()));
    mount(view);
}

template <typename View>
void MotorbikeSetupApp::mount(View* view) {
    slot_->replace(view);
    current_view_ = view;
    QPointer<View> alive(view);
    destroy_current_ = [alive] {
        if (!alive.isNull()) {
            alive->destroy();
        }
    };
}

}  // namespace ombrivo
