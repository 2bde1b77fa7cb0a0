/*
 * Shows one line of plain text cut to the label's width, with the whole text in the tooltip. The
 * label holds the full text and shortens it afresh at each paint, so a resize needs no extra step.
 */
#include "ui/common/elided_label.h"

#include <QPainter>
#include <QStyle>

#include "ui/common/widget_text.h"

namespace ombrivo {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    set_full_text(text);
}

void ElidedLabel::set_full_text(const QString& text) {
    setText(text);
    set_plain_tooltip(this, text);
}

QString ElidedLabel::shown_text() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// QLabel alone would ask for the width of the whole unwrapped text, and a layout could not make
// the label narrow enough to shorten it.
QSize ElidedLabel::minimumSizeHint() const {
    // As narrow as an ellipsis; the height of one line.
    const QSize full = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + margins.left() +
                margins.right(),
            full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown_text(), foregroundRole());
}

}  // namespace ombrivo
