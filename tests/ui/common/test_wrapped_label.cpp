#include <gtest/gtest.h>

#include <QFontMetrics>

#include "ui/common/wrapped_label.h"

namespace ombrivo {
namespace {

TEST(WrappedLabel, ALongWordTakesMoreLinesNeverMoreWidth) {
    const QString word = "ZDM1RB8W0GB0123456789ABCDEF";
    WrappedLabel label("Telaio: " + word + "\nOrganizzatore: -");
    const QFontMetrics metrics(label.font());
    const int narrow = metrics.horizontalAdvance(word) / 3;
    EXPECT_LT(label.minimumSizeHint().width(), narrow);
    EXPECT_LE(label.sizeHint().width(), 40 * metrics.averageCharWidth());
    // "Telaio:", the word in at least three pieces, and the second line of the text.
    EXPECT_GE(label.heightForWidth(narrow), 5 * metrics.lineSpacing());
    EXPECT_EQ(label.heightForWidth(10'000), 2 * metrics.lineSpacing()) << "wide: one line each";
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace ombrivo
