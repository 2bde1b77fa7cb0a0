/*
 * Measures and paints one card of a list: a bold title above one or more detail lines on a rounded
 * background. height() and paint() use the same margins, gap and shared font metrics, so a change
 * to the vertical layout must be made in both.
 */
#include "ui/start/archive_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <utility>

#include "ui/common/appearance.h"

namespace ombrivo {
namespace {

constexpr int SIDE_MARGIN = 12;  // px
constexpr int END_MARGIN = 8;    // px above and below
constexpr int LINE_GAP = 3;      // px between the title and the details
constexpr int TITLE_SIZE = 13;   // px
constexpr int DETAIL_SIZE = 11;  // px

// The two fonts and their metrics, made once: every card of every list uses the same.
struct CardFonts {
    // Members are initialised in the order declared, so the fonts must stay above the metrics
    // built from them.
    QFont title = pixel_font(TITLE_SIZE, FontStyle::bold);
    QFont detail = pixel_font(DETAIL_SIZE);
    QFontMetrics title_metrics{title};
    QFontMetrics detail_metrics{detail};
};

const CardFonts& fonts() {
    // Built on the first call and not at program start, because QFont needs the application object
    // to exist.
    static const CardFonts the;
    return the;
}

}  // namespace

// The count reads the member, as the parameter has been moved from, so details_ must be declared
// before detail_lines_. "a\nb" gives 2 and an empty text 1, the same number of pieces as split()
// yields in paint().
ArchiveCard::ArchiveCard(QString title, QString details)
    : title_(std::move(title)),
      details_(std::move(details)),
      detail_lines_(static_cast<int>(details_.count(QLatin1Char('\n'))) + 1) {}

QString ArchiveCard::accessible_text() const {
    return title_ + QLatin1Char('\n') + details_;
}

int ArchiveCard::height() const {
    const CardFonts& f = fonts();
    return 2 * END_MARGIN + f.title_metrics.height() + LINE_GAP +
           detail_lines_ * f.detail_metrics.lineSpacing();
}

void ArchiveCard::paint(QPainter& painter, const QRect& rect) const {
    const Appearance& look = Appearance::instance();
    const CardFonts& f = fonts();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect), CORNER_RADIUS, CORNER_RADIUS);
    painter.fillPath(shape, look.colour(active_ ? Colour::card_active : Colour::card));
    painter.setRenderHint(QPainter::Antialiasing, false);

    const int left = rect.left() + SIDE_MARGIN;
    // A card 300 px wide leaves 276 px for text; longer lines end in an ellipsis.
    const int width = rect.width() - 2 * SIDE_MARGIN;
    painter.setFont(f.title);
    painter.setPen(look.colour(Colour::text));
    int top = rect.top() + END_MARGIN;
    painter.drawText(QRect(left, top, width, f.title_metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     f.title_metrics.elidedText(title_, Qt::ElideRight, width));

    painter.setFont(f.detail);
    painter.setPen(look.colour(Colour::detail_text));
    top += f.title_metrics.height() + LINE_GAP;
    const int line_height = f.detail_metrics.lineSpacing();
    for (const QString& line : details_.split(QLatin1Char('\n'))) {
        painter.drawText(QRect(left, top, width, line_height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         f.detail_metrics.elidedText(line, Qt::ElideRight, width));
        top += line_height;
    }
    painter.restore();
}

}  // namespace ombrivo
