#pragma once

// A card of the start screen's archive list: a bold title line over the detail lines, on the
// card colour, or on the selected card colour while it is the selected one.
//
// A card is not a widget: the archive list paints its cards for the rows in view only, so a
// workspace of a thousand archives costs a thousand small records rather than a thousand
// widgets to build, style and lay out. Painting also shows the stored texts literally, and a
// title too long for the card ends in an ellipsis. Colours are taken from the appearance at
// paint time, so a theme switch repaints the cards in the new look.

#include <QString>
#include <QtGlobal>

class QPainter;
class QRect;

namespace ombrivo {

class ArchiveCard {
  public:
    static constexpr qreal CORNER_RADIUS = 8;  // px

    // A card showing `title` and the lines of `details` ("\n" between lines).
    ArchiveCard(QString title, QString details);

    const QString& title() const { return title_; }
    const QString& details() const { return details_; }
    // The title and the details as one text, for assistive tools.
    QString accessible_text() const;

    bool is_active() const { return active_; }
    // Marks the card as the selected one or a plain one; its list repaints it.
    void set_active(bool active) { active_ = active; }

    // The height that holds the title and every detail line; a card is as wide as its list,
    // and a title longer than that ends in an ellipsis.
    int height() const;
    // Paints the card into `rect` of the painter's device.
    void paint(QPainter& painter, const QRect& rect) const;

  private:
    QString title_;
    QString details_;
    int detail_lines_;
    bool active_ = false;
};

}  // namespace ombrivo
