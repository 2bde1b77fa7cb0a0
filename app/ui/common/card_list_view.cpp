/*
 * Moves one mark, the view's current index, through a list of cards by keyboard and rings it while
 * the view has the focus. A key press first gets a mark from placed_mark, then either activates it
 * or works out a target row for move_mark, which marks, scrolls and tells the subclass, in that
 * order. Subclasses supply the card's place within its row and what a move or an activation does.
 * The row is not stored in a field of its own, so mark() follows the selection model.
 */
#include "ui/common/card_list_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "ui/common/appearance.h"

namespace ombrivo {

namespace {

constexpr qreal MARK_WIDTH = 2;  // px

// keyPressEvent lets through the keys of this test and the next. Its switch has no case for Up and
// Down, so a key added here without a case there would step down by one card.
bool moves_mark(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

bool activates_mark(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

CardListView::CardListView(qreal corner_radius, QWidget* parent)
    : QListView(parent), corner_radius_(corner_radius) {
    // The cards show their selection and the mark themselves, and are as wide as the view.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pixel scrolling can leave a card cut at the top edge, which placed_mark allows for.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The view scrolls where the keys ask it to, never because the mark was set.
    setAutoScroll(false);
}

int CardListView::mark() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CardListView::set_mark(int row) {
    if (selectionModel() == nullptr) {
        return;
    }
    const QModelIndex index = row >= 0 ? model()->index(row, 0) : QModelIndex();
    // NoUpdate makes the row current without selecting it; the invalid index of a negative row
    // clears the mark.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    viewport()->update();
}

QRect CardListView::card_rect(int row) const {
    if (model() == nullptr) {
        return {};
    }
    // The rectangle is invalid for a row the model does not have, so card_in_row is asked only
    // about real rows.
    const QRect item = visualRect(model()->index(row, 0));
    return item.isValid() ? card_in_row(item) : QRect();
}

int CardListView::placed_mark() {
    const int count = model() != nullptr ? model()->rowCount() : 0;
    if (count == 0) {
        return -1;
    }
    if (mark() < 0) {
        int row = mark_origin();
        if (row < 0 || row >= count) {
            // The first card wholly in view, or the one cut at the top when it is the last.
            row = std::max(0, indexAt(QPoint(viewport()->width() / 2, 0)).row());
            // With ten rows and the card of row 3 starting at y = -20, row 4 is marked; were row 3
            // the last, it would keep the mark.
            if (card_rect(row).top() < 0 && row + 1 < count) {
                ++row;
            }
        }
        set_mark(row);
    }
    return mark();
}

void CardListView::move_mark(int row) {
    set_mark(row);
    scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
    // Runs also when the row was marked before, as for Down on the last card. It comes last, so
    // the handler finds the mark and the scroll position settled.
    mark_moved(row);
}

void CardListView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Shift and the keypad flag are not tested, so the keypad's arrows and Enter count as plain
    // keys.
    const bool plain =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
        Qt::NoModifier;
    if (!plain || (!moves_mark(key) && !activates_mark(key))) {
        event->ignore();
        return;
    }
    event->accept();
    // Read before placed_mark, which sets a mark and would hide that there was none.
    const bool fresh = mark() < 0;
    const int from = placed_mark();
    if (from < 0) {
        return;
    }
    if (activates_mark(key)) {
        scrollTo(model()->index(from, 0), QAbstractItemView::EnsureVisible);
        mark_activated(from);
        return;
    }
    const int last = model()->rowCount() - 1;
    int to = from;
    switch (key) {
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = last;
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!fresh) {
                // The base view counts the page from the current index, which placed_mark has set
                // by now.
                const QModelIndex page =
                    moveCursor(key == Qt::Key_PageUp ? MovePageUp : MovePageDown, Qt::NoModifier);
                to = page.isValid() ? page.row() : (key == Qt::Key_PageUp ? 0 : last);
            }
            break;
        default:
            // A first press marks the card it starts from; the next ones step.
            if (!fresh) {
                // With last = 9, Down on row 9 gives 10, which is clamped back to 9.
                to = std::clamp(from + (key == Qt::Key_Up ? -1 : 1), 0, last);
            }
            break;
    }
    move_mark(to);
}

void CardListView::focusInEvent(QFocusEvent* event) {
    // An item view would mark its first row, out of sight in a scrolled list: the mark is
    // placed here instead.
    QAbstractScrollArea::focusInEvent(event);
    // Focus gained in another way, by a click for one, places no mark here. mark_moved is not
    // called for a mark placed by Tab.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        if (const int row = placed_mark(); row >= 0) {
            scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
        }
    }
    viewport()->update();
}

void CardListView::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    viewport()->update();
}

void CardListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    const int row = mark();
    if (!hasFocus() || row < 0) {
        return;
    }
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Appearance::instance().colour(Colour::accent), MARK_WIDTH));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path moves in by half the pen's width: a card 100 px wide
    // gets a path 98 px wide, and the ring ends at the card's edge.
    const qreal inset = MARK_WIDTH / 2;
    painter.drawRoundedRect(QRectF(card_rect(row)).adjusted(inset, inset, -inset, -inset),
                            corner_radius_, corner_radius_);
}

}  // namespace ombrivo
