/*
 * Swaps the one child of a layout without margins, handing the old widget to deferred disposal
 * before adding the new one.
 */
#include "ui/common/single_slot.h"

#include <QVBoxLayout>

#include "ui/common/view_lifetime.h"

namespace ombrivo {

SingleSlot::SingleSlot(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void SingleSlot::replace(QWidget* next) {
    // Without this, passing the current widget again would dispose of it.
    if (next == current_) {
        return;
    }
    dispose_later(current_);
    current_ = next;
    if (next != nullptr) {
        layout_->addWidget(next);
        next->show();
    }
}

}  // namespace ombrivo
