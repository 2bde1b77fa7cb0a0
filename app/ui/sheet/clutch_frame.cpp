/*
 * Edits the clutch values of a session and of the one before it side by side, and recalculates
 * statistics, chart and slip prediction as the user types. Held values are loaded into values_,
 * which fills the inputs; calculations then combine values_ with the text currently shown, fetched
 * through input_text. Plate lists are parsed into values_ on each edit, while the other inputs are
 * read as text when needed. Changing the brand replaces the spring rows and recalculates. The
 * sessions' own maps are written in save_clutch_data, not while typing.
 */
#include "ui/sheet/clutch_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "calc/clutch_calc.h"
#include "calc/numbers.h"
#include "ui/charts/clutch_chart.h"
#include "ui/common/appearance.h"
#include "ui/common/segmented_button.h"
#include "ui/common/view_lifetime.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

using Json = nlohmann::ordered_json;

constexpr int INPUTS_MIN_WIDTH = 380;   // px
constexpr int INPUT_HEIGHT = 26;        // px
constexpr int SPRING_INPUT_WIDTH = 68;  // px
constexpr int DELTA_INPUT_WIDTH = 80;   // px
constexpr int SEPARATOR_SPACE = 6;      // px above a separator

// Returned without a parent; the layout it is added to gives it one.
QLabel* label(const QString& text, int size, FontStyle style = FontStyle::normal) {
    QLabel* l = plain_label(text);
    set_pixel_font(l, size, style);
    return l;
}

// An input that shows a held value from its start.
QLineEdit* value_input(const std::string& text) {
    auto* input = new QLineEdit(to_qstring(text));
    // A new QLineEdit leaves its cursor at the end, which would scroll a long plate list so that
    // its first values are out of view.
    input->setCursorPosition(0);
    return input;
}

QFrame* card() {
    auto* frame = new QFrame;
    set_surface(frame, Colour::frame_inner, 8);
    return frame;
}

// A spring row: a separator when value_key is empty, else a label over the two inputs.
struct SpringRow {
    std::string_view label_key;
    // Key into a column's held values. It is also the key under which the row's two inputs are
    // stored in spring_inputs_, so calculations find the input by it.
    std::string_view value_key;
};

// Rows appear in this order. Each non-empty value key must exist in the held values of both
// columns, because setup_spring_inputs reads it with at(), which throws on a missing key.
constexpr std::array OEM_ROWS{
    SpringRow{"spring_section", ""},
    SpringRow{"clutch_preload_measured", "oem_preload_measured"},
    SpringRow{"clutch_k_init", "oem_k"},
    SpringRow{"clutch_k_final", "oem_k_final"},
    SpringRow{"clutch_max_lift", "oem_k_xmax"},
    SpringRow{"clutch_num_springs", NUM_SPRINGS_KEY},
};

// Used for each brand that is_oem_clutch does not accept. The two rows with an empty value key
// head the primary and the secondary group.
constexpr std::array PROGRESSIVE_ROWS{
    SpringRow{"clutch_primary_spring", ""},
    SpringRow{"clutch_k_init_prim", "stm_k_prim_init"},
    SpringRow{"clutch_k_final_prim", "stm_k_prim_final"},
    SpringRow{"clutch_max_lift_prim", "stm_k_prim_xmax"},
    SpringRow{"clutch_free_length_prim", "stm_free_length_primary"},
    SpringRow{"clutch_assembly_space_prim", "stm_assembly_space_primary"},
    SpringRow{"clutch_secondary_spring", ""},
    SpringRow{"clutch_k_init_sec", "stm_k_sec_init"},
    SpringRow{"clutch_k_final_sec", "stm_k_sec_final"},
    SpringRow{"clutch_max_lift_sec", "stm_k_sec_xmax"},
    SpringRow{"clutch_free_length_sec", "stm_free_length_secondary"},
    SpringRow{"clutch_assembly_space_sec", "stm_assembly_space_secondary"},
};

std::string mm(double value, int decimals) {
    return format_fixed(value, decimals) + " mm";
}

std::string signed_mm(double value, int decimals) {
    return format_signed(value, decimals) + " mm";
}

// The lines of a column's statistics label.
std::string statistics_text(const ColumnStatistics& column, ClutchSide side,
                            bool springs_available) {
    const StackStatistics& stack = column.stack;
    std::vector<std::string> lines{
        side == ClutchSide::current ? "◀ Sess. Attuale" : "▶ Prossima Sess.",
        "Pacco Calc.:  " + mm(stack.calculated, 2),
        "Pacco Mis.:   " + mm(stack.measured, 2),
        "Delta usu.:   " + signed_mm(stack.wear_delta, 2),
        "Def./disco:   " + signed_mm(stack.delta_per_plate, 3),
        "Precar. Δp:   " + signed_mm(stack.preload, 2),
        "───────────────",
    };
    // Missing spring data takes precedence over both spring kinds. When data is available but the
    // column holds neither kind, the text ends at the ruled line.
    if (!springs_available) {
        lines.emplace_back("Dati molle non disponibili");
    } else if (column.oem) {
        const OemSpringStatistics& oem = *column.oem;
        lines.push_back("K(0→" + format_shortest(oem.max_lift) + " mm): " +
                        format_fixed(oem.k0, 0) + "→" + format_fixed(oem.k_final, 0) + " N/mm");
        lines.push_back("Pre. Misurato: " + mm(oem.preload_measured, 2) + " → " +
                        format_fixed(oem.force_measured, 1) + " N");
        lines.push_back("Pre. da Pacco: " + mm(oem.preload_stack, 2) + " → " +
                        format_fixed(oem.force_stack, 1) + " N");
    } else if (column.progressive) {
        const ProgressiveSpringStatistics& p = *column.progressive;
        lines.push_back("x0 prim=" + mm(p.x0_primary, 2) + "  x0 sec=" + mm(p.x0_secondary, 2));
        lines.push_back("F_prim(x0)=" + format_fixed(p.force_primary, 1) + " N");
        lines.push_back("F_sec(x0) =" + format_fixed(p.force_secondary, 1) + " N");
        lines.push_back("F_tot(Δx=0)=" + format_fixed(p.force_total, 1) + " N");
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line except the first, so the text has no trailing newline
        // that would make the label one empty line taller.
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    return text;
}

// The prediction in words; "-" where the chart predicts nothing (a column without a curve, or a
// measured force beyond the next curve).
std::string prediction_text(const RampChart& chart) {
    if (!chart.predicted_rpm || !chart.gap) {
        return "Delta RPM previsto: -";
    }
    return "Delta RPM previsto: " + format_fixed(*chart.predicted_rpm, 0) +
           " giri/min  (Δ rispetto attuale: " + format_signed(*chart.gap, 0) + ")";
}

// Two items side by side when the width allows, else one above the other: the statistics of
// both columns keep their lines whole (they do not wrap) at the window's smallest size too.
class SideBySideLayout : public QLayout {
  public:
    explicit SideBySideLayout(QWidget* parent) : QLayout(parent) {}
    // QLayout leaves the items of a subclass to that subclass, so they are deleted here. The loop
    // ends because takeAt gives null once the list is empty. Deleting an item does not delete the
    // label it wraps, which belongs to the parent widget.
    ~SideBySideLayout() override {
        while (QLayoutItem* item = takeAt(0)) {
            delete item;
        }
    }

    // Called by QLayout::addWidget with a new item, which this layout owns until takeAt hands it
    // back.
    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    // Qt walks a layout by raising the index until it gets null, so an index past the end must be
    // answered rather than treated as an error.
    QLayoutItem* itemAt(int i) const override {
        return i >= 0 && i < count() ? items_[static_cast<std::size_t>(i)] : nullptr;
    }
    QLayoutItem* takeAt(int i) override {
        if (i < 0 || i >= count()) {
            return nullptr;
        }
        QLayoutItem* item = items_[static_cast<std::size_t>(i)];
        items_.erase(items_.begin() + i);
        return item;
    }

    QSize sizeHint() const override { return with_margins(side_by_side_size()); }
    // The narrowest shape is the stacked one, so the minimum pairs the widest item with the
    // stacked height. For items of 200x150 and 180x150, spacing 12 and margins 12, 10, 12, 10,
    // this is 224x332, while sizeHint, with both side by side, is 436x170.
    QSize minimumSize() const override {
        int width = 0;
        for (const QLayoutItem* item : items_) {
            width = std::max(width, item->sizeHint().width());
        }
        return with_margins(QSize(width, stacked_height()));
    }
    bool hasHeightForWidth() const override { return true; }
    // Must choose the arrangement by the same test as setGeometry, or the height reserved would
    // not match the items placed. With the sizes from minimumSize's example, width 436 leaves 412
    // inside, just enough for two columns, and gives 170; width 435 leaves 411 and gives 332.
    int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        const int inner = width - m.left() - m.right();
        return (fits_side_by_side(inner) ? side_by_side_size().height() : stacked_height()) +
               m.top() + m.bottom();
    }
    void setGeometry(const QRect& rect) override {
        // The base class stores the rectangle that geometry() reports.
        QLayout::setGeometry(rect);
        const QRect inner = rect.marginsRemoved(contentsMargins());
        const bool wide = fits_side_by_side(inner.width());
        // Assumes two items. When they fit side by side, half is at least the wider item's hint,
        // so no line is cut; an odd pixel left by the division stays unused at the right.
        const int half = (inner.width() - spacing()) / 2;
        int x = inner.left();
        int y = inner.top();
        for (QLayoutItem* item : items_) {
            // Items keep their hinted height, so spare height stays empty below them.
            const int height = item->sizeHint().height();
            if (wide) {
                item->setGeometry(QRect(x, y, half, height));
                x += half + spacing();
            } else {
                item->setGeometry(QRect(x, y, inner.width(), height));
                y += height + spacing();
            }
        }
    }

  private:
    // Columns of equal width, each as wide as the wider item.
    QSize side_by_side_size() const {
        int width = 0;
        int height = 0;
        for (const QLayoutItem* item : items_) {
            width = std::max(width, item->sizeHint().width());
            height = std::max(height, item->sizeHint().height());
        }
        // The max keeps an empty layout from getting a negative width of minus one spacing;
        // stacked_height guards its height the same way.
        return {count() * width + std::max(count() - 1, 0) * spacing(), height};
    }
    int stacked_height() const {
        int height = 0;
        for (const QLayoutItem* item : items_) {
            height += item->sizeHint().height();
        }
        return height + std::max(count() - 1, 0) * spacing();
    }
    bool fits_side_by_side(int inner_width) const {
        // Compares without margins, so callers must pass the inner width.
        return inner_width >= side_by_side_size().width();
    }
    QSize with_margins(QSize size) const {
        const QMargins m = contentsMargins();
        return size.grownBy(m);
    }

    std::vector<QLayoutItem*> items_;
};

}  // namespace

ClutchFrame::ClutchFrame(QWidget* parent, std::shared_ptr<SessionSetup> session,
                         std::shared_ptr<SessionSetup> previous_session)
    : QFrame(parent), session_(std::move(session)), previous_session_(std::move(previous_session)) {
    if (!session_) {
        session_ = std::make_shared<SessionSetup>();
    }
    // The order matters: create_widgets fills the inputs from values_, and update_calculations
    // reads those inputs and writes to the labels and the chart.
    load_clutch_data();
    create_widgets();
    update_calculations();
}

void ClutchFrame::load_clutch_data() {
    // Both pointers lead into objects this panel keeps alive: the sessions through its shared
    // pointers, own_current_ as a member. Without a previous session the current column therefore
    // still works, but what is saved for it stays in the panel.
    data_next_ = &session_->engine.clutch_data;
    data_current_ = previous_session_ ? &previous_session_->engine.clutch_data : &own_current_;
    values_ = load_clutch_values(*data_next_, *data_current_);
}

void ClutchFrame::save_clutch_data() {
    // The shown brand and texts must reach values_ first, because the next call writes out values_
    // and not the inputs. Plate lists are already there from on_plates_changed; input_text gives
    // an empty text for their keys.
    read_clutch_inputs(values_, shown_brand(), input_text());
    write_clutch_values(values_, *data_next_, *data_current_);
}

void ClutchFrame::create_widgets() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->addWidget(build_inputs(), 0, 0);
    grid->addWidget(build_results(), 0, 1);
    // The columns share the width 3 to 4 until the left one would drop below its minimum: 380 * 7
    // / 3 is about 887, so with less than that to share the left column holds 380 px and the right
    // one gives way.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 4);
    grid->setColumnMinimumWidth(0, INPUTS_MIN_WIDTH);
    grid->setRowStretch(0, 1);

    // Connected once every input exists, so no calculation sees a half-built panel.
    connect(brand_selector_, &SegmentedButton::picked, this,
            [this](const QString& value) { on_brand_changed(value); });
    for (const ClutchSide side : CLUTCH_SIDES) {
        // Plate inputs need their own handler because their text has to be parsed into values_
        // before anything is recalculated. textEdited fires for typing but not for setText, so
        // filling an input from code starts no calculation.
        for (QLineEdit* plates : {friction_[index(side)], steel_[index(side)]}) {
            connect(plates, &QLineEdit::textEdited, this, [this] { on_plates_changed(); });
        }
        for (QLineEdit* number : {stack_[index(side)], housing_[index(side)]}) {
            connect(number, &QLineEdit::textEdited, this, [this] { on_input_changed(); });
        }
    }
    connect(delta_rpm_, &QLineEdit::textEdited, this, [this] { on_input_changed(); });
}

QWidget* ClutchFrame::build_inputs() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(INPUTS_MIN_WIDTH);
    auto* content = new QWidget;
    set_surface(content, Colour::transparent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(10);

    // Clutch type.
    QFrame* type_card = card();
    auto* type_column = new QVBoxLayout(type_card);
    type_column->addWidget(label(ui_text("clutch_type_label"), 11, FontStyle::bold));
    QStringList brands;
    for (const std::string_view brand : CLUTCH_BRANDS) {
        brands << to_qstring(brand);
    }
    brand_selector_ = new SegmentedButton(brands);
    // Shows the held brand before the picked signal is connected, so this first setting cannot
    // reach on_brand_changed.
    brand_selector_->set_value(to_qstring(values_.brand));
    type_column->addWidget(brand_selector_, 0, Qt::AlignLeft);
    column->addWidget(type_card);

    // Plate stacks of both columns.
    QFrame* stacks_card = card();
    auto* stacks = new QHBoxLayout(stacks_card);
    stacks->setSpacing(12);
    for (const ClutchSide side : CLUTCH_SIDES) {
        auto* frame = new QWidget;
        auto* side_column = new QVBoxLayout(frame);
        side_column->setContentsMargins(0, 0, 0, 0);
        side_column->setSpacing(3);
        const bool is_current = side == ClutchSide::current;
        QLabel* title = label(ui_text(is_current ? "current_session_label" : "next_session_label"),
                              11, FontStyle::bold);
        set_text_colour(title, is_current ? Colour::subdued_text : Colour::accent_fixed_text);
        side_column->addWidget(title);
        const std::size_t i = index(side);
        friction_[i] = add_input(side_column, "friction_discs_label", side, FRICTION_PLATES_KEY,
                                 is_current ? QStringLiteral("es. 3.0, 3.0...") : QString());
        steel_[i] = add_input(side_column, "steel_discs_label", side, STEEL_PLATES_KEY,
                              is_current ? QStringLiteral("es. 2.0, 2.0...") : QString());
        stack_[i] = add_input(side_column, "measured_stack_label", side, MEASURED_STACK_KEY, {});
        housing_[i] = add_input(side_column, "housing_space_label", side, HOUSING_SPACE_KEY, {});
        stacks->addWidget(frame, 1);
    }
    column->addWidget(stacks_card);

    // Springs: the title and the rows of the held brand.
    QFrame* springs_card = card();
    // Kept as a member because setup_spring_inputs adds a fresh block of rows to this layout after
    // each brand change.
    springs_body_ = new QVBoxLayout(springs_card);
    springs_title_ = label(ui_text("spring_params_label"), 11, FontStyle::bold);
    springs_body_->addWidget(springs_title_);
    // Needs springs_body_ and springs_title_ to exist already: it adds the rows to the first and
    // rewrites the text of the second.
    setup_spring_inputs();
    column->addWidget(springs_card);

    // Slip analysis.
    QFrame* slip_card = card();
    auto* slip_column = new QVBoxLayout(slip_card);
    slip_column->addWidget(label(ui_text("rpm_delta_analysis_label"), 11, FontStyle::bold));
    auto* slip_row = new QHBoxLayout;
    slip_row->addWidget(label(ui_text("delta_rpm_detected_label"), 10));
    delta_rpm_ = value_input(held_value_text(values_.delta_rpm));
    delta_rpm_->setFixedSize(DELTA_INPUT_WIDTH, INPUT_HEIGHT);
    slip_row->addWidget(delta_rpm_);
    slip_row->addStretch(1);
    slip_column->addLayout(slip_row);
    column->addWidget(slip_card);

    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QLineEdit* ClutchFrame::add_input(QVBoxLayout* column, std::string_view label_key, ClutchSide side,
                                  std::string_view key, const QString& hint) {
    column->addWidget(label(ui_text(label_key), 10));
    // at() throws if the column lacks the key, so load_clutch_values has to supply it for both
    // sides. The input is returned unconnected; create_widgets connects it later.
    QLineEdit* input = value_input(held_value_text(values_.column(side).at(std::string(key))));
    input->setPlaceholderText(hint);
    input->setFixedHeight(INPUT_HEIGHT);
    column->addWidget(input);
    return input;
}

QWidget* ClutchFrame::build_results() {
    auto* results = new QWidget;
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* stats_card = new QFrame;
    set_surface(stats_card, Colour::band, 8);
    auto* stats = new SideBySideLayout(stats_card);
    stats->setContentsMargins(12, 10, 12, 10);
    stats->setSpacing(12);
    for (const ClutchSide side : CLUTCH_SIDES) {
        const bool is_current = side == ClutchSide::current;
        // The template text is a filler: update_calculations replaces it before the constructor
        // returns, as update_plot does for the prediction below.
        QLabel* l = label(ui_text(is_current ? "stats_curr_tmpl" : "stats_next_tmpl"), 11);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(false);
        // The statistics card is dark in both looks: the current column takes the light text
        // of the buttons, the next column the fixed orange.
        set_text_colour(l, is_current ? Colour::button_text : Colour::accent_fixed_text);
        stats->addWidget(l);
        stats_[index(side)] = l;
    }
    column->addWidget(stats_card);

    chart_ = new ClutchChart;
    column->addWidget(chart_, 1);

    prediction_ = label(ui_text("delta_rpm_est_tmpl"), 13, FontStyle::bold);
    set_text_colour(prediction_, Colour::positive_text);
    // The prediction is the panel's widest line: at the window's smallest size it takes a
    // second line rather than widening the column past the tab.
    prediction_->setWordWrap(true);
    column->addWidget(prediction_);
    return results;
}

void ClutchFrame::setup_spring_inputs() {
    // The map is emptied before its widgets are given up, so spring_input cannot return an input
    // that belongs to the earlier brand's rows.
    spring_inputs_.clear();
    dispose_later(spring_rows_);
    spring_rows_ = new QWidget;
    auto* grid = new QGridLayout(spring_rows_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    QLabel* current_header = label(ui_text("clutch_col_current"), 11, FontStyle::bold);
    set_text_colour(current_header, Colour::muted_text);
    grid->addWidget(current_header, 0, 1);
    QLabel* next_header = label(ui_text("clutch_col_next"), 11, FontStyle::bold);
    set_text_colour(next_header, Colour::accent_fixed_text);
    grid->addWidget(next_header, 0, 2);

    // Goes by the held brand, not the one shown in the selector, so a caller that changes the
    // brand must update values_.brand first.
    const bool oem = is_oem_clutch(values_.brand);
    const std::vector<SpringRow> rows =
        oem ? std::vector<SpringRow>(OEM_ROWS.begin(), OEM_ROWS.end())
            : std::vector<SpringRow>(PROGRESSIVE_ROWS.begin(), PROGRESSIVE_ROWS.end());
    // Row 0 holds the column headers.
    int row = 1;
    for (const SpringRow& spring : rows) {
        if (spring.value_key.empty()) {
            QLabel* separator =
                label(QStringLiteral("── ") + ui_text(spring.label_key) + QStringLiteral(" ──"), 10,
                      FontStyle::bold);
            set_text_colour(separator, Colour::separator_text);
            separator->setContentsMargins(0, SEPARATOR_SPACE, 0, 0);
            // Spans the label column and both input columns, so it takes up three cells of the
            // grid; spring_row_texts has to allow for that.
            grid->addWidget(separator, row++, 0, 1, 3, Qt::AlignLeft);
            continue;
        }
        grid->addWidget(label(ui_text(spring.label_key), 11), row, 0, Qt::AlignLeft);
        std::array<QLineEdit*, 2> inputs{};
        for (const ClutchSide side : CLUTCH_SIDES) {
            QLineEdit* input = value_input(
                held_value_text(values_.column(side).at(std::string(spring.value_key))));
            input->setFixedWidth(SPRING_INPUT_WIDTH);
            connect(input, &QLineEdit::textEdited, this, [this] { on_input_changed(); });
            // Relies on index() giving 0 for the current side and 1 for the next, which puts the
            // inputs in columns 1 and 2 under their headers.
            grid->addWidget(input, row, 1 + static_cast<int>(index(side)), Qt::AlignLeft);
            inputs[index(side)] = input;
        }
        // emplace keeps an existing entry, so a value key repeated within one table would leave
        // the later row's inputs out of reach of the calculations.
        spring_inputs_.emplace(std::string(spring.value_key), inputs);
        ++row;
    }
    springs_body_->addWidget(spring_rows_);

    set_plain_text(springs_title_,
                   oem ? ui_text("spring_params_oem")
                       : ui_text("spring_params_progressive", {{"brand", values_.brand}}));
}

void ClutchFrame::on_brand_changed(const QString& value) {
    const std::string brand = value.toStdString();
    // Picking the held brand again must not rebuild the rows: they would be refilled from values_
    // and lose what was typed in them.
    if (brand == values_.brand) {
        return;
    }
    // Set before the rebuild, which picks its row table and title by this field.
    values_.brand = brand;
    setup_spring_inputs();
    update_calculations();
}

void ClutchFrame::on_plates_changed() {
    for (const ClutchSide side : CLUTCH_SIDES) {
        for (const auto& [input, key] : {std::pair{friction_[index(side)], FRICTION_PLATES_KEY},
                                         std::pair{steel_[index(side)], STEEL_PLATES_KEY}}) {
            // A text that does not read as a plate list changes nothing, so while an entry is half
            // typed the calculations go on with the last list that could be read.
            if (const auto plates = read_plate_list(input->text().toStdString())) {
                values_.column(side)[std::string(key)] = Json(*plates);
            }
        }
    }
    update_calculations();
}

void ClutchFrame::on_input_changed() {
    update_calculations();
}

void ClutchFrame::update_calculations() {
    // Passes the held values together with a reader for the shown texts, so numbers typed since
    // the last save count without being stored in values_.
    const ClutchStatistics statistics =
        compute_clutch_statistics(shown_brand(), values_, input_text());
    for (const ClutchSide side : CLUTCH_SIDES) {
        set_plain_text(stats_[index(side)],
                       to_qstring(statistics_text(statistics.column(side), side,
                                                  statistics.springs_available)));
    }
    // The chart depends on the statistics: each column's preload comes from the result just
    // computed, so the plot is updated last.
    update_plot(statistics.column(ClutchSide::current).chart_preload,
                statistics.column(ClutchSide::next).chart_preload);
}

void ClutchFrame::update_plot(double preload_spring_curr, double preload_spring_next) {
    // The one RampChart feeds both the drawing and the sentence below it, which keeps the two in
    // agreement.
    const RampChart chart =
        compute_ramp_chart(shown_brand(), preload_spring_curr, preload_spring_next, input_text());
    chart_->draw_chart(chart);
    set_plain_text(prediction_, to_qstring(prediction_text(chart)));
}

QLineEdit* ClutchFrame::spring_input(ClutchSide side, std::string_view key) const {
    // Finds nothing for a key that belongs to the other brand's rows; the null this gives becomes
    // an empty text in input_text.
    const auto it = spring_inputs_.find(key);
    return it == spring_inputs_.end() ? nullptr : it->second[index(side)];
}

QStringList ClutchFrame::spring_row_texts() const {
    QStringList texts;
    QList<const QLabel*> seen;  // a separator spans three cells
    // The cast is unchecked and holds because setup_spring_inputs gives spring_rows_ a
    // QGridLayout. Change both together.
    const auto* grid = static_cast<QGridLayout*>(spring_rows_->layout());
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int col = 0; col < grid->columnCount(); ++col) {
            const QLayoutItem* item = grid->itemAtPosition(row, col);
            // The cast to QLabel drops the line edits as well as empty cells, leaving headers,
            // separators and row labels.
            const auto* text = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            // itemAtPosition returns the same item for each cell it spans, so without this check a
            // separator would be listed three times.
            if (text != nullptr && !seen.contains(text)) {
                seen << text;
                texts << text->text();
            }
        }
    }
    return texts;
}

std::string ClutchFrame::shown_brand() const {
    // Falls back to the held brand while the selector does not exist yet or shows no choice.
    const QString shown = brand_selector_ ? brand_selector_->value() : QString();
    return shown.isEmpty() ? values_.brand : shown.toStdString();
}

ClutchInputText ClutchFrame::input_text() const {
    // Captures the panel and not the texts: each call reads the input as it is at that moment and
    // looks up spring inputs afresh, so it stays valid after the rows are rebuilt. It must not
    // outlive the panel.
    return [this](ClutchSide side, std::string_view key) -> std::string {
        const QLineEdit* input = nullptr;
        if (key == MEASURED_STACK_KEY) {
            input = stack_[index(side)];
        } else if (key == HOUSING_SPACE_KEY) {
            input = housing_[index(side)];
        } else if (key == DELTA_RPM_KEY) {
            input = delta_rpm_;
        } else {
            // Each remaining key is taken as a spring key. One without an input, such as a plate
            // list key or a spring of the other brand, ends up as an empty text.
            input = spring_input(side, key);
        }
        return input != nullptr ? input->text().toStdString() : std::string();
    };
}

}  // namespace ombrivo
