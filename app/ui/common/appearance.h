#pragma once

// The program's look: one appearance mode ("dark" or "light") for every window at once, the
// "blue" colour theme, and every colour as a (light, dark) pair asked for by role.
//
// Qt 6.4 cannot switch an application's colour scheme, so the look is built here: the Fusion
// style, a dark and a light QPalette, and one application stylesheet whose rules select on
// dynamic properties of the widgets (role, fill, tone, corner). Switching the mode installs the
// other palette and stylesheet and restyles the widgets in view in place; widgets out of view
// (another page, a closed menu) are restyled as they are shown, before their first paint
// (ui/common/deferred_restyle.h). So nothing is rebuilt and whatever the user typed stays.
// Widgets that change a property later (a card that becomes active) are re-polished by the
// helper that sets it.
//
// All colour values of the program live in the tables of appearance.cpp; views name roles.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <string_view>
#include <vector>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace ombrivo {

class DeferredRestyle;

// One colour for the light and one for the dark appearance.
struct ColourPair {
    QColor light;
    QColor dark;

    // The colour of the given appearance.
    const QColor& pick(bool dark_mode) const { return dark_mode ? dark : light; }
    bool operator==(const ColourPair&) const = default;
};

// Colour roles. Surfaces are backgrounds, *_text are text colours; chart_* keep one colour in
// both appearances (the shared dark chart style).
enum class Colour {
    // surfaces
    transparent,   // no background of its own
    window,        // window background
    frame,         // a framed panel (group boxes, tab pages, plain scroll lists)
    frame_inner,   // a framed panel inside a framed panel
    panel,         // the start screen's two big panels
    card,          // archive and session cards, the sidebar's info card
    card_active,   // the selected card
    sidebar,       // the workspace sidebar
    well,          // the start screen's archive list area
    band,          // dark bands in both appearances: wizard header and footer, statistics card
    caption_band,  // the caption strip over a scroll list
    entry,         // entry and choice-box field
    entry_border,  // their border
    entry_button_hover,  // a choice box's drop-down button under the pointer
    text_box,            // multi-line text box
    menu,                // drop-down menus
    menu_hover,          // the item under the pointer in a menu
    scrollbar,
    scrollbar_hover,
    segment_outer,     // the rim of a segmented button
    segment,           // an unchecked segment of a segmented button or tab bar
    segment_hover,     // an unchecked segment under the pointer
    segment_text,      // text of an unchecked segment
    segment_selected,  // the checked segment
    segment_selected_hover,
    // text
    text,               // ordinary text
    text_disabled,      // text of a disabled widget
    button_text,        // text on the theme's buttons, segments and option menus
    placeholder_text,   // placeholder of an empty entry
    caption_text,       // filter captions, the second line of a session card
    detail_text,        // card details, the sidebar's info block
    muted_text,         // italic notes, current-column headers ("gray50" in both)
    meta_text,          // the sheet header's meta line
    accent_text,        // section titles in the accent colour
    accent_fixed_text,  // the version text and next-column headers ("#e87722" in both)
    positive_text,      // green result lines and the clutch prediction
    error_text,         // red error lines
    separator_text,     // clutch section separators
    rule_text,          // the engine tab's line separators ("gray40")
    subdued_text,       // the clutch tool's current-column title ("gray60")
    on_accent_text,     // text on accent faces ("white")
    // faces, for painting that no stylesheet reaches
    accent,        // the accent colour
    accent_hover,  // the accent colour under the pointer
    theme,         // the blue theme's button face
    theme_hover,
    // the shared chart style (one colour in both appearances)
    chart_figure,
    chart_axes,
    chart_grid,
    chart_text,
    chart_frame,
    chart_legend_edge,
    gear_chart_current_1,  // the gear chart's current-column curves, gear 1 to 6
    gear_chart_current_2,
    gear_chart_current_3,
    gear_chart_current_4,
    gear_chart_current_5,
    gear_chart_current_6,
    gear_chart_next_1,  // its next-column curves, gear 1 to 6
    gear_chart_next_2,
    gear_chart_next_3,
    gear_chart_next_4,
    gear_chart_next_5,
    gear_chart_next_6,
    gear_chart_max_rpm,    // the maximum engine-speed line and the measured point's edge
    gear_chart_gps,        // the GPS-speed line
    gear_chart_highlight,  // title, note, measured point, cursor and read-out text ("#ffffff")
    gear_chart_arrow,      // the note's arrow
    gear_chart_box_edge,   // the read-out box's edge
    // the slipper-clutch chart (one colour in both appearances)
    clutch_chart_current,     // the current column's ramp curve, threshold and detected point
    clutch_chart_next,        // the next column's ramp curve, threshold and predicted point
    clutch_chart_detected,    // the detected point's edge
    clutch_chart_marker,      // the detected point's face, the title and the hover line
    clutch_chart_predicted,   // the predicted point, the gap arrow and its note
    clutch_chart_note_face,   // the gap note's and the hover box's face
    clutch_chart_hover_edge,  // the hover box's edge and arrow
    clutch_chart_hover_text,  // the hover box's text
    // the suspension plots, which keep the plot component's light style in both appearances
    curve_current,       // the current column's force curve ("gray")
    curve_next,          // the next column's force curve ("#e87722")
    curve_cursor,        // the read-out's line under the pointer ("red")
    curve_readout,       // the read-out's text box ("white")
    curve_readout_edge,  // its edge ("gray")
    chart_note,          // the help text shown in a chart area
    chart_error,         // the error text shown in a chart area
};

// Button looks: face, hover and text colour pairs, with a faded face when disabled.
enum class ButtonStyle {
    theme,           // the blue theme's default button
    accent,          // orange: create, open, save, new session
    neutral,         // light grey: refresh
    neutral_strong,  // a deeper grey: close archive
    danger,          // red: delete
    success,         // dark green: export
    info,            // blue: import
    confirm,         // green: the wizard's save
    muted,           // dark grey in both appearances: the wizard's cancel
    advice,          // dark green in both appearances: the compound advice
    chart,           // blue: the gear chart button
};

// The colours of one button style.
struct ButtonColours {
    ColourPair face;
    ColourPair hover;
    ColourPair text;
};

// Reads a colour as the colour tables write it: "#rgb", "#rrggbb", "grayN" or "greyN" (N from 0 to
// 100, round(N x 2.55) per channel), "gray" (#808080), "white", "black", "red", "transparent".
// Throws std::invalid_argument for any other text.
QColor named_colour(std::string_view name);

// The appearance of the running application (needs a QApplication).
class Appearance : public QObject {
    Q_OBJECT

  public:
    // The one appearance; made on first use, when it installs the Fusion style, the dark
    // palette and the dark stylesheet on the application.
    static Appearance& instance();

    // Sets the mode from "dark" or "light" (any letter case) and restyles every widget; true
    // when the text was one of the two. Emits mode_changed when the mode changes.
    bool set_mode(const QString& mode);
    // The mode read back: "Dark" or "Light".
    QString mode() const;
    bool is_dark() const { return dark_; }

    // Sets the colour theme; only "blue" exists. True when the name was known.
    bool set_colour_theme(const QString& theme);
    QString colour_theme() const { return QStringLiteral("blue"); }

    // The (light, dark) pair of a role.
    static ColourPair pair(Colour role);
    // The colour of a role in the current mode.
    QColor colour(Colour role) const;
    // The colours of a button style.
    static ButtonColours button_colours(ButtonStyle style);
    // The stylesheet installed for the current mode.
    const QString& style_sheet() const { return sheet_; }

  signals:
    // The mode changed; mode is "Dark" or "Light". Widgets are already restyled.
    void mode_changed(const QString& mode);

  private:
    friend void set_surface(QWidget* widget, Colour fill, int radius_px);
    friend void set_text_colour(QWidget* widget, Colour tone);

    explicit Appearance(QObject* parent);
    void apply();
    // Makes sure the stylesheet has the rules a surface or a text colour needs.
    void cover_surface(Colour fill, int radius_px);
    void cover_text_colour(Colour tone);

    bool dark_ = true;
    QString sheet_;
    // The surfaces, text colours and corner radii the stylesheet has rules for.
    std::vector<Colour> fills_;
    std::vector<Colour> tones_;
    std::vector<int> corners_;
    DeferredRestyle* restyle_;
};

// Gives a widget the background of a role, with rounded corners of radius_px (0 to 16).
void set_surface(QWidget* widget, Colour fill, int radius_px = 0);
// Gives a widget (label, check box, button) the text colour of a role.
void set_text_colour(QWidget* widget, Colour tone);
// Gives a push or tool button one of the button styles.
void set_button_style(QAbstractButton* button, ButtonStyle style);
// The side padding (px) of a narrow push button, for rows of buttons that need the room.
constexpr int NARROW_BUTTON_PADDING = 4;
// Gives a push button the narrow side padding in place of the theme's.
void set_narrow_padding(QPushButton* button);
// Gives a push button a fixed size (px; a negative width leaves the width free) that the
// theme's padding and minimum height do not override when it restyles the button.
void set_fixed_button_size(QPushButton* button, QSize size);
// Re-applies the stylesheet to a widget after one of its dynamic properties changed.
void repolish(QWidget* widget);

// Font styles for pixel_font.
enum class FontStyle { normal, bold, italic, bold_italic };
// The application font at a pixel size (the views give their font sizes in pixels).
QFont pixel_font(int pixel_size, FontStyle style = FontStyle::normal);
// Sets a widget's font to the application font at a pixel size; the font survives theme
// switches and restyles (a plain setFont on a widget already shown falls back at the next one).
void set_pixel_font(QWidget* widget, int pixel_size, FontStyle style = FontStyle::normal);

}  // namespace ombrivo
