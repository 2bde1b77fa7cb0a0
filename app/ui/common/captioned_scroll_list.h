#pragma once

// A captioned scroll list: a caption strip over a scroll area whose column of rows ends in a
// stretch, so a few rows sit at the top instead of spreading over the height. The area resizes
// its content to its width, so rows are as wide as the list.
//
// clear_rows hides the rows at once and deletes them once control is back in the event loop, so
// a row's own handler may clear the list that holds it.

#include <QFrame>

#include "ui/common/appearance.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ombrivo {

class CaptionedScrollList : public QFrame {
    Q_OBJECT

  public:
    // A list with a caption ("" hides the caption strip) on the given surface.
    explicit CaptionedScrollList(const QString& caption = {}, QWidget* parent = nullptr,
                                 Colour surface = Colour::frame);

    // Sets the caption text (plain text); "" hides the caption strip.
    void set_caption(const QString& caption);
    QLabel* caption_label() const { return caption_; }
    // Changes the list's background role.
    void set_surface(Colour surface);

    // Appends a row below the others; the list takes ownership.
    void add_row(QWidget* row);
    // Removes every row (deleted later, see above).
    void clear_rows();
    // The rows, top to bottom.
    QList<QWidget*> rows() const;
    int row_count() const;

    QScrollArea* scroll_area() const { return scroll_; }
    // The widget that holds the rows.
    QWidget* content() const { return content_; }

  private:
    QLabel* caption_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* column_;
};

}  // namespace ombrivo
