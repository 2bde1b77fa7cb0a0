#pragma once

// A clickable card: a rounded frame that a left-button press selects.
//
// Its look (the card colour, the active colour, the corner) comes from the stylesheet through
// the card's active and compact properties, so a theme switch recolours it in place. Child
// widgets added to the card let mouse presses through to it, so a press on a line of the card
// selects the card; a double click arrives as a second press and only selects again.

#include <QFrame>

class QLabel;

namespace ombrivo {

class Card : public QFrame {
    Q_OBJECT

  public:
    explicit Card(QWidget* parent = nullptr);

    // Shows the card as the selected one, or as a plain one.
    void set_active(bool active);
    bool is_active() const { return active_; }
    // Compact cards (the session list) have smaller corners.
    void set_compact(bool compact);

  signals:
    // The left mouse button was pressed on the card or on one of its lines.
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void childEvent(QChildEvent* event) override;

  private:
    bool active_ = false;
};

}  // namespace ombrivo
