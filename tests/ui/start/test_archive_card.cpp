/*
 * Checks the size and look of a single archive card without a window. The cards are built directly
 * from a title and detail text, then either measured or painted onto an image from which one pixel
 * is read. The paint tests change the process-wide look between reads, so the expected colour is
 * asked for after each change.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/common/appearance.h"
#include "ui/start/archive_card.h"

namespace ombrivo {
namespace {

TEST(ArchiveCard, GrowsWithItsDetailLinesAndNotWithItsTitle) {
    const ArchiveCard two("Mugello - R6", "Pilota: Mario\nData: 2024-05-12 | Sessioni: 3");
    const ArchiveCard three("Mugello - R6",
                            "Pilota: Mario\nOrganizzatore: Club\nData: 2024-05-12 | Sessioni: 3");
    // 300 wide letters would need several lines if titles wrapped; equal height with title "x"
    // shows they add none.
    const ArchiveCard long_title(QString(300, QLatin1Char('M')), "Pilota: Mario");
    EXPECT_GT(three.height(), two.height());
    EXPECT_EQ(long_title.height(), ArchiveCard("x", "Pilota: Mario").height());
    EXPECT_EQ(three.details().count('\n'), 2);
}

// Paints the card on a transparent image of its size and gives the colour at a point.
QColor painted_at(const ArchiveCard& card, QPoint pos) {
    QImage image(300, card.height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    card.paint(painter, image.rect());
    painter.end();
    return image.pixelColor(pos);
}

TEST(ArchiveCard, PaintsOnTheCardColourAndTheActiveOneOfTheCurrentLook) {
    ArchiveCard card("<b>Mugello</b> - R6", "Pilota: <i>Mario</i>");
    // Four pixels in from the right at mid height, so clear of the rounded corners.
    const QPoint edge(300 - 4, card.height() / 2);
    for (const char* mode : {"light", "dark"}) {
        Appearance::instance().set_mode(mode);
        card.set_active(false);
        // The same card object is reused, so colours must be looked up at each paint.
        EXPECT_EQ(painted_at(card, edge), Appearance::instance().colour(Colour::card)) << mode;
        card.set_active(true);
        EXPECT_EQ(painted_at(card, edge), Appearance::instance().colour(Colour::card_active))
            << mode;
    }
    EXPECT_EQ(painted_at(card, QPoint(0, 0)).alpha(), 0);  // the rounded corner is left out
    EXPECT_EQ(card.title(), "<b>Mugello</b> - R6");
    EXPECT_EQ(card.accessible_text(), "<b>Mugello</b> - R6\nPilota: <i>Mario</i>");
}

}  // namespace
}  // namespace ombrivo
