/*
 * Checks an archive card's size hints without showing it, then samples a shown card's background
 * before and after it becomes active. The second test leaves the shared Appearance in dark mode.
 */
#include <gtest/gtest.h>

#include "support/qt/widget_helpers.h"
#include "ui/archive_card.h"
#include "ui/common/appearance.h"

namespace ombrivo {
namespace {

TEST(ArchiveCard, GrowsWithItsDetailLinesAndNotWithItsTitle) {
    const ArchiveCard two("Mugello - R6", "Pilota: Mario\nData: 2024-05-12 | Sessioni: 3");
    const ArchiveCard three("Mugello - R6",
                            "Pilota: Mario\nOrganizzatore: Club\nData: 2024-05-12 | Sessioni: 3");
    // Three hundred wide letters need far more than 100 pixels, so the bound below fails if the
    // title sets the card's minimum width.
    const ArchiveCard long_title(QString(300, QLatin1Char('M')), "Pilota: Mario");
    EXPECT_GT(three.sizeHint().height(), two.sizeHint().height());
    EXPECT_LT(long_title.minimumSizeHint().width(), 100);
    EXPECT_EQ(three.details().count('\n'), 2);
}

TEST(ArchiveCard, PaintsOnTheCardColourAndTheActiveOne) {
    Appearance::instance().set_mode("dark");
    ArchiveCard card("<b>Mugello</b> - R6", "Pilota: <i>Mario</i>");
    card.resize(300, card.sizeHint().height());
    card.show();
    // At width 300 this is x = 296, beside the short texts.
    const QPoint corner(card.width() - 4, card.height() / 2);
    EXPECT_EQ(test::colour_at(&card, corner), Appearance::instance().colour(Colour::card));
    card.set_active(true);
    EXPECT_EQ(test::colour_at(&card, corner), Appearance::instance().colour(Colour::card_active));
    EXPECT_EQ(card.title(), "<b>Mugello</b> - R6");
    EXPECT_EQ(card.accessibleName(), "<b>Mugello</b> - R6\nPilota: <i>Mario</i>");
}

}  // namespace
}  // namespace ombrivo
