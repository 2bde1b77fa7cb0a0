/*
 * Swaps the child of a one-cell container: the outgoing widget leaves the layout and the screen at
 * once, and the event loop destroys it later.
 */
#include "ui/common/view_lifetime.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace ombrivo {

void dispose_later(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    if (QWidget* parent = widget->parentWidget();
        parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->removeWidget(widget);
    }
    widget->hide();
    widget->deleteLater();
}

SingleSlot::SingleSlot(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void SingleSlot::replace(QWidget* next) {
    // Without this check, passing the widget already shown would schedule it for deletion and then
    // show it again.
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
