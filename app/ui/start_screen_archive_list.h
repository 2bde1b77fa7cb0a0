#pragma once

// The start screen's archive list: a caption strip over the cards, on the list's own surface,
// or an italic note in place of the cards when there are none.
//
// The cards are rows of a list model painted by a delegate, so only the cards in view are ever
// painted and a thousand archives cost no widget each. A left-button press on a card, or a
// double click (which only selects again), reports the card's row; what selecting means is the
// start screen's business.

#include <QFrame>
#include <QListView>
#include <memory>
#include <vector>

#include "ui/archive_card.h"

class QLabel;

namespace ombrivo {

class ArchiveListModel;

// The view under the caption; its presses select cards instead of items.
class ArchiveListView : public QListView {
    Q_OBJECT

  public:
    explicit ArchiveListView(QWidget* parent = nullptr);

  signals:
    // The left mouse button was pressed on the card of `row`.
    void card_pressed(int row);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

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
    void card_pressed(int row);

  private:
    QLabel* caption_;
    QLabel* note_;
    ArchiveListView* view_;
    ArchiveListModel* model_;
};

}  // namespace ombrivo
