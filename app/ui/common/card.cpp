/*
 * Turns a frame into one large button: left presses on it or its children end in the clicked
 * signal, while two dynamic properties drive its look. The signal does not change the active
 * state; the owner does that through set_active.
 */
#include "ui/common/card.h"

#include <QChildEvent>
#include <QMouseEvent>

#include "ui/common/appearance.h"

namespace ombrivo {

Card::Card(QWidget* parent) : QFrame(parent) {
    Appearance::instance();
    setProperty("active", false);
    setProperty("compact", false);
    setCursor(Qt::PointingHandCursor);
}

void Card::set_active(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    setProperty("active", active);
    // The stylesheet selects on the property, so the new value must be set before this.
    repolish(this);
}

void Card::set_compact(bool compact) {
    setProperty("compact", compact);
    repolish(this);
}

void Card::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit clicked();
        return;
    }
    QFrame::mousePressEvent(event);
}

void Card::childEvent(QChildEvent* event) {
    // The attribute also covers the child's own descendants, so handling direct children is
    // enough.
    if (event->added() && event->child()->isWidgetType()) {
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QFrame::childEvent(event);
}

}  // namespace ombrivo
