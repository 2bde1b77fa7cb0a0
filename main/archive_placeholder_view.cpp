/*
 * Builds one frame from a loaded archive: its path as wrapped, selectable text over a left-aligned
 * close button. Loading happens during construction, so a view that exists holds a valid config.
 */
#include "main/archive_placeholder_view.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "ui/common/appearance.h"
#include "ui/common/choice_menu.h"
#include "ui/common/view_lifetime.h"
#include "ui/common/widget_text.h"
#include "ui/view_text.h"

namespace ombrivo {

// Members are initialised in declaration order, so config loads from archive_path before that
// parameter is moved into archive_path_. A throw from the load comes before the button is
// allocated.
ArchivePlaceholderView::ArchivePlaceholderView(QWidget* parent, std::string archive_path,
                                               FileManager& file_manager,
                                               std::function<void()> on_close_archive_callback)
    : QFrame(parent),
      config(file_manager.load_archive(archive_path).config),
      archive_path_(std::move(archive_path)),
      on_close_(std::move(on_close_archive_callback)),
      path_label_(plain_label(to_qstring(archive_path_))),
      close_button_(new QPushButton(literal_button_text(ui_text("close_archive")))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 30);
    path_label_->setWordWrap(true);
    path_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    set_pixel_font(path_label_, 14);
    column->addWidget(path_label_);
    set_button_style(close_button_, ButtonStyle::neutral_strong);
    close_button_->setAutoDefault(false);
    // Adding the button to this frame's layout makes the frame its parent, so it is deleted with
    // the view.
    column->addWidget(close_button_, 0, Qt::AlignLeft);
    column->addStretch(1);
    // The callback takes this view down from inside the click: destroy() defers the deletion.
    connect(close_button_, &QPushButton::clicked, this, [this] { on_close_(); });
}

void ArchivePlaceholderView::destroy() {
    dispose_later(this);
}

}  // namespace ombrivo
