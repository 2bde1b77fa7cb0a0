/*
 * Ends a widget in two stages: it leaves layout and screen during the call, and deleteLater
 * destroys it afterwards.
 */
#include "ui/common/view_lifetime.h"

#include <QLayout>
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

}  // namespace ombrivo
