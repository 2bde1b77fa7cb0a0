#pragma once

// A push button whose text always shows whole, for rows of equal buttons whose widths the layout
// fixes (the start screen's five list buttons): a text too wide for one line breaks at the blank
// nearest its middle, and when two lines do not fit either the font shrinks a pixel at a time,
// down to a floor. The fitting runs whenever the button is resized, so a language switch or a
// narrower window never clips a label. The text shown may therefore hold a line break; full_text
// gives the label as it was set.

#include <QPushButton>

#include "ui/common/appearance.h"

namespace ombrivo {

class FittedButton : public QPushButton {
    Q_OBJECT

  public:
    // A button labelled `text` (shown literally), at most pixel_size pixels high, in style.
    FittedButton(const QString& text, int pixel_size, FontStyle style, QWidget* parent = nullptr);

    // The label as set, on one line.
    const QString& full_text() const { return full_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();

    QString full_;
    int pixel_size_;
    FontStyle style_;
};

}  // namespace ombrivo
