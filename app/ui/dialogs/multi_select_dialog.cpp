/*
 * Shows a dialog with three columns of tick boxes for brands, sizes and compounds, and hands the
 * ticked keys to a callback. The brand column is built once in the constructor; each brand toggle
 * rebuilds the other two from tyre_blocks. The lists brand_vars_, size_vars_ and compound_vars_
 * pair each key with its box, and the boxes themselves hold the state, which is read before a
 * rebuild and on saving. Saving runs the callback and then accepts the dialog.
 */
#include "ui/dialogs/multi_select_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "text/console.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/captioned_scroll_list.h"
#include "ui/common/choice_menu.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"

namespace ombrivo {
namespace {

constexpr int WIDTH = 950;
constexpr int HEIGHT = 500;

QCheckBox* check_box(const std::string& text, bool ticked) {
    auto* box = new QCheckBox(literal_button_text(to_qstring(text)));
    box->setChecked(ticked);
    return box;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The keys come in the order of the rows, not in the order in which they were ticked.
std::vector<std::string> ticked(const MultiSelectDialog::Boxes& boxes) {
    std::vector<std::string> keys;
    for (const auto& [key, box] : boxes) {
        if (box->isChecked()) {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace

// structure is a view that owns nothing and is read again on each brand toggle, so the brand data
// must outlive the dialog. The constructor shows the dialog itself and returns without waiting;
// the answer arrives later through on_save_callback.
MultiSelectDialog::MultiSelectDialog(QWidget* parent, const QString& title,
                                     std::span<const TyreBrand> structure,
                                     TyreSelection current_selections,
                                     SaveCallback on_save_callback)
    : QDialog(parent),
      structure_(structure),
      init_selections_(std::move(current_selections)),
      on_save_(std::move(on_save_callback)),
      brands_container_(new CaptionedScrollList(to_qstring(t("tyre_dialog_brands")), this)),
      sizes_container_(new CaptionedScrollList(to_qstring(t("tyre_dialog_sizes")), this)),
      compounds_container_(new CaptionedScrollList(to_qstring(t("tyre_dialog_compounds")), this)),
      save_button_(new QPushButton(literal_button_text(to_qstring(t("save_selection"))), this)) {
    set_window_title(this, title);
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the dialog, so it has to be created with new and a pointer to it must not be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(WIDTH, HEIGHT);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    CaptionedScrollList* columns[] = {brands_container_, sizes_container_, compounds_container_};
    for (int col = 0; col < 3; ++col) {
        // Ignored widths let the stretch alone share the width, so the columns stay equal.
        columns[col]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        grid->addWidget(columns[col], 0, col);
        grid->setColumnStretch(col, 1);
    }
    grid->setRowStretch(0, 1);

    for (const std::string& brand : sorted_brands(structure_)) {
        // Ticked before toggled is connected, so restoring the initial brands causes no rebuild
        // for each of them; the single call after the loop fills the other columns.
        QCheckBox* box = check_box(brand, contains(init_selections_.brands, brand));
        connect(box, &QCheckBox::toggled, this, [this] { rebuild_sizes_and_compounds(); });
        brands_container_->add_row(box);
        brand_vars_.emplace_back(brand, box);
    }
    rebuild_sizes_and_compounds();

    set_button_style(save_button_, ButtonStyle::accent);
    set_pixel_font(save_button_, 13, FontStyle::bold);
    // Return confirms the ticks, as in any dialog; Escape cancels (reject).
    save_button_->setAutoDefault(false);
    save_button_->setDefault(true);
    connect(save_button_, &QPushButton::clicked, this, [this] { save_and_close(); });
    grid->addWidget(save_button_, 1, 0, 1, 3);

    if (parent != nullptr) {
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        // Centred by the requested size, not the one finally laid out: a parent 1200 wide whose
        // left edge is at 100 gives 100 + 600 - 475 = 225.
        move(origin.x() + parent->width() / 2 - WIDTH / 2,
             origin.y() + parent->height() / 2 - HEIGHT / 2);
    }
    show();
}

void MultiSelectDialog::rebuild_sizes_and_compounds() {
    const std::vector<std::string> brands = ticked(brand_vars_);
    // The states live only in the boxes about to be removed, so they are copied out before the
    // columns are cleared.
    std::vector<std::pair<std::string, bool>> noted;
    for (const Boxes* boxes : {&size_vars_, &compound_vars_}) {
        for (const auto& [key, box] : *boxes) {
            noted.emplace_back(key, box->isChecked());
        }
    }
    sizes_container_->clear_rows();
    compounds_container_->clear_rows();
    // These lists still point to the boxes of the removed rows. They are emptied before add_block
    // appends the new ones, or a later save would read the old boxes too.
    size_vars_.clear();
    compound_vars_.clear();
    for (const TyreBlock& block : tyre_blocks(structure_, brands)) {
        add_block(sizes_container_, size_vars_, block.brand, block.sizes, init_selections_.sizes,
                  noted);
        add_block(compounds_container_, compound_vars_, block.brand, block.compounds,
                  init_selections_.compounds, noted);
    }
}

// Appends one brand's heading and boxes to a column, and records each box under its key in boxes,
// the list that later rebuilds and the save read from.
void MultiSelectDialog::add_block(CaptionedScrollList* column, Boxes& boxes,
                                  const std::string& brand, const std::vector<TyreChoice>& choices,
                                  const std::vector<std::string>& initial,
                                  const std::vector<std::pair<std::string, bool>>& noted) {
    QLabel* heading = plain_label(to_qstring(block_heading(brand)));
    set_pixel_font(heading, 13, FontStyle::bold);
    set_text_colour(heading, Colour::accent_text);
    column->add_row(heading);
    for (const TyreChoice& choice : choices) {
        const auto before = std::find_if(noted.begin(), noted.end(), [&](const auto& entry) {
            return entry.first == choice.key;
        });
        // A key on show just before keeps the state the user left it in; any other key starts from
        // the initial selection. So a key that was ticked at first and then unticked by the user
        // stays unticked while it remains on show, but comes back ticked after a rebuild that left
        // it out.
        const bool state = before != noted.end() ? before->second : contains(initial, choice.key);
        QCheckBox* box = check_box(choice.name, state);
        column->add_row(box);
        boxes.emplace_back(choice.key, box);
    }
}

void MultiSelectDialog::save_and_close() {
    // Only boxes now on show are read, so a key of the initial selection that has no row is left
    // out of the result.
    const TyreSelection result{ticked(brand_vars_), ticked(size_vars_), ticked(compound_vars_)};
    try {
        on_save_(result);
    } catch (const std::exception& e) {
        // A failure is written to the console instead of travelling up into Qt's signal delivery.
        // accept() follows in either case, so the dialog closes and its ticks are gone even when
        // the callback threw.
        console_line(std::string("Error saving the tyre selection: ") + e.what());
    }
    accept();
}

}  // namespace ombrivo
