/*
 * Turns two colour tables into the application's palette and stylesheet and keeps them in step
 * with the dark or light mode. The first call of instance() creates the one Appearance, sets the
 * base style and font and runs apply(), which builds the sheet from the mode and the lists of
 * covered fills, text colours and radii. The set_ functions for surface, text colour and button
 * style write a dynamic property that a sheet rule selects on, then repolish the widget. A rule
 * must therefore exist before its property is set, which is why a new fill, tone or radius is
 * covered first. Fonts take a path of their own: they are kept in a property and put back after a
 * restyle.
 */
#include "ui/common/appearance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/common/deferred_restyle.h"

namespace ombrivo {
namespace {

// Colours are written as the look was drawn up (names and hex codes) and read with named_colour,
// so each entry can be checked against the design at a glance. The theme's own colours (entries,
// menus, segments, scroll bars, the blue buttons) are ours.
struct ColourEntry {
    // The lookup key. entry_of returns the first match, so a second entry for the same role would
    // have no effect on lookups.
    Colour role;
    // Both build_sheet and the property setters read this one string, so a selector and the
    // property value it has to match change together.
    const char* name;  // the role's name in the stylesheet's fill and tone selectors
    // Spelled in one of the forms named_colour accepts. The text is parsed at each lookup, so a
    // misspelling surfaces as an exception when the role is first used, not when the program is
    // compiled.
    const char* light;
    const char* dark;
};

// A role without a row here makes entry_of throw. Where both columns hold the same text the colour
// ignores the mode, as the chart colours do; accent, for one, goes from #e87722 in light to
// #f68d2c in dark.
constexpr std::array COLOUR_TABLE{
    ColourEntry{Colour::transparent, "transparent", "transparent", "transparent"},
    ColourEntry{Colour::window, "window", "gray92", "gray14"},
    ColourEntry{Colour::frame, "frame", "gray86", "gray17"},
    ColourEntry{Colour::frame_inner, "frame_inner", "gray81", "gray20"},
    ColourEntry{Colour::panel, "panel", "#f5f5f5", "gray18"},
    ColourEntry{Colour::card, "card", "#ebebeb", "gray20"},
    ColourEntry{Colour::card_active, "card_active", "#d0e1f9", "#1f538d"},
    ColourEntry{Colour::sidebar, "sidebar", "#f0f0f0", "gray15"},
    ColourEntry{Colour::well, "well", "#e0e0e0", "gray15"},
    ColourEntry{Colour::band, "band", "gray15", "gray15"},
    ColourEntry{Colour::caption_band, "caption_band", "gray78", "gray23"},
    ColourEntry{Colour::entry, "entry", "#f9f9fa", "#343638"},
    ColourEntry{Colour::entry_border, "entry_border", "#979da2", "#565b5e"},
    ColourEntry{Colour::entry_button_hover, "entry_button_hover", "#6e7174", "#7a848d"},
    ColourEntry{Colour::text_box, "text_box", "#f9f9fa", "#1d1e1e"},
    ColourEntry{Colour::menu, "menu", "gray90", "gray20"},
    ColourEntry{Colour::menu_hover, "menu_hover", "gray75", "gray28"},
    ColourEntry{Colour::scrollbar, "scrollbar", "gray55", "gray41"},
    ColourEntry{Colour::scrollbar_hover, "scrollbar_hover", "gray40", "gray53"},
    ColourEntry{Colour::segment_outer, "segment_outer", "#979da2", "gray29"},
    ColourEntry{Colour::segment, "segment", "#979da2", "#4a4d50"},
    ColourEntry{Colour::segment_hover, "segment_hover", "gray70", "#696969"},
    ColourEntry{Colour::segment_text, "segment_text", "#1a1a1a", "#dce4ee"},
    ColourEntry{Colour::segment_selected, "segment_selected", "#3b8ed0", "#1f6aa5"},
    ColourEntry{Colour::segment_selected_hover, "segment_selected_hover", "#36719f", "#144870"},
    ColourEntry{Colour::text, "text", "gray10", "#dce4ee"},
    ColourEntry{Colour::text_disabled, "text_disabled", "gray55", "gray55"},
    ColourEntry{Colour::button_text, "button_text", "#ffffff", "#dce4ee"},
    ColourEntry{Colour::placeholder_text, "placeholder_text", "gray52", "gray62"},
    ColourEntry{Colour::caption_text, "caption_text", "#222222", "gray70"},
    ColourEntry{Colour::detail_text, "detail_text", "#111111", "gray75"},
    ColourEntry{Colour::muted_text, "muted_text", "gray50", "gray50"},
    ColourEntry{Colour::meta_text, "meta_text", "#444444", "gray50"},
    ColourEntry{Colour::accent_text, "accent_text", "#e87722", "#f68d2c"},
    ColourEntry{Colour::accent_fixed_text, "accent_fixed_text", "#e87722", "#e87722"},
    ColourEntry{Colour::positive_text, "positive_text", "#2da44e", "#2da44e"},
    ColourEntry{Colour::error_text, "error_text", "red", "red"},
    ColourEntry{Colour::separator_text, "separator_text", "#888899", "#888899"},
    ColourEntry{Colour::rule_text, "rule_text", "gray40", "gray40"},
    ColourEntry{Colour::subdued_text, "subdued_text", "gray60", "gray60"},
    ColourEntry{Colour::on_accent_text, "on_accent_text", "white", "white"},
    ColourEntry{Colour::accent, "accent", "#e87722", "#f68d2c"},
    ColourEntry{Colour::accent_hover, "accent_hover", "#d46a1e", "#e87722"},
    ColourEntry{Colour::theme, "theme", "#3b8ed0", "#1f6aa5"},
    ColourEntry{Colour::theme_hover, "theme_hover", "#36719f", "#144870"},
    ColourEntry{Colour::chart_figure, "chart_figure", "#1a1a2e", "#1a1a2e"},
    ColourEntry{Colour::chart_axes, "chart_axes", "#16213e", "#16213e"},
    ColourEntry{Colour::chart_grid, "chart_grid", "#2a2a4a", "#2a2a4a"},
    ColourEntry{Colour::chart_text, "chart_text", "#cccccc", "#cccccc"},
    ColourEntry{Colour::chart_frame, "chart_frame", "#333355", "#333355"},
    ColourEntry{Colour::chart_legend_edge, "chart_legend_edge", "#444466", "#444466"},
    ColourEntry{Colour::gear_chart_current_1, "gear_chart_current_1", "#5b7fa6", "#5b7fa6"},
    ColourEntry{Colour::gear_chart_current_2, "gear_chart_current_2", "#6b9bbf", "#6b9bbf"},
    ColourEntry{Colour::gear_chart_current_3, "gear_chart_current_3", "#7ab0d4", "#7ab0d4"},
    ColourEntry{Colour::gear_chart_current_4, "gear_chart_current_4", "#4a6e8f", "#4a6e8f"},
    ColourEntry{Colour::gear_chart_current_5, "gear_chart_current_5", "#3d5e7a", "#3d5e7a"},
    ColourEntry{Colour::gear_chart_current_6, "gear_chart_current_6", "#2e4d66", "#2e4d66"},
    ColourEntry{Colour::gear_chart_next_1, "gear_chart_next_1", "#f68d2c", "#f68d2c"},
    ColourEntry{Colour::gear_chart_next_2, "gear_chart_next_2", "#e87722", "#e87722"},
    ColourEntry{Colour::gear_chart_next_3, "gear_chart_next_3", "#ff9940", "#ff9940"},
    ColourEntry{Colour::gear_chart_next_4, "gear_chart_next_4", "#d06010", "#d06010"},
    ColourEntry{Colour::gear_chart_next_5, "gear_chart_next_5", "#ffaa55", "#ffaa55"},
    ColourEntry{Colour::gear_chart_next_6, "gear_chart_next_6", "#c05000", "#c05000"},
    ColourEntry{Colour::gear_chart_max_rpm, "gear_chart_max_rpm", "#ff4455", "#ff4455"},
    ColourEntry{Colour::gear_chart_gps, "gear_chart_gps", "#44dd88", "#44dd88"},
    ColourEntry{Colour::gear_chart_highlight, "gear_chart_highlight", "#ffffff", "#ffffff"},
    ColourEntry{Colour::gear_chart_arrow, "gear_chart_arrow", "#aaaaaa", "#aaaaaa"},
    ColourEntry{Colour::gear_chart_box_edge, "gear_chart_box_edge", "#555577", "#555577"},
    ColourEntry{Colour::clutch_chart_current, "clutch_chart_current", "#5b7fa6", "#5b7fa6"},
    ColourEntry{Colour::clutch_chart_next, "clutch_chart_next", "#f68d2c", "#f68d2c"},
    ColourEntry{Colour::clutch_chart_detected, "clutch_chart_detected", "#ff4455", "#ff4455"},
    ColourEntry{Colour::clutch_chart_marker, "clutch_chart_marker", "#ffffff", "#ffffff"},
    ColourEntry{Colour::clutch_chart_predicted, "clutch_chart_predicted", "#44dd88", "#44dd88"},
    ColourEntry{Colour::clutch_chart_note_face, "clutch_chart_note_face", "#0d1b2a", "#0d1b2a"},
    ColourEntry{Colour::clutch_chart_hover_edge, "clutch_chart_hover_edge", "#aaaacc", "#aaaacc"},
    ColourEntry{Colour::clutch_chart_hover_text, "clutch_chart_hover_text", "#e0e0ff", "#e0e0ff"},
    ColourEntry{Colour::curve_current, "curve_current", "gray", "gray"},
    ColourEntry{Colour::curve_next, "curve_next", "#e87722", "#e87722"},
    ColourEntry{Colour::curve_cursor, "curve_cursor", "red", "red"},
    ColourEntry{Colour::curve_readout, "curve_readout", "white", "white"},
    ColourEntry{Colour::curve_readout_edge, "curve_readout_edge", "gray", "gray"},
    ColourEntry{Colour::chart_note, "chart_note", "#ffaa44", "#ffaa44"},
    ColourEntry{Colour::chart_error, "chart_error", "#ff4444", "#ff4444"},
};

// One button look: a face, a hover face and a text colour, each for both modes. Disabled colours
// are not listed because button_rules derives them from the face and the window.
struct ButtonEntry {
    ButtonStyle style;
    const char* name;  // the value of the button's role property
    const char* face_light;
    const char* face_dark;
    const char* hover_light;
    const char* hover_dark;
    const char* text_light;
    const char* text_dark;
};

// build_sheet writes rules for each row, for push buttons and tool buttons alike, so a new row is
// styled without further code. The theme row also supplies the look of push buttons without a role
// and of the option menu.
constexpr std::array BUTTON_TABLE{
    ButtonEntry{ButtonStyle::theme, "theme", "#3b8ed0", "#1f6aa5", "#36719f", "#144870", "#ffffff",
                "#dce4ee"},
    ButtonEntry{ButtonStyle::accent, "accent", "#e87722", "#f68d2c", "#d46a1e", "#e87722", "white",
                "white"},
    ButtonEntry{ButtonStyle::neutral, "neutral", "#e0e0e0", "gray25", "#d0d0d0", "gray35",
                "#222222", "#ffffff"},
    ButtonEntry{ButtonStyle::neutral_strong, "neutral_strong", "#d0d0d0", "gray25", "#c0c0c0",
                "gray35", "#222222", "#ffffff"},
    ButtonEntry{ButtonStyle::danger, "danger", "#d9381e", "#b92a18", "#b92a18", "#9a1f11", "white",
                "white"},
    ButtonEntry{ButtonStyle::success, "success", "#2e7d32", "#388e3c", "#1b5e20", "#2e7d32",
                "white", "white"},
    ButtonEntry{ButtonStyle::info, "info", "#1565c0", "#1976d2", "#0d47a1", "#1565c0", "white",
                "white"},
    ButtonEntry{ButtonStyle::confirm, "confirm", "#2da44e", "#2da44e", "#22863a", "#22863a",
                "#ffffff", "#dce4ee"},
    ButtonEntry{ButtonStyle::muted, "muted", "gray30", "gray30", "gray40", "gray40", "#ffffff",
                "#dce4ee"},
    ButtonEntry{ButtonStyle::advice, "advice", "#2b7b50", "#2b7b50", "#1e5c3b", "#1e5c3b",
                "#ffffff", "#dce4ee"},
    ButtonEntry{ButtonStyle::chart, "chart", "#1a6bbf", "#2980b9", "#155a9e", "#1a6bbf", "#ffffff",
                "#dce4ee"},
};

// Corner radii that set_surface offers through the corner selector.
constexpr int MAX_RADIUS = 16;

// Qt matches every rule that selects on a property alone (*[fill=...]) against every widget it
// styles, which made those rules most of the cost of styling a view. So the stylesheet holds
// them only for the surfaces, text colours and corner radii the views use; one asked for that
// is not among these gets its rule then, at the cost of one restyle of the widgets in view.
constexpr std::array SURFACE_ROLES{Colour::transparent, Colour::frame, Colour::frame_inner,
                                   Colour::panel,       Colour::card,  Colour::sidebar,
                                   Colour::well,        Colour::band,  Colour::caption_band};
// The starting content of tones_. A tone left out here still works, since cover_text_colour adds
// it on first use.
constexpr std::array TEXT_ROLES{
    Colour::text,        Colour::caption_text,   Colour::detail_text,       Colour::muted_text,
    Colour::meta_text,   Colour::accent_text,    Colour::accent_fixed_text, Colour::positive_text,
    Colour::error_text,  Colour::separator_text, Colour::rule_text,         Colour::subdued_text,
    Colour::button_text, Colour::chart_note,     Colour::chart_error};
// The starting content of corners_. Values must stay within 0 to MAX_RADIUS, because build_sheet
// writes no corner rule outside that range.
constexpr std::array CORNER_RADII{0, 6, 8, 12};

// The reference points into a table of static lifetime, so callers may hold on to the entry and
// its name. A missing row is a programming error, hence logic_error, whereas a malformed colour
// text gives invalid_argument.
const ColourEntry& entry_of(Colour role) {
    const auto it = std::find_if(COLOUR_TABLE.begin(), COLOUR_TABLE.end(),
                                 [role](const ColourEntry& e) { return e.role == role; });
    if (it == COLOUR_TABLE.end()) {
        throw std::logic_error("colour role without a table entry");
    }
    return *it;
}

const ButtonEntry& entry_of(ButtonStyle style) {
    const auto it = std::find_if(BUTTON_TABLE.begin(), BUTTON_TABLE.end(),
                                 [style](const ButtonEntry& e) { return e.style == style; });
    if (it == BUTTON_TABLE.end()) {
        throw std::logic_error("button style without a table entry");
    }
    return *it;
}

// Parses both modes' texts, so a bad light value throws even while the dark mode is showing.
ColourPair pair_of(const char* light, const char* dark) {
    return {named_colour(light), named_colour(dark)};
}

// A colour as stylesheet text.
QString css(const QColor& c) {
    // Opaque colours take the short #rrggbb form, which has no room for alpha.
    if (c.alpha() == 255) {
        return c.name(QColor::HexRgb);
    }
    // Alpha is written on the 0 to 255 scale like the other channels, so the transparent role
    // becomes rgba(0,0,0,0).
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// Blends each channel in a straight line: a share of 0 gives a and 1 gives b. The alpha of both
// inputs is dropped and the result is opaque. For example, red 59 mixed with 235 at 0.6 is 59 +
// 176 * 0.6 = 164.6, rounded to 165.
QColor mix(const QColor& a, const QColor& b, double share_of_b) {
    const auto channel = [share_of_b](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * share_of_b));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

// Builds the palette from the mode passed in, not from the current Appearance, so apply() decides
// which mode it shows. It carries the theme to whatever is painted from the palette instead of
// from a sheet rule.
QPalette palette_for(bool dark) {
    const auto c = [dark](Colour role) { return Appearance::pair(role).pick(dark); };
    QPalette p;
    p.setColor(QPalette::Window, c(Colour::window));
    p.setColor(QPalette::WindowText, c(Colour::text));
    p.setColor(QPalette::Base, c(Colour::entry));
    p.setColor(QPalette::AlternateBase, c(Colour::frame));
    p.setColor(QPalette::Text, c(Colour::text));
    p.setColor(QPalette::PlaceholderText, c(Colour::placeholder_text));
    p.setColor(QPalette::Button, c(Colour::frame_inner));
    p.setColor(QPalette::ButtonText, c(Colour::text));
    p.setColor(QPalette::BrightText, c(Colour::error_text));
    p.setColor(QPalette::Highlight, c(Colour::theme));
    // White in both modes, matching the selection-color that the sheet gives to entries and text
    // boxes.
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    p.setColor(QPalette::ToolTipBase, c(Colour::menu));
    p.setColor(QPalette::ToolTipText, c(Colour::text));
    p.setColor(QPalette::Link, c(Colour::theme));
    // The factors are percentages: 120 makes the colour a fifth brighter and 110 a tenth, while
    // darker(130) below divides its brightness by 1.3. Deriving these edge shades keeps them tied
    // to their base roles in both modes.
    p.setColor(QPalette::Light, c(Colour::frame_inner).lighter(120));
    p.setColor(QPalette::Midlight, c(Colour::frame_inner).lighter(110));
    p.setColor(QPalette::Mid, c(Colour::entry_border));
    p.setColor(QPalette::Dark, c(Colour::entry_border).darker(130));
    p.setColor(QPalette::Shadow, QColor(Qt::black));
    // Has to come after the calls above: setColor without a group writes to all groups, the
    // disabled one included, and would overwrite these.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, c(Colour::text_disabled));
    }
    return p;
}

// Writes the normal, hover and disabled rules for one selector. The window colour is passed in
// because the disabled face is mixed towards it.
QString button_rules(const QString& selector, const ButtonColours& b, const QColor& window,
                     bool dark) {
    const QColor face = b.face.pick(dark);
    // A disabled button keeps a trace of its own colour but sinks into the surface behind it;
    // its text stays readable, dark on a pale face and light on a deep one.
    const QColor faded = mix(face, window, 0.6);
    // The light theme face (59,142,208) over window 235 fades to (165,198,224), lightness about
    // 0.76, so its text goes towards black: (91,109,123). The dark face (31,106,165) over 36 fades
    // to (34,64,88), about 0.24, so its text goes towards white: (133,150,163).
    const bool pale = faded.lightnessF() > 0.6;
    const QColor faded_text = mix(faded, pale ? QColor(Qt::black) : QColor(Qt::white), 0.45);
    // The three rules weigh the same for a given selector, so the last one that matches wins.
    // Disabled must stay last, or a button that is both checked and disabled would show the hover
    // face.
    return QStringLiteral(
               "%1 { background-color: %2; color: %3; }\n"
               "%1:hover, %1:pressed, %1:checked { background-color: %4; }\n"
               "%1:disabled { background-color: %5; color: %6; }\n")
        .arg(selector, css(face), css(b.text.pick(dark)), css(b.hover.pick(dark)), css(faded),
             css(faded_text));
}

// What the stylesheet has fill, tone and corner rules for.
struct Covered {
    // These refer to the caller's vectors, so a Covered may not outlive them; apply() makes one
    // just for the call of build_sheet.
    const std::vector<Colour>& fills;
    const std::vector<Colour>& tones;
    const std::vector<int>& corners;
};

template <typename T>
bool holds(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Builds the whole sheet as text from its arguments and the tables, without touching a widget.
// Between selectors of equal weight the later rule wins, so moving a block can change the look; a
// property selector such as [role="accent"] outweighs the bare type wherever it stands.
QString build_sheet(bool dark, const Covered& covered) {
    const auto c = [dark](Colour role) { return css(Appearance::pair(role).pick(dark)); };
    const QColor window = Appearance::pair(Colour::window).pick(dark);
    QString s;

    // Push buttons: the blue theme by default, the role property picks another style.
    s += QStringLiteral(
        "QPushButton { border: none; border-radius: 6px; padding: 4px 12px; min-height: 20px; }\n");
    // Overrides just the left and right padding of the rule above, so the vertical padding and the
    // minimum height still hold.
    s += QStringLiteral(
             "QPushButton[narrow=\"true\"] { padding-left: %1px; padding-right: %1px; }\n")
             .arg(NARROW_BUTTON_PADDING);
    // The look of a push button that never had its role set.
    s += button_rules(QStringLiteral("QPushButton"), Appearance::button_colours(ButtonStyle::theme),
                      window, dark);
    // The theme row is written out too, so setting the role to theme brings a button back to the
    // default look. Tool buttons have no rule for the bare type, so they take these colours only
    // once they have a role.
    for (const auto& e : BUTTON_TABLE) {
        for (const char* type : {"QPushButton", "QToolButton"}) {
            s += button_rules(
                QStringLiteral("%1[role=\"%2\"]").arg(QLatin1String(type), QLatin1String(e.name)),
                Appearance::button_colours(e.style), window, dark);
        }
    }
    // Push buttons get their shape from the first rule above; tool buttons with a role need it
    // stated here.
    s += QStringLiteral(
        "QToolButton[role] { border: none; border-radius: 6px; padding: 4px 12px; }\n");

    // Backgrounds, text colours and corners by role: fill, tone and corner properties.
    for (const auto& e : COLOUR_TABLE) {
        const QString name = QLatin1String(e.name);
        // The rule's weight does not depend on the widget's type, so any widget may carry a fill.
        // Roles that are not covered are skipped to keep the number of such rules low.
        if (holds(covered.fills, e.role)) {
            s += QStringLiteral("*[fill=\"%1\"] { background-color: %2; }\n").arg(name, c(e.role));
        }
        if (holds(covered.tones, e.role)) {
            s += QStringLiteral("*[tone=\"%1\"] { color: %2; }\n").arg(name, c(e.role));
        }
    }
    // The upper bound is included. set_surface clamps to the same limit, so each radius it asks
    // for falls within this loop.
    for (int r = 0; r <= MAX_RADIUS; ++r) {
        if (holds(covered.corners, r)) {
            s += QStringLiteral("*[corner=\"%1\"] { border-radius: %1px; }\n").arg(r);
        }
    }

    // Entries and text boxes.
    s += QStringLiteral(
             "QLineEdit { background-color: %1; color: %2; border: 2px solid %3; "
             "border-radius: 6px; padding: 2px 6px; min-height: 20px; "
             "selection-background-color: %4; selection-color: #ffffff; }\n"
             "QLineEdit:disabled { color: %5; }\n"
             "QTextEdit, QPlainTextEdit { background-color: %6; color: %2; border: none; "
             "border-radius: 6px; padding: 4px; selection-background-color: %4; "
             "selection-color: #ffffff; }\n")
             .arg(c(Colour::entry), c(Colour::text), c(Colour::entry_border), c(Colour::theme),
                  c(Colour::text_disabled), c(Colour::text_box));

    // The choice box: one rounded field whose line edit and drop-down button share the frame.
    s += QStringLiteral(
             "ombrivo--ChoiceBox { background-color: %1; border: 2px solid %2; "
             "border-radius: 6px; }\n"
             "ombrivo--ChoiceBox > QLineEdit { background: transparent; border: none; "
             "border-radius: 0px; padding: 2px 6px; }\n"
             "ombrivo--ChoiceBox > QToolButton { background-color: %2; border: none; "
             "border-radius: 0px; border-top-right-radius: 3px; "
             "border-bottom-right-radius: 3px; color: %3; }\n"
             "ombrivo--ChoiceBox > QToolButton:hover, ombrivo--ChoiceBox > QToolButton:pressed "
             "{ background-color: %4; }\n"
             "ombrivo--ChoiceBox > QToolButton:disabled { color: %5; }\n")
             .arg(c(Colour::entry), c(Colour::entry_border), c(Colour::button_text),
                  c(Colour::entry_button_hover), c(Colour::text_disabled));

    // The option menu: a theme button with room for its arrow.
    s += QStringLiteral(
        "ombrivo--OptionMenu { border: none; border-radius: 6px; padding: 4px 24px 4px 10px; "
        "min-height: 20px; }\n");
    // In a stylesheet Qt spells the :: of a namespace as two hyphens, so this selector means the
    // class ombrivo::OptionMenu. Renaming the namespace or the class silently detaches these
    // rules, since the compiler doesn't check the text.
    s += button_rules(QStringLiteral("ombrivo--OptionMenu"),
                      Appearance::button_colours(ButtonStyle::theme), window, dark);

    // The segmented button and the tab bar: one pill of segments.
    s += QStringLiteral(
             "ombrivo--SegmentedButton { background-color: %1; border-radius: 6px; }\n"
             "ombrivo--SegmentedButton > QPushButton { background-color: %2; color: %3; "
             "border: none; border-radius: 0px; padding: 3px 14px; min-height: 20px; }\n"
             "ombrivo--SegmentedButton > QPushButton:hover { background-color: %4; }\n"
             "ombrivo--SegmentedButton > QPushButton:checked { background-color: %5; color: %9; }\n"
             "ombrivo--SegmentedButton > QPushButton:checked:hover { background-color: %6; }\n"
             "ombrivo--SegmentedButton > QPushButton:disabled { color: %7; }\n"
             "ombrivo--SegmentedButton > QPushButton[segment=\"first\"] { "
             "border-top-left-radius: 5px; border-bottom-left-radius: 5px; }\n"
             "ombrivo--SegmentedButton > QPushButton[segment=\"last\"] { "
             "border-top-right-radius: 5px; border-bottom-right-radius: 5px; }\n"
             "ombrivo--SegmentedButton > QPushButton[segment=\"only\"] { border-radius: 5px; }\n"
             "QTabWidget::pane { background-color: %8; border: none; border-radius: 6px; }\n"
             "QTabWidget::tab-bar { alignment: center; }\n"
             "QTabBar::tab { background-color: %2; color: %3; border: none; padding: 5px 10px; "
             "margin-bottom: 4px; }\n"
             "QTabBar::tab:hover { background-color: %4; }\n"
             "QTabBar::tab:selected { background-color: %5; color: %9; }\n"
             "QTabBar::tab:selected:hover { background-color: %6; }\n"
             "QTabBar::tab:first { border-top-left-radius: 6px; "
             "border-bottom-left-radius: 6px; }\n"
             "QTabBar::tab:last { border-top-right-radius: 6px; "
             "border-bottom-right-radius: 6px; }\n"
             "QTabBar::tab:only-one { border-radius: 6px; }\n")
             .arg(c(Colour::segment_outer), c(Colour::segment), c(Colour::segment_text),
                  c(Colour::segment_hover), c(Colour::segment_selected),
                  c(Colour::segment_selected_hover), c(Colour::text_disabled), c(Colour::frame),
                  c(Colour::button_text));

    // Cards: clickable frames, active by property.
    s += QStringLiteral(
             "ombrivo--Card { background-color: %1; border-radius: 8px; }\n"
             "ombrivo--Card[compact=\"true\"] { border-radius: 6px; }\n"
             "ombrivo--Card[active=\"true\"] { background-color: %2; }\n")
             .arg(c(Colour::card), c(Colour::card_active));

    // Scroll areas show the surface of their list; slim rounded scroll bars.
    s += QStringLiteral(
             "QScrollArea { background: transparent; border: none; }\n"
             "QScrollBar:vertical { background: transparent; width: 12px; margin: 2px; }\n"
             "QScrollBar:horizontal { background: transparent; height: 12px; margin: 2px; }\n"
             "QScrollBar::handle { background-color: %1; border-radius: 4px; min-height: 24px; "
             "min-width: 24px; }\n"
             "QScrollBar::handle:hover { background-color: %2; }\n"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }\n"
             "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
             .arg(c(Colour::scrollbar), c(Colour::scrollbar_hover));

    // Menus and tool tips.
    s += QStringLiteral(
             "QMenu { background-color: %1; color: %2; border: 1px solid %3; padding: 3px; }\n"
             "QMenu::item { padding: 4px 18px 4px 10px; border-radius: 4px; }\n"
             "QMenu::item:selected { background-color: %4; }\n"
             "QToolTip { background-color: %1; color: %2; border: 1px solid %3; }\n")
             .arg(c(Colour::menu), c(Colour::text), c(Colour::entry_border), c(Colour::menu_hover));
    return s;
}

// Under an application stylesheet Qt notes a widget's font when it first polishes the widget
// and puts that font back whenever it restyles the widget, so a font set after the first polish
// would fall back at the next theme switch or property change. set_pixel_font keeps the font
// it set in a property, and every restyle here sets it again.
constexpr const char* FONT_PROPERTY = "ombrivo_font";

// Does nothing for a widget whose font was not set through set_pixel_font. It is also handed to
// DeferredRestyle as a callback, so it has to work for any widget.
void restore_font(QWidget* widget) {
    const QVariant font = widget->property(FONT_PROPERTY);
    // Reading a property that was never set gives an invalid QVariant.
    if (font.isValid()) {
        widget->setFont(font.value<QFont>());
    }
}

// The shared last step of the property setters. An unchanged value returns early, because
// repolishing is the costly part and views may set the same style repeatedly.
void set_style_property(QWidget* widget, const char* name, const QString& value) {
    Appearance::instance();  // the stylesheet must be installed for the property to count
    if (widget->property(name).toString() == value) {
        return;
    }
    // Set before the repolish, since that is when the sheet's selectors are matched against the
    // property again.
    widget->setProperty(name, value);
    repolish(widget);
}

}  // namespace

// Reads #rgb, #rrggbb, a few plain names and gray or grey with a level from 0 to 100. Names are
// matched in lower case only, and anything else throws invalid_argument, so a table typo can't
// pass as some default colour.
QColor named_colour(std::string_view name) {
    // Builds the exception and leaves the throw to the caller, so each failing branch visibly ends
    // there.
    const auto fail = [name]() {
        return std::invalid_argument("unknown colour name: " + std::string(name));
    };
    if (!name.empty() && name.front() == '#') {
        // The length is passed along because a string_view need not end in a null character.
        const QColor c(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        // QColor also accepts longer hex forms, for instance with alpha in front. The length check
        // leaves just 4 characters (#rgb) and 7 (#rrggbb), so #80ff0000 is refused although QColor
        // can read it.
        if (!c.isValid() || (name.size() != 4 && name.size() != 7)) {
            throw fail();
        }
        return c;
    }
    if (name == "white") {
        return QColor(255, 255, 255);
    }
    if (name == "black") {
        return QColor(0, 0, 0);
    }
    if (name == "red") {
        return QColor(255, 0, 0);
    }
    if (name == "transparent") {
        return QColor(0, 0, 0, 0);
    }
    if (name == "gray" || name == "grey") {
        return QColor(0x80, 0x80, 0x80);
    }
    // The bare word was handled above, so at least one character follows the prefix here.
    if (name.size() > 4 && (name.substr(0, 4) == "gray" || name.substr(0, 4) == "grey")) {
        const std::string_view digits = name.substr(4);
        int level = -1;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        // Each test catches a different input: ec a text without digits or a number too large for
        // an int, end trailing characters as in gray50x, and the range a level such as -1 or 101.
        if (ec != std::errc() || end != digits.data() + digits.size() || level < 0 || level > 100) {
            throw fail();
        }
        // Maps 0 to 100 onto 0 to 255: gray92 is 92 * 2.55 = 234.6, rounded to 235, and gray14 is
        // 35.7, rounded to 36.
        const int v = static_cast<int>(std::lround(level * 2.55));
        return QColor(v, v, v);
    }
    throw fail();
}

// Copies the fixed role lists into vectors that can grow later. Nothing is installed yet;
// instance() does that once its pointer is set.
Appearance::Appearance(QObject* parent)
    : QObject(parent),
      fills_(SURFACE_ROLES.begin(), SURFACE_ROLES.end()),
      tones_(TEXT_ROLES.begin(), TEXT_ROLES.end()),
      corners_(CORNER_RADII.begin(), CORNER_RADII.end()),
      restyle_(new DeferredRestyle(restore_font, this)) {}

// Creates the appearance on first use and again if the earlier one has been destroyed. A call
// before the QApplication exists throws, because style, font and sheet all belong to the
// application.
Appearance& Appearance::instance() {
    static QPointer<Appearance> the;
    if (the.isNull()) {
        if (qApp == nullptr) {
            throw std::logic_error("the appearance needs a QApplication");
        }
        // Owned by the application and destroyed with it. The QPointer then turns null by itself,
        // so a later QApplication in the same process gets a fresh object instead of a dangling
        // pointer.
        the = new Appearance(qApp);
        // The style and base font go in before apply(), so the sheet is laid over them from the
        // start. pixel_font later copies this application font.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QFont font = QApplication::font();
        font.setPixelSize(13);
        QApplication::setFont(font);
        // Called only after the pointer is set: should a widget ask for instance() while it is
        // being restyled, it gets this object and no second one is made.
        the->apply();
    }
    return *the;
}

// Accepts dark or light in any letter case. The result says whether the name was understood, not
// whether anything changed: asking for the mode already showing returns true without a restyle or
// a signal.
bool Appearance::set_mode(const QString& mode) {
    const QString m = mode.toLower();
    if (m != QLatin1String("dark") && m != QLatin1String("light")) {
        return false;
    }
    const bool dark = m == QLatin1String("dark");
    if (dark != dark_) {
        dark_ = dark;
        apply();
        // Emitted last, so a listener that calls colour() or mode() already gets the new values
        // and finds the new sheet installed.
        emit mode_changed(this->mode());
    }
    return true;
}

// The capitalised name can be given straight back to set_mode, which lowers the case first.
QString Appearance::mode() const {
    return dark_ ? QStringLiteral("Dark") : QStringLiteral("Light");
}

// Changes nothing, since the theme's colours are fixed in the tables; it only answers whether the
// name is the one supported. Letter case counts here.
bool Appearance::set_colour_theme(const QString& theme) {
    return theme == QLatin1String("blue");
}

// Static and independent of the mode, so the sheet and palette can be built for either mode while
// apply() is still running.
ColourPair Appearance::pair(Colour role) {
    const ColourEntry& e = entry_of(role);
    return pair_of(e.light, e.dark);
}

// Gives a plain value for the mode of the moment. Code that keeps it, in a pen for example, has to
// ask again after mode_changed.
QColor Appearance::colour(Colour role) const {
    return pair(role).pick(dark_);
}

ButtonColours Appearance::button_colours(ButtonStyle style) {
    const ButtonEntry& e = entry_of(style);
    return {pair_of(e.face_light, e.face_dark), pair_of(e.hover_light, e.hover_dark),
            pair_of(e.text_light, e.text_dark)};
}

// Records a missing fill and a missing radius before the single apply(), so a call that brings
// both costs one restyle, not two. The lists only grow, so each new value is paid for once.
void Appearance::cover_surface(Colour fill, int radius_px) {
    const bool new_fill = !holds(fills_, fill);
    const bool new_corner = !holds(corners_, radius_px);
    if (new_fill) {
        fills_.push_back(fill);
    }
    if (new_corner) {
        corners_.push_back(radius_px);
    }
    if (new_fill || new_corner) {
        apply();
    }
}

// The counterpart for text colours; a tone already listed costs just the search.
void Appearance::cover_text_colour(Colour tone) {
    if (!holds(tones_, tone)) {
        tones_.push_back(tone);
        apply();
    }
}

void Appearance::apply() {
    // Built before anything is installed, so if a colour lookup throws, the old palette and sheet
    // are still in place.
    sheet_ = build_sheet(dark_, Covered{fills_, tones_, corners_});
    QApplication::setPalette(palette_for(dark_));
    // Runs ahead of the sheet changes below, because those are what set off the restyling.
    restyle_->defer_hidden_widgets();
    // Replacing an installed application stylesheet makes Qt restyle each widget once for
    // itself and once more for every ancestor it has (some fourteen deep in the sheet), so a
    // switch would cost many times a plain restyle. Taking the old sheet off first and putting
    // the new one on restyles every widget twice, whatever its depth.
    if (!qApp->styleSheet().isEmpty()) {
        qApp->setStyleSheet(QString());
    }
    qApp->setStyleSheet(sheet_);
    // Has to follow the installation of the sheet, whose restyling puts back the fonts noted at
    // first polish. Restoring them earlier would be undone.
    for (QWidget* widget : QApplication::allWidgets()) {
        restore_font(widget);
    }
}

// Gives a widget its background role and corner radius. Both are stored as properties, so the
// surface follows later mode switches without another call.
void set_surface(QWidget* widget, Colour fill, int radius_px) {
    // A radius of 20 becomes 16 and a negative one 0. The clamped value goes into both the rule
    // and the property, so the two agree.
    const int radius = std::clamp(radius_px, 0, MAX_RADIUS);
    // Looked up first, so a role without an entry throws before the widget or the lists are
    // changed.
    const char* name = entry_of(fill).name;
    // Must precede the property writes: they repolish the widget, which can only pick up rules
    // already in the sheet.
    Appearance::instance().cover_surface(fill, radius);
    // Without this attribute Qt doesn't paint a stylesheet background on plain QWidget subclasses.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    set_style_property(widget, "corner", QString::number(radius));
    set_style_property(widget, "fill", QLatin1String(name));
}

// Works like set_surface: the name is looked up, the rule made sure of, and only then the property
// set.
void set_text_colour(QWidget* widget, Colour tone) {
    const char* name = entry_of(tone).name;
    Appearance::instance().cover_text_colour(tone);
    set_style_property(widget, "tone", QLatin1String(name));
}

// Needs no covering step, because the sheet holds rules for each row of BUTTON_TABLE from the
// start.
void set_button_style(QAbstractButton* button, ButtonStyle style) {
    set_style_property(button, "role", QLatin1String(entry_of(style).name));
}

void set_narrow_padding(QPushButton* button) {
    set_style_property(button, "narrow", QStringLiteral("true"));
}

// Fixes the height and, if given, the width. A negative width means it is left to the layout:
// QSize(-1, 28) gives a button 28 px high of free width.
void set_fixed_button_size(QPushButton* button, QSize size) {
    // The theme's rule gives every push button a padding and a minimum height, which Qt applies
    // again at each restyle over any fixed height set on the widget; a rule of the button's own
    // takes precedence over it and keeps the theme's colours.
    const QString height = QString::number(size.height());
    // Replaces any stylesheet the button had of its own. Only the vertical padding is cleared, so
    // the side padding, narrow or normal, still comes from the application's sheet.
    button->setStyleSheet(QStringLiteral("QPushButton { padding-top: 0px; padding-bottom: 0px; "
                                         "min-height: %1px; max-height: %1px; }")
                              .arg(height));
    if (size.width() >= 0) {
        button->setFixedSize(size);
    } else {
        button->setFixedHeight(size.height());
    }
}

// Makes the style match the sheet's selectors against the widget again. Qt doesn't do this by
// itself when a dynamic property changes, so without it a new role or fill would not show until
// some later restyle.
void repolish(QWidget* widget) {
    // A widget not polished yet reads its properties when it first is; polishing it now would
    // only be done twice (a list of a thousand cards feels that).
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    // After polish(), which may have put the first noted font back.
    restore_font(widget);
    widget->update();
}

// Starts from the application font, so the family stays common to all. Bold and italic are both
// set explicitly, so a style that names neither clears them even if the application font had them.
QFont pixel_font(int pixel_size, FontStyle style) {
    QFont font = QApplication::font();
    font.setPixelSize(pixel_size);
    font.setBold(style == FontStyle::bold || style == FontStyle::bold_italic);
    font.setItalic(style == FontStyle::italic || style == FontStyle::bold_italic);
    return font;
}

// Use this instead of calling setFont directly on a widget that has gone through here: the stored
// font is put back at the next restyle and would undo the direct change. The whole font is stored,
// so later changes to the application font don't reach the widget.
void set_pixel_font(QWidget* widget, int pixel_size, FontStyle style) {
    const QFont font = pixel_font(pixel_size, style);
    widget->setProperty(FONT_PROPERTY, QVariant::fromValue(font));
    widget->setFont(font);
}

}  // namespace ombrivo
