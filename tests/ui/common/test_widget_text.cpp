/*
 * Checks that stored text reaches labels and window titles exactly as written, with markup left
 * unread.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QWindow>

#include "ui/common/widget_text.h"

namespace ombrivo {
namespace {

TEST(WidgetText, LabelsShowStoredTextLiterally) {
    const QString stored = "<img src=x><b>Mugello</b>";
    QLabel* label = plain_label(stored);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), stored);
    QLabel rich;
    set_plain_text(&rich, "<i>x</i>");
    EXPECT_EQ(rich.textFormat(), Qt::PlainText);
    delete label;
}

TEST(WidgetText, WindowTitleKeepsALiteralMarker) {
    // Qt replaces a single [*] in a title with its modified mark; doubled, it stands for a literal
    // [*].
    EXPECT_EQ(literal_window_title("OMBRIVO - [*] - R6"), "OMBRIVO - [*][*] - R6");
    EXPECT_EQ(literal_window_title("no marker"), "no marker");
    QWidget window;
    set_window_title(&window, "OMBRIVO - [*] - R6 - Mario");
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    // The native window's title is checked because it is what Qt makes of the doubled marker.
    EXPECT_EQ(window.windowHandle()->title(), "OMBRIVO - [*] - R6 - Mario");
}

}  // namespace
}  // namespace ombrivo
