#pragma once

// The workspace's session list: a caption strip over a scrolling column of session cards.
//
// An archive may hold hundreds of sessions, and the list is rebuilt at every save and language
// switch, so the cards are not widgets: a list model holds each card's id and two lines, and a
// delegate paints the cards that are in view. A card is 45 px high, with rounded corners, its
// name in bold over its best lap, each cut with an ellipsis where the card is narrower (the name
// is the card's tooltip); the selected card has the active colour. A left-button press on a card
// picks it. The keys move a mark over the cards and Enter or Space picks the marked one, as a
// press does; the mark alone picks nothing, so no key replaces the sheet by surprise.
//
// The list keeps the selected card in view: when it is selected, when the rows are replaced and
// when the list changes size (the window shown for the first time, resized), until the user
// scrolls the list away from it.

#include <QFrame>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QListView;

namespace ombrivo {

class SessionListModel;
class SessionListView;

class SessionList : public QFrame {
    Q_OBJECT

  public:
    struct Row {
        std::int64_t id = 0;
        QString name;  // first line
        QString lap;   // second line
    };

    // A list captioned with caption that shows empty_text (italic) while it holds no card.
    SessionList(const QString& caption, const QString& empty_text, QWidget* parent = nullptr);
    ~SessionList() override;

    // Shows these cards, top to bottom; the scroll position stays when the ids are the same.
    void set_rows(std::vector<Row> rows);
    // Shows the card with this id as the selected one (none: no card), and keeps it in view.
    void set_active(std::optional<std::int64_t> id);
    // Scrolls the selected card into view, and keeps it there while the list changes size.
    void scroll_to_active();

    int row_count() const;
    const Row& row(int index) const;
    bool is_active(int index) const;
    // Where a card is painted, in the coordinates of view()->viewport().
    QRect card_rect(int index) const;
    // The cards wholly inside the visible part of the list.
    int fully_visible_cards() const;

    QLabel* caption_label() const { return caption_; }
    QLabel* empty_label() const { return empty_; }
    QListView* view() const;

  signals:
    // A card was pressed with the left mouse button, or Enter or Space pressed on its mark.
    void picked(std::int64_t id);

  private:
    QLabel* caption_;
    QLabel* empty_;
    SessionListModel* model_;
    SessionListView* view_;
};

}  // namespace ombrivo
