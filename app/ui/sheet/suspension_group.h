#pragma once

// What the fork and the shock tab share: the fields shown in two columns, and the layout.
//
// Each tab lists its fields in a table: the group and label of each row and the text it edits,
// a field of the fork or shock settings or, for the fork height and the shock length, a text of
// the card's geometry (one for both fork columns, one per shock column). The current column
// shows the card's current text, or the previous session's plan for it (its next column) when
// the card's is empty; the next column shows the card's next text. The copy writes the current
// column first and the next one last, trimmed, so a text both columns share (the fork height)
// keeps the next column's value; when the next column's entry is empty, the current one's
// stays, so a value the rider typed never vanishes unseen.
//
// Each tab edits a current and a next column side by side, in framed groups: the group's title
// in the accent colour, the captions of the two columns, then one row per field with its label
// and two plain 70 px entries. The inputs scroll at the left of the tab and the force plot takes
// its right. Each side starts from its natural width, the inputs' as built and the plot's 400
// px, and the width left over goes four parts to the inputs and one to the plot, as in a grid
// whose weights share out only the spare width. On a narrower sheet the plot gives way first,
// down to 300 px; then the inputs down to their minimum (the shock tab's bump-rubber columns
// stack there), and only then the plot further, so that no input is ever cut off.

#include <QFrame>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/force_curve.h"
#include "models/geometry_settings.h"
#include "ui/common/view_text.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace ombrivo {

class CaptionedScrollList;
class ForceCurvePlot;

// The inputs of one column, by field name in screen order.
using ColumnEntries = std::vector<std::pair<std::string_view, QLineEdit*>>;

// Gives the input of `field` in `entries`, null when there is none.
QLineEdit* find_entry(const ColumnEntries& entries, std::string_view field);
// Gives the text of the input of `field`, as typed.
std::string typed_text(const ColumnEntries& entries, std::string_view field);

// One row of a tab's table of fields.
template <typename Settings>
struct SuspensionField {
    const char* group_key;  // translation key of the group title
    const char* label_key;  // translation key of the row label
    const char* name;       // the field's name
    // The text edited: a field of the settings, or with none a text of the card's geometry,
    // the first for the current column and the second for the next one.
    std::string Settings::*member;
    std::string GeometrySettings::*current_geometry = nullptr;
    std::string GeometrySettings::*next_geometry = nullptr;
};

// Gives the text behind `field` in one column of a card (or of a previous card).
template <typename Settings, typename SettingsRef, typename GeometryRef>
auto& column_text(const SuspensionField<Settings>& field, SettingsRef& settings,
                  GeometryRef& geometry, bool current) {
    return field.member != nullptr
               ? settings.*field.member
               : geometry.*(current ? field.current_geometry : field.next_geometry);
}

class SuspensionGroup : public QFrame {
    Q_OBJECT

  public:
    // A group titled with the text of title_key whose labels wrap at 140 px with wrap_labels.
    SuspensionGroup(std::string_view title_key, bool wrap_labels, QWidget* parent = nullptr);

    // Adds a row labelled with the text of label_key; gives its current and next inputs.
    std::pair<QLineEdit*, QLineEdit*> add_row(std::string_view label_key);
    // The width its widest label asks for (px), and the width to give the label column, so
    // that the inputs of several groups line up.
    int label_width() const;
    void set_label_width(int width);

  private:
    QGridLayout* grid_;
    bool wrap_labels_;
};

// Appends a new group titled with the text of title_key to `inputs`; gives it.
SuspensionGroup* add_group(CaptionedScrollList& inputs, std::string_view title_key,
                           bool wrap_labels);
// Gives every group's label column the width of the widest label among them.
void align_labels(const std::vector<SuspensionGroup*>& groups);

// Builds the groups of `fields` into `inputs`, one after the other, adding each row's inputs to
// `current` and `next`; labels wrap at 140 px with wrap_labels, otherwise all groups share the
// widest label's width. Gives the groups.
template <typename Settings, std::size_t N>
std::vector<SuspensionGroup*> build_groups(const std::array<SuspensionField<Settings>, N>& fields,
                                           bool wrap_labels, CaptionedScrollList& inputs,
                                           ColumnEntries& current, ColumnEntries& next) {
    std::vector<SuspensionGroup*> groups;
    std::string_view group_key;
    for (const SuspensionField<Settings>& field : fields) {
        if (groups.empty() || group_key != field.group_key) {
            group_key = field.group_key;
            groups.push_back(add_group(inputs, group_key, wrap_labels));
        }
        const auto [current_input, next_input] = groups.back()->add_row(field.label_key);
        current.emplace_back(field.name, current_input);
        next.emplace_back(field.name, next_input);
    }
    if (!wrap_labels) {
        align_labels(groups);
    }
    return groups;
}

// Shows both columns (see the top of this file); `planned` and `planned_geometry` are the
// previous session's next column and geometry, null without a previous session.
template <typename Settings, std::size_t N>
void show_columns(const std::array<SuspensionField<Settings>, N>& fields,
                  const ColumnEntries& current, const ColumnEntries& next,
                  const Settings& card_current, const Settings& card_next,
                  const GeometrySettings& geometry, const Settings* planned,
                  const GeometrySettings* planned_geometry) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string* text = &column_text(fields[i], card_current, geometry, true);
        if (text->empty() && planned != nullptr && planned_geometry != nullptr) {
            text = &column_text(fields[i], *planned, *planned_geometry, false);
        }
        current[i].second->clear();
        current[i].second->setText(to_qstring(*text));
    }
    for (std::size_t i = 0; i < N; ++i) {
        next[i].second->clear();
        next[i].second->setText(to_qstring(column_text(fields[i], card_next, geometry, false)));
    }
}

// Writes both columns into the card, trimmed: the current one first, then the next one.
template <typename Settings, std::size_t N>
void copy_columns(const std::array<SuspensionField<Settings>, N>& fields,
                  const ColumnEntries& current, const ColumnEntries& next, Settings& card_current,
                  Settings& card_next, GeometrySettings& geometry) {
    for (std::size_t i = 0; i < N; ++i) {
        column_text(fields[i], card_current, geometry, true) =
            trimmed_text(current[i].second->text());
    }
    for (std::size_t i = 0; i < N; ++i) {
        const bool shared =
            fields[i].member == nullptr && fields[i].current_geometry == fields[i].next_geometry;
        std::string text = trimmed_text(next[i].second->text());
        if (!(shared && text.empty())) {
            column_text(fields[i], card_next, geometry, false) = std::move(text);
        }
    }
}

// Computes the current column's curve and the next one's with `calculate` (true: current) and
// draws both on `plot` under `title`. A column whose inputs are no number, and any failure, is
// written to the console after `error_prefix`.
void redraw_force_curves(ForceCurvePlot& plot,
                         const std::function<CurveResult(bool current)>& calculate,
                         const QString& title, const std::string& error_prefix);

// The "update chart" button of both tabs: 200 by 32 px, accent colours.
QPushButton* update_chart_button();
// Lays `tab` out with `inputs` at left and `plot` at right (see the top of this file); the
// inputs' minimum width is their content's minimum as it stands, their natural width that or
// natural_content_width (px), whichever is wider.
void lay_out_suspension_tab(QWidget* tab, CaptionedScrollList* inputs, QWidget* plot,
                            int natural_content_width = 0);

}  // namespace ombrivo
