#pragma once

// The notes tab of the setup sheet: the best lap time and the free notes of the session.

#include "ui/sheet/sheet_tab.h"

class QLineEdit;
class QPlainTextEdit;

namespace ombrivo {

class NotesTab : public SheetTab {
    Q_OBJECT

  public:
    // Builds the best-lap row and the notes panel on parent.
    NotesTab(const SheetEnvironment& environment, QWidget* parent);

    // Shows best_lap_time and notes (from the start of the text).
    void populate() override;
    // Writes best_lap_time and notes, trimmed; line breaks inside the notes stay.
    void copy_to_session() override;

    QLineEdit* ent_best_lap() const { return ent_best_lap_; }
    QPlainTextEdit* txt_notes() const { return txt_notes_; }

  private:
    QLineEdit* ent_best_lap_ = nullptr;
    QPlainTextEdit* txt_notes_ = nullptr;
};

}  // namespace ombrivo
