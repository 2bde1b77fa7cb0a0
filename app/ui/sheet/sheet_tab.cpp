#include "ui/sheet/sheet_tab.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "storage/text.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/widget_text.h"

namespace ombrivo::sheet {

QString text_of(std::string_view key) {
    return QString::fromStdString(t(key));
}

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string input_text(const QLineEdit* entry) {
    return trim_text(entry->text().toStdString());
}

QLabel* section_title(const QString& text) {
    QLabel* title = plain_label(text);
    set_pixel_font(title, 13, FontStyle::bold);
    set_text_colour(title, Colour::accent_text);
    return title;
}

QFrame* panel() {
    auto* frame = new QFrame;
    set_surface(frame, Colour::frame_inner, 6);
    return frame;
}

}  // namespace ombrivo::sheet
