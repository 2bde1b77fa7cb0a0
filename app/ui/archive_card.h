#pragma once

// A card of the start screen's archive list: a bold title line over the detail lines.
//
// The card paints its two texts itself instead of holding two labels: a workspace may hold a
// thousand archives, and every widget costs its share of each scan (building, styling under
// the application's stylesheet, laying out). Painting also shows the stored texts literally,
// and a title too long for the card ends in an ellipsis.

#include <QString>

#include "ui/common/card.h"

namespace ombrivo {

class ArchiveCard : public Card {
    Q_OBJECT

  public:
    // A card showing `title` and the lines of `details` ("\n" between lines).
    ArchiveCard(const QString& title, const QString& details, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& details() const { return details_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
    QString details_;
    int detail_lines_;
};

}  // namespace ombrivo
