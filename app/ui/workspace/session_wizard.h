#pragma once

// The new-session wizard: a modal dialog that prepares a new card and hands it to the workspace.
//
// The dialog is application-modal but does not block its caller: the constructor shows it and
// returns, and the finished card arrives through the save callback. The callback reports whether
// the card was written; after a failed write (the callback has shown its error box) the dialog
// stays open with what was typed, so nothing is lost. Cancel, Escape and the window's close
// button close it without calling back. Return saves: the save button is the default.
//
// The copy-source box lists the sessions by name in list order and works by position, so two
// sessions of the same name stay two different sources; the last one is the default.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "models/session_setup.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ombrivo {

class ChoiceBox;

class SessionWizard : public QDialog {
    Q_OBJECT

  public:
    // Takes the finished card; gives true when it was written to disk.
    using SaveCallback = std::function<bool(const SessionSetup&)>;

    // Builds and shows the dialog over parent for a new card with id next_id, prepared from
    // all_sessions (the workspace's cards in ascending id, only read); returns at once.
    SessionWizard(QWidget* parent, std::vector<std::shared_ptr<SessionSetup>> all_sessions,
                  std::int64_t next_id, SaveCallback on_save_callback);

    // Builds the form; with sessions, seeds the card from the last one.
    void load_general_specs();
    // Seeds the card's technical groups from the session at index of the list; an index out of
    // range changes nothing.
    void change_setup_source(int index);
    // Copies the form into the card.
    void save_step_1_data();
    // The save button: copies the form, calls back, and closes once the card was written.
    void save_and_exit();

    // The card being prepared.
    const SessionSetup& temp_setup() const { return temp_setup_; }

    // The form's inputs; the copy-source box is null without sessions.
    ChoiceBox* source_box() const { return source_box_; }
    QLineEdit* name_entry() const { return name_entry_; }
    ChoiceBox* weather_box() const { return weather_box_; }
    QLineEdit* air_temp_entry() const { return air_temp_entry_; }
    QLineEdit* track_temp_entry() const { return track_temp_entry_; }
    QLineEdit* barometric_entry() const { return barometric_entry_; }
    ChoiceBox* condition_box() const { return condition_box_; }
    QPushButton* cancel_button() const { return cancel_button_; }
    QPushButton* save_button() const { return save_button_; }

  private:
    QWidget* build_header();
    QWidget* build_footer();

    std::vector<std::shared_ptr<SessionSetup>> all_sessions_;
    SaveCallback on_save_;
    SessionSetup temp_setup_;

    QWidget* form_ = nullptr;
    ChoiceBox* source_box_ = nullptr;
    QLineEdit* name_entry_ = nullptr;
    ChoiceBox* weather_box_ = nullptr;
    QLineEdit* air_temp_entry_ = nullptr;
    QLineEdit* track_temp_entry_ = nullptr;
    QLineEdit* barometric_entry_ = nullptr;
    ChoiceBox* condition_box_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
    QPushButton* save_button_ = nullptr;
};

}  // namespace ombrivo
