#pragma once

// The prompt for the laps the rider plans to ride, asked before every compound advice.
//
// A modal dialog centred over its parent that the caller runs with exec() and reads once it is
// gone. Confirming reads the entry as a whole number and takes 10 for any other text; closing
// the window or Escape cancels. Return confirms, as the button does.

#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;

namespace ombrivo {

class SessionLapsDialog : public QDialog {
    Q_OBJECT

  public:
    // Builds the prompt over parent (centred on it when there is one), the entry holding "10".
    explicit SessionLapsDialog(QWidget* parent = nullptr);

    // The planned laps once confirmed; nothing while open and after a cancel.
    const std::optional<std::int64_t>& planned_laps() const { return result_; }

    // The confirm button: reads the entry (10 when it holds no whole number) and closes.
    void on_confirm();
    // Closing the window: no result, and closes.
    void on_cancel();

    QLineEdit* entry() const { return entry_; }
    QPushButton* confirm_button() const { return btn_confirm_; }

  protected:
    void reject() override;

  private:
    std::optional<std::int64_t> result_;
    QLineEdit* entry_;
    QPushButton* btn_confirm_;
};

}  // namespace ombrivo
