#pragma once

// The allowed-tyre dialog: three columns of check boxes (brands, sizes, compounds) for one axle
// and one wheel size, and a save button.
//
// It is modal but does not block the code that opened it: the constructor shows it and returns,
// and the result reaches the caller through the save callback. Return saves as the save button
// does; closing it any other way (the window's close control, Escape) calls nothing. It deletes
// itself once closed.
//
// Ticks are kept by key across rebuilds: while a brand stays ticked its size and compound boxes
// keep their states; unticking a brand drops its boxes, and ticking it again brings them back as
// the dialog's starting selection had them.

#include <QDialog>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calc/tyre_rules.h"

class QCheckBox;
class QPushButton;

namespace ombrivo {

class CaptionedScrollList;

class MultiSelectDialog : public QDialog {
    Q_OBJECT

  public:
    using SaveCallback = std::function<void(const TyreSelection&)>;
    // A box and the key or brand it stands for, in column order.
    using Boxes = std::vector<std::pair<std::string, QCheckBox*>>;

    // Builds the dialog for the brands of `structure` (static table data) with the ticks of
    // `current_selections`, centres it on parent and shows it; returns at once.
    MultiSelectDialog(QWidget* parent, const QString& title, std::span<const TyreBrand> structure,
                      TyreSelection current_selections, SaveCallback on_save_callback);

    // Rebuilds the sizes and compounds columns for the ticked brands.
    void rebuild_sizes_and_compounds();
    // Hands the ticked boxes, in column order, to the save callback and closes the dialog.
    void save_and_close();

    const Boxes& brand_vars() const { return brand_vars_; }
    const Boxes& size_vars() const { return size_vars_; }
    const Boxes& compound_vars() const { return compound_vars_; }
    CaptionedScrollList* brands_container() const { return brands_container_; }
    CaptionedScrollList* sizes_container() const { return sizes_container_; }
    CaptionedScrollList* compounds_container() const { return compounds_container_; }
    QPushButton* save_button() const { return save_button_; }

  private:
    void add_block(CaptionedScrollList* column, Boxes& boxes, const std::string& brand,
                   const std::vector<TyreChoice>& choices, const std::vector<std::string>& initial,
                   const std::vector<std::pair<std::string, bool>>& noted);

    std::span<const TyreBrand> structure_;
    TyreSelection init_selections_;
    SaveCallback on_save_;
    Boxes brand_vars_;
    Boxes size_vars_;
    Boxes compound_vars_;
    CaptionedScrollList* brands_container_;
    CaptionedScrollList* sizes_container_;
    CaptionedScrollList* compounds_container_;
    QPushButton* save_button_;
};

}  // namespace ombrivo
