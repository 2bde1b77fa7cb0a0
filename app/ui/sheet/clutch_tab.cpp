#include "ui/sheet/clutch_tab.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/sheet/clutch_frame.h"

namespace ombrivo {

// The panel is created without a parent; the scroll area takes ownership of it in setWidget.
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

std::vector<std::shared_ptr<SessionSetup>> ClutchTab::other_changed_cards() const {
    if (!environment().prev_session) {
        return {};
    }
    return {environment().prev_session};
}

}  // namespace ombrivo
