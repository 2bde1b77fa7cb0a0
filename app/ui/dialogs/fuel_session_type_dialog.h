#pragma once

// The race-or-practice prompt of the fuel projection: was the session just run a race, and will
// the next one be?
//
// The projection waits for the answer, so the prompt runs in QDialog::exec over the sheet's
// window. Confirm gives both answers; the window's close button and Escape reject and give
// none. The confirm button is the default, so Return confirms. A new dialog is made
// for every question, so both boxes start unticked each time, whatever the card says.

#include <QDialog>
#include <optional>

#include "calc/maintenance_projection.h"

class QCheckBox;
class QPushButton;

namespace ombrivo {

class FuelSessionTypeDialog : public QDialog {
    Q_OBJECT

  public:
    // Builds the prompt over parent (350 by 250, boxes unticked); exec() shows it.
    explicit FuelSessionTypeDialog(QWidget* parent);

    // Opens a prompt over parent, waits until it is closed and gives its answer (nothing when it
    // was closed without confirming).
    static std::optional<SessionKinds> ask(QWidget* parent);

    // The answer: nothing until confirmed.
    const std::optional<SessionKinds>& result() const { return result_; }

    // Keeps the boxes' states as the answer and closes the prompt.
    void on_confirm();
    // Drops any answer and closes the prompt.
    void on_cancel();

    QCheckBox* past_is_race() const { return past_is_race_; }
    QCheckBox* next_is_race() const { return next_is_race_; }
    QPushButton* btn_confirm() const { return btn_confirm_; }

    void reject() override;

  private:
    std::optional<SessionKinds> result_;
    QCheckBox* past_is_race_ = nullptr;
    QCheckBox* next_is_race_ = nullptr;
    QPushButton* btn_confirm_ = nullptr;
};

}  // namespace ombrivo
