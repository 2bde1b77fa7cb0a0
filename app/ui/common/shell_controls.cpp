#include "ui/common/shell_controls.h"

#include <QFileInfo>
#include <QImageReader>
#include <exception>
#include <string>

#include "storage/console.h"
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

}  // namespace

OptionMenu* make_language_menu(QWidget* parent, std::function<void(const QString&)> on_pick) {
    auto* menu = new OptionMenu({"IT", "EN", "FR", "DE", "ES"}, parent);
    menu->set_value(QString::fromUtf8(lang_manager().language().data(),
                                      static_cast<qsizetype>(lang_manager().language().size()))
                        .toUpper());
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
    try {
        const QString path = QString::fromStdString(get_asset_path(asset_name));
        if (!QFileInfo(path).isFile()) {
            return std::nullopt;
        }
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            report(error_line, reader.errorString().toStdString());
            return std::nullopt;
        }
        return QPixmap::fromImage(
            image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception& e) {
        report(error_line, e.what());
        return std::nullopt;
    }
}

}  // namespace ombrivo
