#pragma once

// A one-line label that never widens its layout: it keeps its whole text (text() gives it), shows
// it cut with an ellipsis where it is narrower than the text, and shows the whole text as its
// tooltip. Its text is plain text.

#include <QLabel>

namespace ombrivo {

class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    // Sets the whole text and the tooltip.
    void set_full_text(const QString& text);
    // The text as it shows at the label's width.
    QString shown_text() const;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ombrivo
