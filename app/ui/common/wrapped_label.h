#pragma once

// A label of plain text that wraps at word boundaries and, where one word is longer than a line,
// inside that word: a long unbroken run (a chassis number, a name without blanks) takes more
// lines, never more width. A QLabel wraps at word boundaries only, and asks its layout for the
// width of its longest word.

#include <QLabel>
#include <memory>
#include <vector>

class QTextLayout;

namespace ombrivo {

class WrappedLabel : public QLabel {
    Q_OBJECT

  public:
    // A label showing text literally.
    explicit WrappedLabel(const QString& text = {}, QWidget* parent = nullptr);

    // True: the label's height follows its width.
    bool hasHeightForWidth() const override;
    // The height the text takes at a width of the label.
    int heightForWidth(int width) const override;
    // As wide as the longest line of the text, at most a line of running text.
    QSize sizeHint() const override;
    // As narrow as the widest character; one line high.
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Lays the text out, one layout per line of the text, at a text width; gives their height.
    int lay_out(std::vector<std::unique_ptr<QTextLayout>>& layouts, int text_width) const;
    QMargins text_margins() const;
};

}  // namespace ombrivo
