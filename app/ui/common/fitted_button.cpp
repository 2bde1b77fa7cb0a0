/*
 * Fits a button's label to the width it is given, by choosing a font size and, where needed, a
 * line break. Each resize runs the whole search again from the largest size, so a button that
 * grows gets its larger font and single line back.
 */
#include "ui/common/fitted_button.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "ui/common/choice_menu.h"

namespace ombrivo {
namespace {

constexpr int SMALLEST_FONT = 9;  // px

// The text broken at the blank nearest its middle; "" when it has no blank.
QString two_lines(const QString& text) {
    // "Pick a file" has 11 characters, so the middle is 5 and the blanks at 4 and 6 are equally
    // near. The strict comparison keeps the first, giving "Pick" over "a file".
    const qsizetype middle = text.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(' ') &&
            (best < 0 || std::abs(i - middle) < std::abs(best - middle))) {
            best = i;
        }
    }
    if (best < 0) {
        return {};
    }
    return text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
}

int widest_line(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

}  // namespace

FittedButton::FittedButton(const QString& text, int pixel_size, FontStyle style, QWidget* parent)
    : QPushButton(literal_button_text(text), parent),
      full_(literal_button_text(text)),
      pixel_size_(pixel_size),
      style_(style) {
    setAutoDefault(false);
    set_narrow_padding(this);
    set_pixel_font(this, pixel_size_, style_);
}

void FittedButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fit();
}

void FittedButton::fit() {
    const int room = width() - 2 * NARROW_BUTTON_PADDING - 4;
    const QString broken = two_lines(full_);
    int size = pixel_size_;
    QString shown = full_;
    // At each size one line is tried before two. With pixel_size_ 11, sizes 11 and 10 are
    // measured; if neither fits, the loop ends at 9, which is used unmeasured with the broken
    // text. A starting size of 9 or less skips the loop and shows one line.
    for (; size > SMALLEST_FONT; --size) {
        const QFontMetrics metrics(pixel_font(size, style_));
        if (metrics.horizontalAdvance(full_) <= room) {
            shown = full_;
            break;
        }
        if (!broken.isEmpty() && widest_line(metrics, broken) <= room) {
            shown = broken;
            break;
        }
        shown = broken.isEmpty() ? full_ : broken;
    }
    if (font().pixelSize() != size) {
        set_pixel_font(this, size, style_);
    }
    if (text() != shown) {
        setText(shown);
    }
}

}  // namespace ombrivo
