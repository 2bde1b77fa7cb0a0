#include "ui/sheet/suspension_group.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <exception>
#include <string>

#include "text/console.h"
#include "ui/charts/force_curve_plot.h"
#include "ui/common/appearance.h"
#include "ui/common/captioned_scroll_list.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/sheet/sheet_tab.h"

namespace ombrivo {

namespace {

constexpr int ENTRY_WIDTH = 70;  // px
constexpr int LABEL_WRAP = 140;  // px
constexpr int INPUTS_WEIGHT = 4;
constexpr int PLOT_WEIGHT = 1;
constexpr int PLOT_COMFORT_WIDTH = 300;  // px
constexpr int PLOT_MINIMUM_WIDTH = 200;  // px

QLabel* caption(std::string_view key, Colour tone) {
    QLabel* label = plain_label(ui_text(key));
    set_pixel_font(label, 11, FontStyle::bold);
    set_text_colour(label, tone);
    return label;
}

// The tab's row: the inputs (first item) at left, the plot (second) at right; see the top of
// suspension_group.h. The width is shared out in this order: natural widths first with the
// spare width four to one; short of that the plot gives way down to a comfortable width, then
// the inputs down to their minimum, then the plot down to its own minimum.
class WeightedRow : public QLayout {
  public:
    WeightedRow(QWidget* parent, int inputs_natural, int inputs_minimum)
        : QLayout(parent), inputs_natural_(inputs_natural), inputs_minimum_(inputs_minimum) {
        setContentsMargins(6, 6, 6, 6);
        setSpacing(8);
    }
    // QLayout leaves its items to the subclass, so they are freed here. takeAt removes each from
    // the list first, and its null for an empty list ends the loop. Deleting an item does not
    // delete the widget it manages.
    ~WeightedRow() override {
        while (QLayoutItem* item = takeAt(0)) {
            delete item;
        }
    }
    WeightedRow(const WeightedRow&) = delete;
    WeightedRow& operator=(const WeightedRow&) = delete;

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

    QSize sizeHint() const override { return total(inputs_natural_, &QLayoutItem::sizeHint); }
    QSize minimumSize() const override { return total(inputs_minimum_, &QLayoutItem::minimumSize); }

    // With a natural width of 500, a minimum of 350 and a plot hint of 400, a shared width of 1000
    // has 100 to spare and gives 580 and 420. At 850 the inputs keep 500 and the plot takes 350;
    // at 700 the split is 400 and 300, at 600 it is 350 and 250. At 500 the plot would be left
    // with 150, so it is held at 200 and the inputs get 300.
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        // Both items are needed below, and the row holds fewer while it is being filled.
        if (items_.size() != 2) {
            return;
        }
        const QRect area = rect.marginsRemoved(contentsMargins());
        const int width = area.width() - spacing();
        const int plot = items_[1]->sizeHint().width();
        int inputs = inputs_natural_;
        if (width >= inputs_natural_ + plot) {
            // Multiplying before dividing matters in integers, where 4 / 5 alone would be 0. A
            // rounding loss goes to the plot, which takes what the inputs leave.
            inputs +=
                (width - inputs_natural_ - plot) * INPUTS_WEIGHT / (INPUTS_WEIGHT + PLOT_WEIGHT);
        } else if (width < inputs_natural_ + PLOT_COMFORT_WIDTH) {
            inputs = std::max(inputs_minimum_, width - PLOT_COMFORT_WIDTH);
            if (width - inputs < PLOT_MINIMUM_WIDTH) {
                inputs = std::max(0, width - PLOT_MINIMUM_WIDTH);
            }
        }
        items_[0]->setGeometry(QRect(area.left(), area.top(), inputs, area.height()));
        items_[1]->setGeometry(QRect(area.left() + inputs + spacing(), area.top(),
                                     std::max(0, width - inputs), area.height()));
    }

  private:
    // The items stand side by side, so the taller one sets the height while the widths add up. The
    // inputs' width is passed in, not asked of the item.
    QSize total(int inputs_width, QSize (QLayoutItem::*size)() const) const {
        int height = 0;
        for (const QLayoutItem* item : items_) {
            height = std::max(height, (item->*size)().height());
        }
        const int plot = items_.size() > 1 ? (items_[1]->*size)().width() : 0;
        const QMargins m = contentsMargins();
        return QSize(inputs_width + plot + m.left() + m.right() + spacing(),
                     height + m.top() + m.bottom());
    }

    int inputs_natural_;
    int inputs_minimum_;
    QList<QLayoutItem*> items_;
};

}  // namespace

SuspensionGroup::SuspensionGroup(std::string_view title_key, bool wrap_labels, QWidget* parent)
    : QFrame(parent), grid_(new QGridLayout(this)), wrap_labels_(wrap_labels) {
    set_surface(this, Colour::frame_inner, 6);
    grid_->setContentsMargins(10, 8, 10, 10);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(4);
    grid_->addWidget(sheet::section_title(ui_text(title_key)), 0, 0, 1, 3);
    grid_->addWidget(caption("current_session_label", Colour::muted_text), 1, 1);
    grid_->addWidget(caption("next_session_label", Colour::accent_fixed_text), 1, 2);
    // The inputs stay at their width; the spare width goes after them.
    grid_->setColumnStretch(3, 1);
}

std::pair<QLineEdit*, QLineEdit*> SuspensionGroup::add_row(std::string_view label_key) {
    const QString label_text = ui_text(label_key);
    // This is the next free row, 2 for the first field and 3 for the second, as the grid grows
    // with each row added.
    const int row = grid_->rowCount();
    QLabel* label = plain_label(label_text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (wrap_labels_) {
        // Lines break between words only: a unit such as "(N/mm):" stays whole.
        QString shown = label_text;
        // U+2060 is the word joiner, an invisible character that forbids a line break where it
        // stands, so the text after a slash stays on the slash's line.
        shown.replace(QStringLiteral("/"), QStringLiteral("/\u2060"));
        label->setText(shown);
        label->setWordWrap(true);
        label->setFixedWidth(LABEL_WRAP);
    }
    grid_->addWidget(label, row, 0);
    std::pair<QLineEdit*, QLineEdit*> inputs{new QLineEdit, new QLineEdit};
    for (QLineEdit* input : {inputs.first, inputs.second}) {
        input->setFixedWidth(ENTRY_WIDTH);
    }
    grid_->addWidget(inputs.first, row, 1);
    grid_->addWidget(inputs.second, row, 2);
    return inputs;
}

int SuspensionGroup::label_width() const {
    int widest = 0;
    // Starting at row 2 leaves out the title, which begins in column 0 but spans three columns and
    // could pass for a very wide label.
    for (int row = 2; row < grid_->rowCount(); ++row) {
        if (const QLayoutItem* item = grid_->itemAtPosition(row, 0)) {
            widest = std::max(widest, item->sizeHint().width());
        }
    }
    return widest;
}

void SuspensionGroup::set_label_width(int width) {
    grid_->setColumnMinimumWidth(0, width);
}

SuspensionGroup* add_group(CaptionedScrollList& inputs, std::string_view title_key,
                           bool wrap_labels) {
    auto* group = new SuspensionGroup(title_key, wrap_labels);
    inputs.add_row(group);
    return group;
}

// The widest label may be in the last group, so measuring ends before any width is set: widths of
// 90, 120 and 105 all become 120.
void align_labels(const std::vector<SuspensionGroup*>& groups) {
    int widest = 0;
    for (const SuspensionGroup* group : groups) {
        widest = std::max(widest, group->label_width());
    }
    for (SuspensionGroup* group : groups) {
        group->set_label_width(widest);
    }
}

// A missing field reads the same as an empty input, and the text is not trimmed.
std::string typed_text(const ColumnEntries& entries, std::string_view field) {
    const QLineEdit* entry = find_entry(entries, field);
    return entry == nullptr ? std::string() : entry->text().toStdString();
}

// Both curves are computed before anything is drawn, so an exception from either calculation
// leaves the plot as it was. A column that is neither drawn nor unreadable is left out without a
// message.
void redraw_force_curves(ForceCurvePlot& plot,
                         const std::function<CurveResult(bool current)>& calculate,
                         const QString& title, const std::string& error_prefix) {
    try {
        const CurveResult current = calculate(true);
        const CurveResult next = calculate(false);
        for (const CurveResult* column : {&current, &next}) {
            if (column->status == CurveStatus::unreadable) {
                console_line(error_prefix + column->reason);
            }
        }
        // The pointers lead to locals of this function and are valid only until it returns; null
        // stands for a column without a curve.
        plot.show_curves(current.status == CurveStatus::drawn ? &current.curve : nullptr,
                         next.status == CurveStatus::drawn ? &next.curve : nullptr, title);
    } catch (const std::exception& e) {
        console_line(error_prefix + e.what());
    } catch (...) {
        console_line(error_prefix + "unknown error");
    }
}

// Compares the text of the names, not their addresses, and gives the first match if a name occurs
// twice.
QLineEdit* find_entry(const ColumnEntries& entries, std::string_view field) {
    for (const auto& [name, entry] : entries) {
        if (name == field) {
            return entry;
        }
    }
    return nullptr;
}

QPushButton* update_chart_button() {
    auto* button = new QPushButton(ui_text("update_chart_btn"));
    set_fixed_button_size(button, QSize(200, 32));
    set_button_style(button, ButtonStyle::accent);
    button->setAutoDefault(false);
    return button;
}

void lay_out_suspension_tab(QWidget* tab, CaptionedScrollList* inputs, QWidget* plot,
                            int natural_content_width) {
    // The list is never narrower than its content's minimum as built; should rows added later
    // need more, it scrolls sideways too rather than cut them off.
    QScrollArea* area = inputs->scroll_area();
    set_surface(inputs->content(), Colour::frame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QMargins frame = inputs->layout()->contentsMargins();
    // Room for the vertical scroll bar is reserved even while it is hidden. With a bar of 14 and
    // margins of 3 on each side the allowance is 20, so content of 330 gives a minimum of 350 and
    // a natural content width of 480 gives 500.
    const int allowance =
        area->verticalScrollBar()->sizeHint().width() + frame.left() + frame.right();
    const int minimum = inputs->content()->minimumSizeHint().width() + allowance;
    inputs->setMinimumWidth(minimum);
    // Taking the larger keeps the natural width from falling below the minimum, which
    // WeightedRow's split relies on; the default of 0 makes the two equal.
    const int natural = std::max(minimum, natural_content_width + allowance);
    auto* row = new WeightedRow(tab, natural, minimum);
    // The order matters, as setGeometry treats item 0 as the inputs and item 1 as the plot.
    row->addWidget(inputs);
    row->addWidget(plot);
}

}  // namespace ombrivo
