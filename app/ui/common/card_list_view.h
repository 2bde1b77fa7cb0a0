#pragma once

// A list view of painted cards that the keyboard moves through, as the archive and session
// lists are.
//
// The view's current index is its mark: Up and Down move it by one card, Page Up and Page Down
// by about a view's height, Home and End to the first and the last card, and each move scrolls
// the marked card into view; Enter and Space activate the marked card. What a move or an
// activation means is the list's own business: the archive list selects the marked card at
// once, the session list waits for Enter or Space. No other key moves the mark (an item view's
// type-ahead search would move it where the rider did not look): they go on to the parent.
//
// The mark starts, when the view holds none, at the list's chosen card (its origin) or else at
// the first card in view, so that Tab into a scrolled list marks a card the rider can see; a
// first key press in a view without a mark only places it there. Tab scrolls the marked card
// into view; a mouse press moves the mark to the pressed card (the list's own press handler
// sets it). While the view has the focus, the marked card is ringed in the accent colour.

#include <QListView>

namespace ombrivo {

class CardListView : public QListView {
    Q_OBJECT

  public:
    // A view whose cards have corners of `corner_radius` px.
    explicit CardListView(qreal corner_radius, QWidget* parent = nullptr);

    // The row of the marked card, or -1.
    int mark() const;
    // Marks the card of `row` (-1: none), without scrolling and without calling mark_moved.
    void set_mark(int row);
    // Where the card of `row` is painted, in the viewport's coordinates (empty when none).
    QRect card_rect(int row) const;

  protected:
    // The mark was moved to `row` by a key, and its card scrolled into view.
    virtual void mark_moved(int row) = 0;
    // Enter or Space was pressed on the marked card of `row`.
    virtual void mark_activated(int row) = 0;
    // The row a mark starts from when the view holds none (-1: the first card in view).
    virtual int mark_origin() const { return -1; }
    // The card painted inside the rectangle of a row, which also holds the gap under it.
    virtual QRect card_in_row(const QRect& row_rect) const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The mark, placed at its origin first when the view holds none (-1 for an empty list).
    int placed_mark();
    void move_mark(int row);

    qreal corner_radius_;
};

}  // namespace ombrivo
