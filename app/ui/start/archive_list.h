#pragma once

// The start screen's archive list: a caption strip over the cards, on the list's own surface,
// or an italic note in place of the cards when there are none.
//
// The cards are rows of a list model painted by a delegate, so only the cards in view are ever
// painted and a thousand archives cost no widget each. A left-button press on a card, a double
// click (which only selects again), and the keys that move through the list or press the marked
// card report the card's row: the selection follows the keyboard's mark, so the card a key
// brought into view is the one shown selected and the one the buttons act on. What selecting
// means is the start screen's business.

#include <QFrame>
#include <memory>
#include <vector>

#include "ui/common/card_list_view.h"
#include "ui/start/archive_card.h"

class QLabel;

namespace ombrivo {

class ArchiveListModel;

// The view under the caption; its presses and keys select cards instead of items.
class ArchiveListView : public CardListView {
    Q_OBJECT

  public:
    explicit ArchiveListView(QWidget* parent = nullptr);

  signals:
    // The card of `row` was chosen: pressed with the left mouse button, or marked by a key.
    void card_chosen(int row);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mark_moved(int row) override;
    void mark_activated(int row) override;
    QRect card_in_row(const QRect& row_rect) const override;

  private:
    bool press_card(QMouseEvent* event);
};

class ArchiveList : public QFrame {
    Q_OBJECT

  public:
    explicit ArchiveList(const QString& caption, QWidget* parent = nullptr);
    ~ArchiveList() override;

    // Shows `cards` top to bottom, from the top of the list.
    void set_cards(std::vector<std::unique_ptr<ArchiveCard>> cards);
    // Shows `note` in place of the cards, which are dropped.
    void show_note(const QString& note);
    // Repaints the cards after one changed its state.
    void repaint_cards();

    const std::vector<std::unique_ptr<ArchiveCard>>& cards() const;
    // Where the card of `row` is shown, in the viewport's coordinates (empty when none).
    QRect card_rect(int row) const;

    QLabel* caption_label() const { return caption_; }
    // The note shown in place of the cards; hidden while cards are shown.
    QLabel* note_label() const { return note_; }
    ArchiveListView* view() const { return view_; }

  signals:
    void card_chosen(int row);

  private:
    QLabel* caption_;
    QLabel* note_;
    ArchiveListView* view_;
    ArchiveListModel* model_;
};

}  // namespace ombrivo
