/*
 * Gives the tabs a common look for titles, panels and narrow inputs; the widgets it creates have
 * no parent until the caller places them.
 */
#include "ui/sheet/sheet_tab.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "ui/common/appearance.h"
#include "ui/common/widget_text.h"

namespace ombrivo::sheet {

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

// Replaces any style sheet set earlier on the entry itself.
void tighten_padding(QLineEdit* entry) {
    entry->setStyleSheet(QStringLiteral("QLineEdit { padding-left: 1px; padding-right: 1px; }"));
}

}  // namespace ombrivo::sheet
