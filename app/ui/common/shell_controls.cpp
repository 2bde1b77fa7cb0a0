/*
 * Builds the language menu and the theme switch, applies what was picked in them, and loads logos,
 * optionally ahead of time on a helper thread. One mutex-guarded slot holds the future of a single
 * read: preload_logo fills it, and either load_logo or the ending LogoReadAhead with the matching
 * number moves the future out. Both wait for the moved future only after releasing the lock. The
 * helper thread yields a QImage, and load_logo turns it into a QPixmap on the calling thread.
 */
#include "ui/common/shell_controls.h"

#include <QFileInfo>
#include <QImageReader>
#include <cstdint>
#include <exception>
#include <future>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "text/console.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/option_menu.h"
#include "ui/common/segmented_button.h"
#include "ui/common/view_text.h"
#include "utils/utils.h"

namespace ombrivo {

namespace {

void report(const char* error_line, const std::string& cause) {
    console_line(std::string(error_line) + " " + cause);
}

// A logo read and scaled, or why not: no image and no cause when the file is missing.
struct ScaledLogo {
    QImage image;
    std::string failure;
};

// Touches no widget and no pixmap, so it may run on any thread.
ScaledLogo read_scaled_logo(const std::string& asset_name, int side) {
    ScaledLogo logo;
    try {
        const QString path = QString::fromStdString(get_asset_path(asset_name));
        if (!QFileInfo(path).isFile()) {
            return logo;
        }
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            logo.failure = reader.errorString().toStdString();
            return logo;
        }
        // Both sides are forced to the same length, so a logo that is not square is stretched:
        // 200x100 at side 50 becomes 50x50.
        logo.image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const std::exception& e) {
        // Kept as text, since an exception let out here on the helper thread would be rethrown by
        // get() in load_logo.
        logo.failure = e.what();
    }
    return logo;
}

// The one logo being read ahead, if any.
struct Preloaded {
    std::string asset_name;
    int side = 0;
    std::future<ScaledLogo> logo;
    std::uint64_t read = 0;  // counts the reads started, so an owner ends only its own
};

std::mutex& preloaded_mutex() {
    static std::mutex the;
    return the;
}

Preloaded& preloaded() {
    static Preloaded the;
    return the;
}

}  // namespace

OptionMenu* make_language_menu(QWidget* parent, std::function<void(const QString&)> on_pick) {
    auto* menu = new OptionMenu({"IT", "EN", "FR", "DE", "ES"}, parent);
    menu->set_value(QString::fromUtf8(lang_manager().language().data(),
                                      static_cast<qsizetype>(lang_manager().language().size()))
                        .toUpper());
    // The menu is also the context object, so the connection and its callback go when the menu is
    // destroyed.
    QObject::connect(menu, &OptionMenu::picked, menu, std::move(on_pick));
    return menu;
}

SegmentedButton* make_theme_switch(QWidget* parent, std::function<void(const QString&)> on_pick) {
    auto* segments = new SegmentedButton({ui_text("theme_dark"), ui_text("theme_light")}, parent);
    segments->set_value(Appearance::instance().mode() == "Dark" ? ui_text("theme_dark")
                                                                : ui_text("theme_light"));
    QObject::connect(segments, &SegmentedButton::picked, segments, std::move(on_pick));
    return segments;
}

void apply_theme_choice(const QString& value) {
    Appearance::instance().set_mode(value == ui_text("theme_dark") ? "dark" : "light");
}

void apply_language_choice(const QString& value) {
    lang_manager().set_language(value.toLower().toStdString());
}

std::optional<QPixmap> load_logo(const char* asset_name, int side, const char* error_line) {
    std::future<ScaledLogo> ahead;
    {
        const std::lock_guard lock(preloaded_mutex());
        Preloaded& read_ahead = preloaded();
        // The future is no longer valid once taken, so a second load of the same logo reads the
        // file itself. A different name or side leaves the read ahead in its slot.
        if (read_ahead.logo.valid() && read_ahead.asset_name == asset_name &&
            read_ahead.side == side) {
            ahead = std::move(read_ahead.logo);
        }
    }
    const ScaledLogo logo = ahead.valid() ? ahead.get() : read_scaled_logo(asset_name, side);
    if (logo.image.isNull()) {
        if (!logo.failure.empty()) {
            report(error_line, logo.failure);
        }
        return std::nullopt;
    }
    return QPixmap::fromImage(logo.image);
}

LogoReadAhead preload_logo(const char* asset_name, int side) {
    const std::lock_guard lock(preloaded_mutex());
    Preloaded& read_ahead = preloaded();
    read_ahead.asset_name = asset_name;
    read_ahead.side = side;
    try {
        // The name is copied into a std::string, so the thread does not depend on the caller's
        // pointer. An older read still in the slot is waited for when its future is replaced.
        read_ahead.logo =
            std::async(std::launch::async, read_scaled_logo, std::string(asset_name), side);
    } catch (const std::system_error&) {
        read_ahead.logo = {};  // no thread to spare: load_logo reads the logo itself
        return LogoReadAhead();
    }
    // Numbers start at 1, since 0 marks a handle that owns nothing. After a second preload the
    // slot holds number 2, so ending handle 1 leaves the newer read alone.
    return LogoReadAhead(++read_ahead.read);
}

// The source is left with 0, so its destructor returns early and the read is ended by one handle
// only.
LogoReadAhead::LogoReadAhead(LogoReadAhead&& other) noexcept
    : read_(std::exchange(other.read_, 0)) {}

LogoReadAhead& LogoReadAhead::operator=(LogoReadAhead&& other) noexcept {
    if (this != &other) {
        // The read owned so far moves into a local, whose destructor ends it at the close of this
        // block, after the new number has been taken over.
        LogoReadAhead ended(std::move(*this));
        read_ = std::exchange(other.read_, 0);
    }
    return *this;
}

LogoReadAhead::~LogoReadAhead() {
    if (read_ == 0) {
        return;
    }
    std::future<ScaledLogo> untaken;
    {
        const std::lock_guard lock(preloaded_mutex());
        // Another number means a later preload has filled the slot. With the same number,
        // load_logo may already have taken the future; moving it then gives an empty one and
        // nothing is waited for.
        if (preloaded().read == read_) {
            untaken = std::move(preloaded().logo);
        }
    }
    // The future of std::async waits for its thread as it goes, outside the lock.
}

}  // namespace ombrivo
