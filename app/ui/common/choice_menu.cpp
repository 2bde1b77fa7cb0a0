/*
 * Turns a list of texts into a QMenu and reports which entry was triggered. The QMenu is built on
 * the first call of menu(), which popup_below() also uses; from then on a change of items rebuilds
 * its actions in place, so a QMenu pointer handed out earlier stays good. The two free functions
 * at the end prepare label text and draw the arrow for button-like widgets.
 */
#include "ui/common/choice_menu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>

namespace ombrivo {

ChoiceMenu::ChoiceMenu(QWidget* owner) : QObject(owner), owner_(owner) {}

void ChoiceMenu::set_items(const QStringList& items) {
    items_ = items;
    // Without a menu there is nothing to rebuild: menu() will read the stored items when it makes
    // one.
    if (menu_ != nullptr) {
        menu_->clear();
        add_actions();
    }
}

QMenu* ChoiceMenu::menu() {
    if (menu_ == nullptr) {
        menu_ = new QMenu(owner_);
        add_actions();
    }
    return menu_;
}

void ChoiceMenu::add_actions() {
    for (qsizetype i = 0; i < items_.size(); ++i) {
        QAction* action = menu_->addAction(literal_button_text(items_[i]));
        const int index = static_cast<int>(i);
        const QString text = items_[i];
        connect(action, &QAction::triggered, this,
                [this, index, text]() { emit chosen(index, text); });
    }
}

void ChoiceMenu::popup_below(QWidget* anchor) {
    if (items_.isEmpty()) {
        return;
    }
    QMenu* shown = menu();
    shown->setMinimumWidth(anchor->width());
    shown->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

QString literal_button_text(const QString& text) {
    QString shown = text;
    // Qt draws "&&" as one '&', so "A & B" is stored as "A && B" and shown as typed.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shown;
}

void paint_drop_arrow(QPainter& painter, const QRect& rect, const QColor& colour) {
    // A rect of 18 by 30 gives 18 / 5 + 1 = 4.6, so the chevron is 9.2 wide and 4.6 high.
    const qreal half = std::min(rect.width(), rect.height()) / 5.0 + 1.0;
    const QPointF centre = QRectF(rect).center();
    QPainterPath path;
    path.moveTo(centre.x() - half, centre.y() - half / 2);
    path.lineTo(centre.x(), centre.y() + half / 2);
    path.lineTo(centre.x() + half, centre.y() - half / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

}  // namespace ombrivo
