/*
 * Wraps and paints plain text with QTextLayout objects of its own. lay_out is the shared core:
 * heightForWidth uses the height it returns and paintEvent draws the layouts it fills, so measured
 * and painted line breaks agree at the same width. text_margins supplies the space around the text
 * to both and to the size hints. The layouts are built anew on each call.
 */
#include "ui/common/wrapped_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ombrivo {

namespace {

// The widest hint, in average characters: the label asks for no more room than a line of running
// text, whatever its longest line.
constexpr int HINT_CHARS = 40;

}  // namespace

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

bool WrappedLabel::hasHeightForWidth() const {
    return true;
}

QMargins WrappedLabel::text_margins() const {
    const QRect inner = contentsRect();
    // right() and bottom() of a QRect name the last pixel inside, hence the 1 taken off: with a
    // width of 100 and contents from 2 to 97, both sides give 2.
    const QMargins frame(inner.left(), inner.top(), width() - inner.right() - 1,
                         height() - inner.bottom() - 1);
    return frame + QMargins(margin(), margin(), margin(), margin());
}

int WrappedLabel::lay_out(std::vector<std::unique_ptr<QTextLayout>>& layouts,
                          int text_width) const {
    // Only the horizontal alignment is used, mirrored for right-to-left layouts; the lines start
    // at the top whatever the vertical alignment.
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) &
                       Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Runs on across the paragraphs, so each line's position is already its offset in the whole
    // text and paintEvent can draw all layouts at one origin.
    qreal y = 0;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font());
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            // Margins wider than the label would give a zero or negative width, so at least 1 is
            // used.
            line.setLineWidth(std::max(1, text_width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }
    // Rounded up so that the last line is not cut: 30.2 gives 31.
    return static_cast<int>(std::ceil(y));
}

int WrappedLabel::heightForWidth(int width) const {
    const QMargins margins = text_margins();
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    return lay_out(layouts, width - margins.left() - margins.right()) + margins.top() +
           margins.bottom();
}

QSize WrappedLabel::sizeHint() const {
    const QMargins margins = text_margins();
    int widest = 0;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(paragraph));
    }
    // With an average character of 7 px the text part stops at 280 px; the height is then worked
    // out for the capped width, where longer paragraphs wrap.
    const int width = std::min(widest, HINT_CHARS * fontMetrics().averageCharWidth()) +
                      margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize WrappedLabel::minimumSizeHint() const {
    const QMargins margins = text_margins();
    return {fontMetrics().maxWidth() + margins.left() + margins.right(),
            fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

void WrappedLabel::paintEvent(QPaintEvent*) {
    // QLabel's own painting is not called, so the frame has to be drawn here too.
    QPainter painter(this);
    drawFrame(&painter);
    const QMargins margins = text_margins();
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    lay_out(layouts, width() - margins.left() - margins.right());
    painter.setPen(palette().color(foregroundRole()));
    const QPointF origin(margins.left(), margins.top());
    for (const auto& layout : layouts) {
        layout->draw(&painter, origin);
    }
}

}  // namespace ombrivo
