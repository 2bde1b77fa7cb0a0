/*
 * Sizes and paints a card that shows a bold title line above smaller detail lines. The constructor
 * counts the detail lines, sizeHint() turns the count into a height, and paintEvent() steps down
 * the card with the same fonts, margins and gap. A change to the layout therefore has to be made
 * in both sizeHint() and paintEvent().
 */
#include "ui/archive_card.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/common/appearance.h"

namespace ombrivo {
namespace {

constexpr int SIDE_MARGIN = 12;  // px
constexpr int END_MARGIN = 8;    // px above and below
constexpr int LINE_GAP = 3;      // px between the title and the details
constexpr int TITLE_SIZE = 13;   // px
constexpr int DETAIL_SIZE = 11;  // px

QFont title_font() {
    return pixel_font(TITLE_SIZE, FontStyle::bold);
}

QFont detail_font() {
    return pixel_font(DETAIL_SIZE);
}

}  // namespace

// The count is one more than the line breaks: "a\nb" gives 2. Empty details still count as one
// line, just as split() in paintEvent() yields one empty part.
ArchiveCard::ArchiveCard(const QString& title, const QString& details, QWidget* parent)
    : Card(parent),
      title_(title),
      details_(details),
      detail_lines_(static_cast<int>(details.count(QLatin1Char('\n'))) + 1) {
    setAccessibleName(title_ + QLatin1Char('\n') + details_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ArchiveCard::sizeHint() const {
    const QFontMetrics title(title_font());
    const QFontMetrics detail(detail_font());
    const int height =
        2 * END_MARGIN + title.height() + LINE_GAP + detail_lines_ * detail.lineSpacing();
    return {2 * SIDE_MARGIN + title.horizontalAdvance(title_), height};
}

QSize ArchiveCard::minimumSizeHint() const {
    // The width may shrink to the bare margins because paintEvent() elides both texts; the height
    // cannot give way.
    return {2 * SIDE_MARGIN, sizeHint().height()};
}

void ArchiveCard::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the texts lie over what it draws.
    Card::paintEvent(event);
    QPainter painter(this);
    const Appearance& look = Appearance::instance();
    const int width = this->width() - 2 * SIDE_MARGIN;

    painter.setFont(title_font());
    const QFontMetrics title(painter.font());
    painter.setPen(look.colour(Colour::text));
    painter.drawText(QRect(SIDE_MARGIN, END_MARGIN, width, title.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     title.elidedText(title_, Qt::ElideRight, width));

    painter.setFont(detail_font());
    const QFontMetrics detail(painter.font());
    painter.setPen(look.colour(Colour::detail_text));
    int top = END_MARGIN + title.height() + LINE_GAP;
    for (const QString& line : details_.split(QLatin1Char('\n'))) {
        painter.drawText(QRect(SIDE_MARGIN, top, width, detail.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         detail.elidedText(line, Qt::ElideRight, width));
        top += detail.lineSpacing();
    }
}

}  // namespace ombrivo
