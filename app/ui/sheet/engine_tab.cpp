#include "ui/sheet/engine_tab.h"

#include <cxxabi.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "calc/gear_chart_data.h"
#include "calc/gearing.h"
#include "models/engine_settings.h"
#include "translations/translations.h"
#include "ui/charts/gear_chart.h"
#include "ui/common/choice_box.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

constexpr int TOOTH_WIDTH = 40;          // px, entries and ratio labels of a tooth-count group
constexpr int SIM_RPM_WIDTH = 80;        // px
constexpr int GEAR_BOX_WIDTH = 70;       // px
constexpr int STRAIGHT_WIDTH = 90;       // px
constexpr int CHART_BUTTON_HEIGHT = 36;  // px
constexpr int RULE_LENGTH = 40;          // "─" characters of a separator
constexpr int PANEL_MARGIN = 6;          // px
constexpr int COLUMN_SPACING = 6;        // px
constexpr int ROW_SPACING = 4;           // px

const QStringList GEAR_CHOICES{"1", "2", "3", "4", "5", "6"};

// The help text shown when the chart cannot be scaled; fixed Italian, like the chart's labels.
const char* const CHART_HELP =
    "Per generare il grafico servono:\n"
    "• RPM max rettilineo\n"
    "• Marcia al max RPM\n"
    "• Velocità GPS\n"
    "• Rapportatura finale Attuale (pignone/corona)\n"
    "• Il rapporto interno della marcia indicata (colonna Attuale)";

QString text_of(std::string_view key) {
    return QString::fromStdString(t(key));
}

std::string text_in(const QLineEdit* entry) {
    return entry->text().toStdString();
}

QLabel* styled_label(const QString& text, int pixel_size, FontStyle style, Colour tone) {
    QLabel* label = plain_label(text);
    set_pixel_font(label, pixel_size, style);
    set_text_colour(label, tone);
    return label;
}

// A separator of up to RULE_LENGTH "─" characters: as many as the panel has room for, so a
// narrow window shortens the line instead of widening the panel.
class RuleLabel : public QLabel {
  public:
    RuleLabel() {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setTextFormat(Qt::PlainText);
        setText(QString(RULE_LENGTH, QChar(0x2500)));
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const int dash = std::max(1, fontMetrics().horizontalAdvance(QChar(0x2500)));
        const int room = contentsRect().width() - 2 * margin();
        setText(QString(std::clamp(room / dash, 0, RULE_LENGTH), QChar(0x2500)));
    }
};

QLabel* rule() {
    QLabel* label = new RuleLabel;
    set_pixel_font(label, 13, FontStyle::normal);
    set_text_colour(label, Colour::rule_text);
    return label;
}

// Puts the column headers "current" and "next" over columns 1 and 2 of row.
void add_column_headers(QGridLayout* grid, int row) {
    grid->addWidget(
        styled_label(text_of("current_session"), 11, FontStyle::bold, Colour::muted_text), row, 1,
        Qt::AlignLeft);
    grid->addWidget(
        styled_label(text_of("next_session"), 11, FontStyle::bold, Colour::accent_fixed_text), row,
        2, Qt::AlignLeft);
}

QLineEdit* entry(const QString& placeholder, int width) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(width);
    return field;
}

// A tooth-count entry: 40 px leave too little room inside the usual padding for three digits or
// the "Pri" hint, so its text sits closer to the border.
QLineEdit* tooth_entry(const QString& placeholder) {
    QLineEdit* field = entry(placeholder, TOOTH_WIDTH);
    sheet::tighten_padding(field);
    return field;
}

ChoiceBox* gear_box(const QString& initial) {
    auto* box = new ChoiceBox(GEAR_CHOICES);
    box->set_text(initial);
    box->setFixedWidth(GEAR_BOX_WIDTH);
    return box;
}

// A panel that scrolls only down: it is never narrower than its content (with room for the
// vertical scroll bar), so no horizontal scroll bar can show; with keep_height it is never
// lower than its content either, and scrolls not at all; with a head, a widget at the top of its
// content, it is never lower than the head, which shows without scrolling.
class PanelScroll : public QScrollArea {
  public:
    PanelScroll(bool keep_height, const QWidget* head) : keep_height_(keep_height), head_(head) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QSize minimumSizeHint() const override {
        QSize size = QScrollArea::minimumSizeHint();
        if (widget() == nullptr) {
            return size;
        }
        const int frame = 2 * frameWidth();
        const QSize content = widget()->minimumSizeHint();
        const int bar = keep_height_ ? 0 : verticalScrollBar()->sizeHint().width();
        size.setWidth(content.width() + frame + bar);
        if (keep_height_) {
            size.setHeight(widget()->sizeHint().height() + frame);
        } else if (head_ != nullptr) {
            const int head_height = head_->width() > 0 && head_->hasHeightForWidth()
                                        ? head_->heightForWidth(head_->width())
                                        : head_->sizeHint().height();
            size.setHeight(head_height + 2 * PANEL_MARGIN + frame);
        }
        return size;
    }

  private:
    bool keep_height_;
    const QWidget* head_;
};

// A scrollable panel around content, on the inner frame colour.
QScrollArea* scroll_panel(QWidget* content, bool keep_height, const QWidget* head = nullptr) {
    auto* scroll = new PanelScroll(keep_height, head);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    set_surface(scroll, Colour::frame_inner, 6);
    scroll->setWidget(content);
    // setWidget turns the content's fill on; the panel's surface shows through instead.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

ToothCounts teeth_of(const ToothEntries& group) {
    return {text_in(group.first), text_in(group.second)};
}

std::array<ToothCounts, GEAR_COUNT> teeth_of(const std::array<ToothEntries, 6>& rows) {
    std::array<ToothCounts, GEAR_COUNT> teeth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        teeth[i] = teeth_of(rows[i]);
    }
    return teeth;
}

void set_ratio(const ToothEntries& group) {
    set_plain_text(group.ratio,
                   QString::fromStdString(ratio_text(text_in(group.first), text_in(group.second))));
}

void show_teeth(const ToothEntries& group, const ToothCounts& teeth) {
    group.first->setText(QString::fromStdString(teeth.first));
    group.second->setText(QString::fromStdString(teeth.second));
    set_ratio(group);
}

// Shows the first six gears of a list; rows without an entry show nothing.
void show_gears(const std::array<ToothEntries, 6>& rows, const nlohmann::ordered_json& gears) {
    const std::vector<ToothCounts> teeth = gear_rows(gears);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        show_teeth(rows[i], i < teeth.size() ? teeth[i] : ToothCounts{});
    }
}

void show_final_drive(const ToothEntries& group, const std::string& stored) {
    show_teeth(group, split_final_drive(stored).value_or(ToothCounts{}));
}

// The kind of a failure as its type's name.
std::string kind_of(const std::exception& failure) {
    const char* mangled = typeid(failure).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

EngineTab::EngineTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    grid->addWidget(build_gearbox_panel(), 0, 0);
    grid->addWidget(build_side_panel(), 0, 1);

    engine_chart_frame_ = new QFrame;
    set_surface(engine_chart_frame_, Colour::frame_inner, 6);
    chart_layout_ = new QVBoxLayout(engine_chart_frame_);
    chart_layout_->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(engine_chart_frame_, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The rows share the spare height two to three, as laid out; the gearbox panel keeps at least
    // its natural height, so the six gears never hide behind a scroll bar while the chart area,
    // empty until a chart is drawn, takes the rest.
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);
    show_chart_label(text_of("chart_placeholder_msg"), Colour::muted_text, 12, true);
}

QWidget* EngineTab::build_gearbox_panel() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN);
    grid->setHorizontalSpacing(COLUMN_SPACING);
    grid->setVerticalSpacing(ROW_SPACING);
    grid->addWidget(sheet::section_title(text_of("internal_gearbox")), 0, 0, 1, 3);
    add_column_headers(grid, 1);
    const QString label = text_of("gear_label");
    for (std::size_t i = 0; i < gear_prev_entries_.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        grid->addWidget(plain_label(label + " " + QString::fromStdString(std::to_string(i + 1))),
                        row, 0);
        grid->addWidget(tooth_group(gear_prev_entries_[i], "Pri", "Sec", false), row, 1);
        grid->addWidget(tooth_group(gear_new_entries_[i], "Pri", "Sec", true), row, 2);
    }
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(static_cast<int>(gear_prev_entries_.size()) + 2, 1);
    return scroll_panel(content, true);
}

QWidget* EngineTab::build_side_panel() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN);
    column->setSpacing(ROW_SPACING);
    // The final drive and the simulator make the panel's head, which stays in view where the tab
    // has the room, so the simulator's result shows as the rider types; the straight-line data
    // and the chart button below it may scroll.
    auto* head = new QWidget;
    auto* head_column = new QVBoxLayout(head);
    head_column->setContentsMargins(0, 0, 0, 0);
    head_column->setSpacing(ROW_SPACING);
    column->addWidget(head);
    // Each section lines up its own labels, so the long labels of the simulator and the
    // straight-line data do not push the final-drive columns aside.
    const auto section = [](QVBoxLayout* into) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(COLUMN_SPACING);
        grid->setVerticalSpacing(ROW_SPACING);
        grid->setColumnStretch(3, 1);
        into->addLayout(grid);
        return grid;
    };
    const auto add_row = [](QGridLayout* grid, std::string_view key, QWidget* widget) {
        const int row = grid->rowCount();
        grid->addWidget(plain_label(text_of(key)), row, 0);
        grid->addWidget(widget, row, 1, 1, 2, Qt::AlignLeft);
    };

    head_column->addWidget(sheet::section_title(text_of("final_drive_section")));
    QGridLayout* drive = section(head_column);
    // The row's label stands above the column headers and its two tooth groups (column 0 stays
    // empty), so the panel needs no more width than the groups, in every language.
    drive->addWidget(plain_label(text_of("sprocket_crown")), 0, 1, 1, 2);
    add_column_headers(drive, 1);
    drive->addWidget(tooth_group(fd_prev_, "Pig", "Cor", false), 2, 1);
    drive->addWidget(tooth_group(fd_new_, "Pig", "Cor", false), 2, 2);
    head_column->addWidget(rule());

    head_column->addWidget(sheet::section_title(text_of("rpm_simulator")));
    QGridLayout* simulator = section(head_column);
    ent_sim_rpm_ = entry(QStringLiteral("es. 9000"), SIM_RPM_WIDTH);
    connect(ent_sim_rpm_, &QLineEdit::textEdited, this, [this] { run_simulation(); });
    add_row(simulator, "current_rpm", ent_sim_rpm_);
    cmb_sim_curr_gear_ = gear_box(QStringLiteral("1"));
    connect(cmb_sim_curr_gear_, &ChoiceBox::picked, this, [this] { run_simulation(); });
    add_row(simulator, "current_gear", cmb_sim_curr_gear_);
    cmb_sim_next_gear_ = gear_box(QStringLiteral("2"));
    connect(cmb_sim_next_gear_, &ChoiceBox::picked, this, [this] { run_simulation(); });
    add_row(simulator, "next_gear", cmb_sim_next_gear_);
    // The result takes the rest of its row, and the missing-ratios note wraps there.
    lbl_sim_result_ = styled_label(QStringLiteral("-"), 14, FontStyle::bold, Colour::accent_text);
    lbl_sim_result_->setWordWrap(true);
    const int result_row = simulator->rowCount();
    simulator->addWidget(plain_label(text_of("simulated_rpm")), result_row, 0);
    simulator->addWidget(lbl_sim_result_, result_row, 1, 1, 3);
    column->addWidget(rule());

    column->addWidget(sheet::section_title(text_of("straight_data_section")));
    QGridLayout* straight = section(column);
    ent_max_rpm_ = entry(QStringLiteral("es. 11500"), STRAIGHT_WIDTH);
    add_row(straight, "max_rpm_straight", ent_max_rpm_);
    cmb_max_rpm_gear_ = gear_box(QStringLiteral("6"));
    add_row(straight, "gear_at_max_rpm", cmb_max_rpm_gear_);
    ent_max_rpm_speed_ = entry(QStringLiteral("es. 145"), STRAIGHT_WIDTH);
    add_row(straight, "gps_speed", ent_max_rpm_speed_);

    btn_chart_ = new QPushButton(text_of("generate_comparison_chart"));
    btn_chart_->setFixedHeight(CHART_BUTTON_HEIGHT);
    btn_chart_->setAutoDefault(false);
    set_button_style(btn_chart_, ButtonStyle::chart);
    connect(btn_chart_, &QPushButton::clicked, this, [this] { gen_gear_chart(); });
    column->addWidget(btn_chart_);
    column->addStretch(1);
    side_panel_ = scroll_panel(content, false, head);
    return side_panel_;
}

QWidget* EngineTab::tooth_group(ToothEntries& group, const QString& first_hint,
                                const QString& second_hint, bool runs_simulation) {
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(3);
    group.first = tooth_entry(first_hint);
    group.second = tooth_entry(second_hint);
    group.ratio = plain_label(QStringLiteral("-"));
    group.ratio->setFixedWidth(TOOTH_WIDTH);
    line->addWidget(group.first);
    line->addWidget(plain_label(QStringLiteral("/")));
    line->addWidget(group.second);
    line->addWidget(group.ratio);
    line->addStretch(1);
    const ToothEntries* pair = &group;
    for (QLineEdit* field : {group.first, group.second}) {
        connect(field, &QLineEdit::textEdited, this, [this, pair, runs_simulation] {
            set_ratio(*pair);
            if (runs_simulation) {
                run_simulation();
            }
        });
    }
    return box;
}

const EngineSettings* EngineTab::prev_engine() const {
    return prev_session() != nullptr ? &prev_session()->engine : nullptr;
}

void EngineTab::populate() {
    const EngineSettings* previous = prev_engine();
    show_gears(gear_prev_entries_, current_gears_shown(session().engine_current.gears,
                                                       previous ? &previous->gears : nullptr));
    show_gears(gear_new_entries_, session().engine.gears);
    show_final_drive(fd_prev_,
                     current_final_drive_shown(session().engine_current.final_drive,
                                               previous ? &previous->final_drive : nullptr));
    show_final_drive(fd_new_, session().engine.final_drive);
    ent_sim_rpm_->clear();
}

void EngineTab::copy_to_session() {
    EngineSettings& current = session().engine_current;
    current.gears = gears_to_store(teeth_of(gear_prev_entries_));
    current.final_drive = final_drive_to_store(text_in(fd_prev_.first), text_in(fd_prev_.second),
                                               current.final_drive);
    EngineSettings& next = session().engine;
    next.gears = gears_to_store(teeth_of(gear_new_entries_));
    next.final_drive =
        final_drive_to_store(text_in(fd_new_.first), text_in(fd_new_.second), next.final_drive);
}

void EngineTab::run_simulation() {
    QString shown = QStringLiteral("-");
    const ShiftResult result = simulate_shift(
        ent_sim_rpm_->text().toStdString(), cmb_sim_curr_gear_->text().toStdString(),
        cmb_sim_next_gear_->text().toStdString(), gear_ratios(teeth_of(gear_new_entries_)),
        tooth_ratio(teeth_of(fd_prev_)), tooth_ratio(teeth_of(fd_new_)));
    if (result.status == ShiftStatus::done) {
        shown = QString::fromStdString(shift_text(result.engine_speed));
    } else if (result.status == ShiftStatus::missing_ratios) {
        shown = text_of("enter_gear_ratios");
    }
    set_plain_text(lbl_sim_result_, shown);
    // The panel keeps its head in view as the result changes its height; where the tab is too
    // low for that, the panel scrolls to the result.
    side_panel_->updateGeometry();
    side_panel_->ensureWidgetVisible(lbl_sim_result_, 0, PANEL_MARGIN);
}

void EngineTab::gen_gear_chart() {
    clear_chart_area();
    try {
        GearChartInputs inputs;
        inputs.max_rpm = text_in(ent_max_rpm_);
        inputs.reference_gear = cmb_max_rpm_gear_->text().toStdString();
        inputs.gps_speed = text_in(ent_max_rpm_speed_);
        inputs.final_drive_current = tooth_ratio(teeth_of(fd_prev_));
        inputs.final_drive_next = tooth_ratio(teeth_of(fd_new_));
        inputs.current = gear_ratios(teeth_of(gear_prev_entries_));
        inputs.next = gear_ratios(teeth_of(gear_new_entries_));
        const GearChartData data = gear_chart_data(inputs);
        if (data.status == GearChartStatus::missing_inputs) {
            show_chart_label(QString::fromUtf8(CHART_HELP), Colour::chart_note, 11, false);
            return;
        }
        if (data.status == GearChartStatus::failed) {
            throw std::out_of_range(data.failure);
        }
        chart_ = new GearChart(data, engine_chart_frame_);
        chart_layout_->addWidget(chart_);
        chart_->replot();
    } catch (const std::exception& failure) {
        std::cerr << "Gear chart failed: " << kind_of(failure) << ": " << failure.what() << '\n';
        clear_chart_area();
        show_chart_label(text_of("chart_error") + ": " + QString::fromStdString(failure.what()),
                         Colour::chart_error, 13, true);
    } catch (...) {
        std::cerr << "Gear chart failed: unknown failure\n";
        clear_chart_area();
        show_chart_label(text_of("chart_error"), Colour::chart_error, 13, true);
    }
}

void EngineTab::clear_chart_area() {
    // Nothing in the area is running a handler now (the button lives beside it), so its
    // widgets go at once and the area never holds two charts.
    while (QLayoutItem* item = chart_layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    chart_ = nullptr;
    chart_label_ = nullptr;
}

void EngineTab::show_chart_label(const QString& text, Colour tone, int pixel_size,
                                 bool centre_text) {
    chart_label_ = styled_label(text, pixel_size, FontStyle::normal, tone);
    chart_label_->setWordWrap(true);
    chart_label_->setAlignment(centre_text ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    chart_label_->setContentsMargins(20, 0, 20, 0);
    chart_layout_->addWidget(chart_label_, 1, centre_text ? Qt::Alignment() : Qt::AlignCenter);
}

}  // namespace ombrivo
