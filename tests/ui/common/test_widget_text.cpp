/*
 * Checks that stored text reaches labels, tooltips and window titles literally, even where Qt
 * would read it as markup or as a marker.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QWindow>

#include "support/qt/widget_helpers.h"
#include "ui/common/widget_text.h"

namespace ombrivo {
namespace {

TEST(WidgetText, LabelsShowStoredTextLiterally) {
    const QString stored = "<img src=x><b>Mugello</b>";
    QLabel* label = plain_label(stored);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), stored);
    // A label guesses its text format by default and would render this markup, so the helper has
    // to set the format too.
    QLabel rich;
    set_plain_text(&rich, "<i>x</i>");
    EXPECT_EQ(rich.textFormat(), Qt::PlainText);
    delete label;
}

TEST(WidgetText, TooltipsReadAsTheStoredTextWhateverItHolds) {
    const QString stored[] = {
        "<s>S</s>",
        "<img src=\"logo.png\">",
        "&lt;b&gt; &amp; &nbsp;",
        "  two  blanks  ",
        "Pilota: <u>Mario</u>\nOrganizzatore: <i>MC</i>",
        "a\n\nb",
        "plain",
    };
    for (const QString& text : stored) {
        // The tooltip string itself may differ from the text; what counts is that it reads the
        // same once shown, blanks and line breaks included.
        EXPECT_EQ(test::shown_text(literal_tooltip(text)), text) << text.toStdString();
    }
    EXPECT_TRUE(literal_tooltip({}).isEmpty()) << "no tooltip for no text";
    QWidget widget;
    set_plain_tooltip(&widget, "<b>x</b>");
    EXPECT_EQ(test::shown_text(widget.toolTip()), "<b>x</b>");
    set_plain_tooltip(&widget, {});
    EXPECT_TRUE(widget.toolTip().isEmpty());
}

TEST(WidgetText, WindowTitleKeepsALiteralMarker) {
    // Qt takes [*] in a title as the place for the modified mark and shows a doubled one as a
    // literal [*].
    EXPECT_EQ(literal_window_title("OMBRIVO - [*] - R6"), "OMBRIVO - [*][*] - R6");
    EXPECT_EQ(literal_window_title("no marker"), "no marker");
    QWidget window;
    set_window_title(&window, "OMBRIVO - [*] - R6 - Mario");
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    // The native window holds the title after Qt has processed the marker, and it exists only once
    // the widget is shown.
    EXPECT_EQ(window.windowHandle()->title(), "OMBRIVO - [*] - R6 - Mario");
}

}  // namespace
}  // namespace ombrivo
