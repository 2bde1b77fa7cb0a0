#include "ui/sheet/clutch_tab.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "storage/file_manager.h"
#include "translations/translations.h"
#include "ui/sheet/clutch_frame.h"

namespace ombrivo {

ClutchTab::ClutchTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent),
      clutch_frame_(new ClutchFrame(nullptr, environment.session, environment.prev_session)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The panel fills the page; on a page narrower or lower than the panel can go, it scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(clutch_frame_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void ClutchTab::copy_to_session() {
    clutch_frame_->save_clutch_data();
}

void ClutchTab::write_other_cards() {
    const SessionSetup* previous = prev_session();
    const SessionContext* context = environment().context;
    if (previous == nullptr || context == nullptr || context->archive_path().empty()) {
        return;
    }
    try {
        context->file_manager().save_session(context->archive_path(), *previous);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            t("save_previous_session_error",
              {{"name", previous->session_name}, {"id", previous->session_id}, {"err", e.what()}}));
    }
}

}  // namespace ombrivo
