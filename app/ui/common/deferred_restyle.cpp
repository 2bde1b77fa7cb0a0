#include "ui/common/deferred_restyle.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>
#include <utility>

namespace ombrivo {
namespace {

// Marks a widget that was out of view at the last switch and is restyled when shown.
constexpr const char* STALE_PROPERTY = "ombrivo_stale_look";

}  // namespace

DeferredRestyle::DeferredRestyle(std::function<void(QWidget*)> finish, QObject* parent)
    : QObject(parent), finish_(std::move(finish)) {}

void DeferredRestyle::defer_hidden_widgets() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible() && widget->testAttribute(Qt::WA_WState_Polished)) {
            widget->setAttribute(Qt::WA_WState_Polished, false);
            widget->setProperty(STALE_PROPERTY, true);
            widget->installEventFilter(this);
        }
    }
}

bool DeferredRestyle::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || !watched->property(STALE_PROPERTY).isValid()) {
        return false;
    }
    if (event->type() == QEvent::Show) {
        catch_up(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::StyleChange) {
        // The widget hears of the new style when it catches up; fitting it now (a scroll area
        // measures all its rows) would only be done again then.
        return true;
    }
    return false;
}

void DeferredRestyle::catch_up(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->property(STALE_PROPERTY).isValid()) {
            continue;
        }
        widget->setProperty(STALE_PROPERTY, QVariant());
        widget->removeEventFilter(this);
        widget->setAttribute(Qt::WA_WState_Polished, true);
        QStyle* style = widget->style();
        style->unpolish(widget);
        style->polish(widget);
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
        finish_(widget);
        widget->update();
    }
}

}  // namespace ombrivo
