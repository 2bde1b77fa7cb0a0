/*
 * Builds a small modal form with two tick boxes and runs it as a blocking question. ask() keeps
 * the dialog on the stack, and exec() returns once it is closed; the answer is then read from
 * result_, not from exec()'s return code. on_confirm fills result_, while Escape and the window's
 * close button reach the overridden reject(), which clears it through on_cancel.
 */
#include "ui/dialogs/fuel_session_type_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/appearance.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

constexpr int DIALOG_WIDTH = 350;   // px
constexpr int DIALOG_HEIGHT = 250;  // px

}  // namespace

FuelSessionTypeDialog::FuelSessionTypeDialog(QWidget* parent) : QDialog(parent) {
    set_window_title(this, ui_text("fuel_dialog_title"));
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 20, 12, 0);
    column->setSpacing(0);

    // Made without a parent, like the boxes and the button below; adding them to the column makes
    // them children of the dialog.
    QLabel* header = plain_label(ui_text("fuel_dialog_header"));
    set_pixel_font(header, 14, FontStyle::bold);
    header->setWordWrap(true);
    header->setAlignment(Qt::AlignCenter);
    column->addWidget(header);
    column->addSpacing(10);

    past_is_race_ = new QCheckBox(ui_text("fuel_past_is_race"));
    next_is_race_ = new QCheckBox(ui_text("fuel_next_is_race"));
    for (QCheckBox* box : {past_is_race_, next_is_race_}) {
        set_pixel_font(box, 13);
        box->setChecked(false);
        column->addWidget(box, 0, Qt::AlignHCenter);
        column->addSpacing(6);
    }
    column->addSpacing(14);

    btn_confirm_ = new QPushButton(ui_text("confirm"));
    set_pixel_font(btn_confirm_, 13);
    set_button_style(btn_confirm_, ButtonStyle::theme);
    // Return confirms the ticks, as in any dialog; Escape gives no answer (reject).
    btn_confirm_->setAutoDefault(false);
    btn_confirm_->setDefault(true);
    btn_confirm_->setMinimumWidth(140);
    connect(btn_confirm_, &QPushButton::clicked, this, [this] { on_confirm(); });
    column->addWidget(btn_confirm_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addStretch(1);

    resize(DIALOG_WIDTH, DIALOG_HEIGHT);
}

std::optional<SessionKinds> FuelSessionTypeDialog::ask(QWidget* parent) {
    FuelSessionTypeDialog dialog(parent);
    dialog.exec();
    // This result() hides the integer one of QDialog and is read before the local dialog is
    // destroyed, so the optional is copied out.
    return dialog.result();
}

void FuelSessionTypeDialog::on_confirm() {
    // Stored before accept(), which ends exec() and lets ask() read the answer.
    result_ = SessionKinds{past_is_race_->isChecked(), next_is_race_->isChecked()};
    accept();
}

void FuelSessionTypeDialog::on_cancel() {
    result_.reset();
    // The base version is named explicitly: a plain reject() would go through the override back
    // into this method without end.
    QDialog::reject();
}

void FuelSessionTypeDialog::reject() {
    on_cancel();
}

}  // namespace ombrivo
