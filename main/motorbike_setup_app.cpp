#include "main/motorbike_setup_app.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <optional>
#include <system_error>
#include <utility>

#include "main/font_configuration.h"
#include "text/text.h"
#include "ui/common/appearance.h"
#include "ui/common/single_slot.h"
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

// An icon file read the first time the icon is drawn or measured. The window icon file holds
// seven sizes, and decoding them all took a good part of the start-up; where the platform shows
// no window icon (Wayland under this Qt, offscreen) it is never read.
class IconFromFile : public QIconEngine {
  public:
    explicit IconFromFile(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // The file was there when the icon was made: not null until it proves unreadable.
    bool isNull() override { return icon_.has_value() && icon_->isNull(); }
    QString key() const override { return QStringLiteral("IconFromFile"); }
    QIconEngine* clone() const override { return new IconFromFile(*this); }

  private:
    const QIcon& icon() {
        if (!icon_) {
            icon_.emplace(path_);
        }
        return *icon_;
    }

    QString path_;
    std::optional<QIcon> icon_;
};

}  // namespace

MotorbikeSetupApp::MotorbikeSetupApp() : slot_(new SingleSlot(this)) {
    const auto load_font_list = [] {
        wait_for_font_configuration();
        QFontDatabase::families();
    };
    try {
        font_list_loader_ = std::jthread(load_font_list);
    } catch (const std::system_error&) {
        load_font_list();  // no thread to spare: the list is loaded here, as on first use
    }
    // Image reading looks up Qt's plugins, so it may start only once the QApplication exists.
    logo_read_ahead_ = StartScreen::read_logo_ahead();
    set_window_title(this, ui_text("app_title") + QStringLiteral(" v") + QLatin1String(VERSION));
    resize(WIDTH, HEIGHT);
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    const QString icon = QString::fromStdString(get_asset_path("logo.ico"));
    if (QFileInfo(icon).isFile()) {
        setWindowIcon(QIcon(new IconFromFile(icon)));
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
    const std::string data_folder = get_user_data_dir();
    workspace_lock_ = WorkspaceLock::take(data_folder);
    if (!workspace_lock_) {
        throw WorkspaceInUse(data_folder);
    }
    file_manager_ = std::make_unique<FileManager>(data_folder);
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
