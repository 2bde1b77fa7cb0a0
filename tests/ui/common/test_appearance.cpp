/*
 * Checks how colour names are read, how the light and dark modes switch, and how shown widgets are
 * styled from them. The plain tests compare values; the ThemeSwitch tests build a small window,
 * change the mode and compare sampled pixels with the colours that Appearance reports for it. The
 * mode lives in one Appearance instance shared by the whole process, so the fixtures set it to
 * dark both before and after each of their tests. A test that changes the mode without such a
 * fixture would pass its choice on to the next one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>

#include "support/case_label.h"
#include "support/qt/widget_helpers.h"
#include "ui/common/appearance.h"
#include "ui/common/card.h"
#include "ui/common/choice_box.h"

namespace ombrivo {
namespace {

struct NamedColourCase {
    // Ends the generated test name, where GoogleTest accepts only letters, digits and underscores,
    // so a value such as #E87722 needs a separate label like hex6. Labels must also differ from
    // one another.
    std::string label;
    std::string name;
    // Written in lower case with six digits, because QColor::name() gives #rrggbb in that form and
    // the test compares plain strings.
    std::string hex;
};

class NamedColour : public ::testing::TestWithParam<NamedColourCase> {};

TEST_P(NamedColour, ReadsTheToolkitNames) {
    EXPECT_EQ(named_colour(GetParam().name).name().toStdString(), GetParam().hex);
}

// A gray level is a percentage of 255: gray18 is 45.9, giving 46 or 2e. Halves do not all go the
// same way: gray10 is 25.5 and expects 26 (1a), while gray50 is 127.5 and expects 127 (7f). A
// change to the rounding must keep both. Plain gray is 128 (80), one step above gray50.
INSTANTIATE_TEST_SUITE_P(Names, NamedColour,
                         ::testing::Values(NamedColourCase{"gray10", "gray10", "#1a1a1a"},
                                           NamedColourCase{"gray15", "gray15", "#262626"},
                                           NamedColourCase{"gray18", "gray18", "#2e2e2e"},
                                           NamedColourCase{"gray30", "gray30", "#4d4d4d"},
                                           NamedColourCase{"gray50", "gray50", "#7f7f7f"},
                                           NamedColourCase{"gray70", "gray70", "#b3b3b3"},
                                           NamedColourCase{"gray92", "gray92", "#ebebeb"},
                                           NamedColourCase{"grey75", "grey75", "#bfbfbf"},
                                           NamedColourCase{"gray0", "gray0", "#000000"},
                                           NamedColourCase{"gray100", "gray100", "#ffffff"},
                                           NamedColourCase{"plain_gray", "gray", "#808080"},
                                           NamedColourCase{"white", "white", "#ffffff"},
                                           NamedColourCase{"red", "red", "#ff0000"},
                                           NamedColourCase{"hex6", "#E87722", "#e87722"},
                                           NamedColourCase{"hex3", "#abc", "#aabbcc"}),
                         [](const auto& info) { return info.param.label; });

TEST(NamedColourErrors, RefusesNamesQtWouldDrawBlack) {
    // Levels stop at 100, and the sign and the space matter because a number parser like std::stoi
    // would accept both "-1" and " 5". Qt knows "blue" itself, so handing unknown names on to
    // QColor would not pass this test.
    for (const char* bad : {"gray101", "gray-1", "grayx", "gray 5", "blue", "", "#12345", "#ggg"}) {
        EXPECT_THROW(named_colour(bad), std::invalid_argument) << bad;
    }
}

// Leaves the program's start-up mode in place for the next test.
class AppearanceTest : public ::testing::Test {
  protected:
    // Runs before a derived fixture builds its widgets, so they start out dark; the destructor
    // runs after those widgets are gone, so the reset does not restyle them.
    AppearanceTest() { Appearance::instance().set_mode("dark"); }
    ~AppearanceTest() override { Appearance::instance().set_mode("dark"); }
};

TEST_F(AppearanceTest, ModeReadsBackCapitalised) {
    Appearance& look = Appearance::instance();
    // Attached after the fixture has chosen dark, so that first call is not counted.
    QSignalSpy changes(&look, &Appearance::mode_changed);
    EXPECT_EQ(look.mode(), "Dark");
    EXPECT_TRUE(look.set_mode("light"));
    EXPECT_EQ(look.mode(), "Light");
    EXPECT_FALSE(look.is_dark());
    EXPECT_TRUE(look.set_mode("light"));  // unchanged: no signal
    // The result tells whether the name was accepted, not whether anything changed: repeating
    // "light" gives true, an unknown mode gives false and leaves Light in force.
    EXPECT_FALSE(look.set_mode("system"));
    EXPECT_EQ(look.mode(), "Light");
    EXPECT_TRUE(look.set_mode("DARK"));
    // Four calls make two real changes, to Light and then to Dark. The assertion ends the test
    // here on a wrong count, before the indexing below could run past the list.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toString(), "Light");
    EXPECT_EQ(changes[1][0].toString(), "Dark");
}

TEST_F(AppearanceTest, BlueIsTheOnlyColourTheme) {
    Appearance& look = Appearance::instance();
    EXPECT_TRUE(look.set_colour_theme("blue"));
    EXPECT_FALSE(look.set_colour_theme("green"));
    // The refused name must not displace the theme set just before it.
    EXPECT_EQ(look.colour_theme(), "blue");
}

TEST_F(AppearanceTest, EveryRoleHasItsPair) {
    // Walks the roles by number, which relies on them running from 0 without gaps up to
    // chart_error. A role added after chart_error is not covered until this bound moves; the
    // button styles below depend on chart in the same way.
    for (int r = 0; r <= static_cast<int>(Colour::chart_error); ++r) {
        const ColourPair pair = Appearance::pair(static_cast<Colour>(r));
        EXPECT_TRUE(pair.light.isValid() && pair.dark.isValid()) << r;
    }
    for (int s = 0; s <= static_cast<int>(ButtonStyle::chart); ++s) {
        EXPECT_NO_THROW(Appearance::button_colours(static_cast<ButtonStyle>(s))) << s;
    }
    // The first member of a pair is the light colour and the second the dark one; swapping them
    // would still pass the loop above, so some exact values are pinned here.
    EXPECT_EQ(Appearance::pair(Colour::panel),
              (ColourPair{QColor("#f5f5f5"), named_colour("gray18")}));
    const ButtonColours accent = Appearance::button_colours(ButtonStyle::accent);
    EXPECT_EQ(accent.face, (ColourPair{QColor("#e87722"), QColor("#f68d2c")}));
    EXPECT_EQ(accent.hover, (ColourPair{QColor("#d46a1e"), QColor("#e87722")}));
    EXPECT_EQ(accent.text.light, QColor(Qt::white));
}

// A small view: a typed entry and choice box, a card, a surface, a tinted label, a button.
class ThemeSwitch : public AppearanceTest {
  protected:
    ThemeSwitch() {
        auto* layout = new QVBoxLayout(&view);
        entry = new QLineEdit(&view);
        box = new ChoiceBox({"Soleggiato", "Pioggia"}, &view);
        card = new Card(&view);
        card->setFixedSize(120, 40);
        band = new QWidget(&view);
        band->setFixedSize(120, 30);
        set_surface(band, Colour::band);
        panel = new QWidget(&view);
        panel->setFixedSize(120, 30);
        set_surface(panel, Colour::panel, 12);
        // Solid block characters at 30 pixels fill the label with ink, so a sampled pixel shows
        // the text colour instead of the background between letters.
        note = new QLabel("\u2588\u2588\u2588\u2588", &view);
        set_pixel_font(note, 30);
        set_text_colour(note, Colour::accent_text);
        button = new QPushButton("Open", &view);
        button->setFixedSize(120, 32);
        set_button_style(button, ButtonStyle::accent);
        for (QWidget* w :
             {static_cast<QWidget*>(entry), static_cast<QWidget*>(box), static_cast<QWidget*>(card),
              band, panel, static_cast<QWidget*>(note), static_cast<QWidget*>(button)}) {
            layout->addWidget(w);
        }
        view.show();
        test::type_text(entry, "Mario");
        // Not one of the offered items, so it survives a restyle only if the box keeps what was
        // typed.
        test::type_text(box->line_edit(), "Nebbia");
    }

    // Owns the widgets below as their Qt parent and deletes them with itself, so the tests must
    // not delete them.
    QWidget view;
    QLineEdit* entry;
    ChoiceBox* box;
    Card* card;
    QWidget* band;
    QWidget* panel;
    QLabel* note;
    QPushButton* button;
};

TEST_F(ThemeSwitch, RestylesEveryWidgetAndRebuildsNothing) {
    // Holds pointers to the children at every depth. An equal list after the switch shows that the
    // same objects were restyled, inner parts of the choice box included.
    const QList<QWidget*> before = view.findChildren<QWidget*>();
    EXPECT_EQ(test::colour_at(card), Appearance::pair(Colour::card).dark);
    EXPECT_EQ(test::colour_at(panel), Appearance::pair(Colour::panel).dark);
    // Samples near the left edge at half the 32 pixel height, clear of the centred caption, so the
    // pixel belongs to the button's face.
    EXPECT_EQ(test::colour_at(button, QPoint(6, 16)),
              Appearance::button_colours(ButtonStyle::accent).face.dark);

    Appearance::instance().set_mode("light");

    EXPECT_EQ(view.findChildren<QWidget*>(), before);
    EXPECT_EQ(entry->text(), "Mario");
    EXPECT_EQ(box->text(), "Nebbia");
    EXPECT_EQ(test::colour_at(card), Appearance::pair(Colour::card).light);
    EXPECT_EQ(test::colour_at(panel), Appearance::pair(Colour::panel).light);
    EXPECT_EQ(test::colour_at(band), named_colour("gray15"));  // one colour in both
    EXPECT_EQ(test::colour_at(note), Appearance::pair(Colour::accent_text).light);
    EXPECT_EQ(test::colour_at(button, QPoint(6, 16)),
              Appearance::button_colours(ButtonStyle::accent).face.light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              Appearance::pair(Colour::window).light);

    // Going back to dark catches a style that is applied once and then sticks.
    Appearance::instance().set_mode("dark");
    EXPECT_EQ(test::colour_at(note), Appearance::pair(Colour::accent_text).dark);
    EXPECT_EQ(test::colour_at(card), Appearance::pair(Colour::card).dark);
}

TEST_F(ThemeSwitch, ActiveCardFollowsTheModeToo) {
    // Two states combine here: the active flag picks the role and the mode picks the light or dark
    // half. Changing one must leave the other alone.
    card->set_active(true);
    EXPECT_EQ(test::colour_at(card), Appearance::pair(Colour::card_active).dark);
    Appearance::instance().set_mode("light");
    EXPECT_EQ(test::colour_at(card), Appearance::pair(Colour::card_active).light);
    card->set_active(false);
    EXPECT_EQ(test::colour_at(card), Appearance::pair(Colour::card).light);
}

TEST_F(ThemeSwitch, DisabledButtonIsFadedInBothModes) {
    const QColor enabled_face = test::colour_at(button, QPoint(6, 16));
    button->setEnabled(false);
    for (const char* mode : {"dark", "light"}) {
        Appearance::instance().set_mode(mode);
        const QColor face = test::colour_at(button, QPoint(6, 16));
        const QColor window = Appearance::instance().colour(Colour::window);
        const QColor accent = Appearance::instance().colour(Colour::accent);
        // A faded face must differ from the full accent, or it looks enabled, and from the window
        // colour, or the button vanishes.
        EXPECT_NE(face, accent) << mode;
        EXPECT_NE(face, window) << mode;
    }
    EXPECT_NE(enabled_face, Appearance::instance().colour(Colour::window));
}

TEST_F(ThemeSwitch, RolesAndRadiiOutsideTheUsualSetsStillColour) {
    // The stylesheet starts with the surfaces, text colours and corners the views use; any
    // other one is added when first asked for, and the widgets already shown keep their look.
    auto* odd = new QWidget(&view);
    odd->setFixedSize(120, 30);
    set_surface(odd, Colour::menu_hover, 5);
    auto* odd_note = new QLabel("\u2588\u2588\u2588\u2588", &view);
    set_pixel_font(odd_note, 30);
    set_text_colour(odd_note, Colour::accent_hover);
    view.layout()->addWidget(odd);
    view.layout()->addWidget(odd_note);
    // Light comes first because the fixture starts in dark, so both passes really change the mode.
    for (const char* mode : {"light", "dark"}) {
        Appearance::instance().set_mode(mode);
        const bool dark = Appearance::instance().is_dark();
        EXPECT_EQ(test::colour_at(odd), Appearance::pair(Colour::menu_hover).pick(dark)) << mode;
        EXPECT_EQ(test::colour_at(odd_note), Appearance::pair(Colour::accent_hover).pick(dark))
            << mode;
        // These two were styled before the extra rules were added, so they show that adding a rule
        // keeps the earlier ones.
        EXPECT_EQ(test::colour_at(panel), Appearance::pair(Colour::panel).pick(dark)) << mode;
        EXPECT_EQ(test::colour_at(note), Appearance::pair(Colour::accent_text).pick(dark)) << mode;
    }
    EXPECT_EQ(entry->text(), "Mario");
    EXPECT_EQ(note->font().pixelSize(), 30);
}

TEST_F(ThemeSwitch, PixelFontsSurviveRestyling) {
    // Fonts set while the view is shown, before and after a style of their own.
    set_pixel_font(button, 20, FontStyle::bold);
    set_pixel_font(note, 18, FontStyle::italic);
    set_text_colour(note, Colour::muted_text);
    auto* late = new QPushButton("late", &view);
    late->show();
    // This button gets its style first, then its font, then another style between two mode
    // changes, while the label above got its font before its new colour. Neither order may lose
    // the font.
    set_button_style(late, ButtonStyle::danger);
    set_pixel_font(late, 14, FontStyle::bold);
    Appearance::instance().set_mode("light");
    set_button_style(late, ButtonStyle::info);
    Appearance::instance().set_mode("dark");
    EXPECT_EQ(button->font().pixelSize(), 20);
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(note->font().pixelSize(), 18);
    EXPECT_TRUE(note->font().italic());
    EXPECT_EQ(late->font().pixelSize(), 14);
    EXPECT_TRUE(late->font().bold());
}

TEST(PixelFont, SizesArePixels) {
    QLabel label("x");
    set_pixel_font(&label, 28, FontStyle::bold);
    // QFont::pixelSize() gives -1 for a font sized in points, so this also proves which unit was
    // set.
    EXPECT_EQ(label.font().pixelSize(), 28);
    EXPECT_TRUE(label.font().bold());
    EXPECT_FALSE(label.font().italic());
    EXPECT_TRUE(pixel_font(12, FontStyle::italic).italic());
}

}  // namespace
}  // namespace ombrivo
