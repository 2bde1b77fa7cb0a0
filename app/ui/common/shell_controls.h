#pragma once

// Controls that the start screen and the archive workspace share: the language menu, the theme
// switch and the logo. Each view keeps its own change_language / change_theme operation; these
// helpers only build the widgets and wire a user pick to that operation.

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace ombrivo {

class OptionMenu;
class SegmentedButton;

// The language menu: "IT", "EN", "FR", "DE", "ES", showing the current language upper-cased;
// every user pick, also of the code shown, calls on_pick with the picked code.
OptionMenu* make_language_menu(QWidget* parent, std::function<void(const QString&)> on_pick);

// The theme switch: segments with the texts of theme_dark and theme_light, showing theme_dark
// when the appearance reads back as "Dark"; every user click calls on_pick with its text.
SegmentedButton* make_theme_switch(QWidget* parent, std::function<void(const QString&)> on_pick);

// Sets the appearance mode for a picked theme text: "dark" when it is the text of theme_dark
// in the current language, "light" otherwise.
void apply_theme_choice(const QString& value);

// Sets the language for a picked code ("IT" gives "it").
void apply_language_choice(const QString& value);

// The asset `asset_name` scaled to side x side pixels. A missing file gives no image and says
// nothing; any other failure writes error_line, a blank and the cause to the console and gives
// no image.
std::optional<QPixmap> load_logo(const char* asset_name, int side, const char* error_line);
// A read ahead started by preload_logo. Ending it waits for a read that no load_logo took and
// drops it, so no helper thread is left reading an image while Qt shuts down (a start that fails
// before its first view never takes the logo).
class LogoReadAhead {
  public:
    LogoReadAhead() = default;
    LogoReadAhead(LogoReadAhead&& other) noexcept;
    LogoReadAhead& operator=(LogoReadAhead&& other) noexcept;
    LogoReadAhead(const LogoReadAhead&) = delete;
    LogoReadAhead& operator=(const LogoReadAhead&) = delete;
    ~LogoReadAhead();

  private:
    friend LogoReadAhead preload_logo(const char* asset_name, int side);
    explicit LogoReadAhead(std::uint64_t read) : read_(read) {}
    std::uint64_t read_ = 0;  // the number of the read it owns, 0 for none
};

// Starts reading and scaling that asset on a helper thread; the next load_logo of the same asset
// and side takes the result instead of reading the file again (it waits for it if need be).
// When no thread can be started, nothing is read ahead and load_logo reads the file itself.
// (The program's threads are listed together in storage/parallel.h.)
// Image reading looks up Qt's plugins: the QApplication must exist, and must outlive the result.
[[nodiscard]] LogoReadAhead preload_logo(const char* asset_name, int side);

}  // namespace ombrivo
