#pragma once

// The start screen: a header with the logo, the name, the version and the language menu; on
// the left the new-archive form, on the right the list of stored archives with its filters and
// the refresh, delete, open, export and import buttons.
//
// The members are defined in three files:
//   start_screen.cpp          the header, the new-archive form and its tyre dialogs, creating an
//                             archive, the theme and language menus, the rebuild;
//   start_screen_list.cpp     the archive-list panel: the scan that feeds the filters and the
//                             form's suggestions, the cards, the selection and opening;
//   start_screen_actions.cpp  exporting, importing and deleting an archive.
// The list of cards itself is ArchiveList (ui/start/archive_list.h).
//
// Rebuilding: a language change rebuilds the whole view, and it may come from the language menu
// inside it, so every widget lives in one root child that refresh_ui hides and deletes later
// while it builds a new one at once. The same holds when the main window takes the view down
// from inside its own create or open button: destroy() unregisters the listener at once and
// leaves the deletion to the event loop.
//
// Failures of the storage calls are caught by the action that made them and shown in that
// action's error box; no exception leaves a button or a menu. Every text that comes from an
// archive file is shown as plain text.

#include <QFrame>
#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/tyre_rules.h"
#include "storage/file_manager.h"
#include "translations/translations.h"
#include "ui/common/shell_controls.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ombrivo {

class ArchiveCard;
class ArchiveList;
class ChoiceBox;
class OptionMenu;
class SegmentedButton;

class StartScreen : public QFrame {
    Q_OBJECT

  public:
    using ArchiveLoaded = std::function<void(const std::string&)>;

    // The widgets of the view; all are renewed by every rebuild.
    struct Widgets {
        QWidget* root = nullptr;
        QLabel* logo = nullptr;  // absent when the logo file is missing or unreadable
        QLabel* app_name = nullptr;
        QLabel* version = nullptr;
        OptionMenu* language_menu = nullptr;
        SegmentedButton* theme_switch = nullptr;
        QLineEdit* entry_rider_name = nullptr;
        QLineEdit* entry_rider_surname = nullptr;
        ChoiceBox* cmb_rider_cat = nullptr;
        ChoiceBox* entry_bike_brand = nullptr;
        ChoiceBox* entry_bike_model = nullptr;
        QLineEdit* entry_bike_year = nullptr;
        QLineEdit* entry_bike_chassis = nullptr;
        ChoiceBox* cmb_bike_fuel = nullptr;
        QCheckBox* cb_bike_slipper = nullptr;
        ChoiceBox* cmb_bike_wheels = nullptr;
        QPushButton* btn_select_front_tyres = nullptr;
        QLabel* lbl_selected_front_tyres = nullptr;
        QPushButton* btn_select_rear_tyres = nullptr;
        QLabel* lbl_selected_rear_tyres = nullptr;
        QLineEdit* entry_track_name = nullptr;
        QLineEdit* entry_organizer = nullptr;
        QPushButton* btn_create = nullptr;
        ChoiceBox* filter_bike_cb = nullptr;
        ChoiceBox* filter_track_cb = nullptr;
        ArchiveList* archives_container = nullptr;
        QPushButton* btn_refresh = nullptr;
        QPushButton* btn_delete = nullptr;
        QPushButton* btn_open = nullptr;
        QPushButton* btn_export = nullptr;
        QPushButton* btn_import = nullptr;
    };

    // A card of the archive list (owned by the list) and the archive it stands for.
    struct ArchiveButton {
        ArchiveCard* card;
        std::string path;
    };

    // Builds the view over the main window's FileManager (lent, never freed here) and scans the
    // workspace; on_archive_loaded_callback opens an archive by its folder path and throws when
    // that fails (the start screen then stays). In a window not shown yet (the program's start)
    // the scan waits until the view has first been painted, so the window appears without
    // waiting for the workspace; the list stays empty until then, without the no-match note.
    StartScreen(QWidget* parent, FileManager& file_manager,
                ArchiveLoaded on_archive_loaded_callback);
    ~StartScreen() override;

    // Starts reading the header's logo on a helper thread, for a start screen built soon after
    // (the main window does it before it sets up the appearance); needs the QApplication.
    // Keep the result until that start screen is built, or until the start is given up.
    [[nodiscard]] static LogoReadAhead read_logo_ahead();

    // Builds every widget (header, form, list panel) and resets the list state.
    void create_widgets();
    // The create button: checks the required fields, writes the archive and its first session,
    // and opens it; a failure shows the create error box.
    void create_archive();
    // Sets the appearance for a picked theme segment text.
    void change_theme(const QString& value);
    // Sets the language for a picked code ("IT" gives "it"); the view is then rebuilt.
    void change_language(const QString& value);
    // Rebuilds the whole view in the current language; typed data and selections are lost.
    void refresh_ui();
    // Unregisters the language listener, hides the view and deletes it later.
    void destroy();

    // Rescans the workspace and rebuilds the form's suggestions, the filters and the cards.
    void refresh_archives_list();
    // Rebuilds the cards for the current filter texts and clears the selection.
    void apply_filters();
    // Selects the card of `path`.
    void select_archive(const std::string& path, ArchiveCard* card_widget);
    // Opens the selected archive; a failure shows the error box, keeps the start screen and
    // then rescans, so an archive that has gone since the last scan leaves the list.
    void open_selected_archive();

    // Both tyre selections become the defaults of `wheel_size`; the summaries are renewed.
    void update_allowed_tyres_options(const QString& wheel_size);
    // Open the tyre dialog of an axle for the wheel size shown; return at once.
    void open_front_tyres_dialog();
    void open_rear_tyres_dialog();
    // Take a dialog's result as the axle's selection and renew its summary.
    void on_front_tyres_saved(const TyreSelection& result);
    void on_rear_tyres_saved(const TyreSelection& result);
    void update_front_tyres_label();
    void update_rear_tyres_label();

    // The export button: save dialog, export, result box.
    void export_selected_archive();
    // The import button: open dialog, import, result box, then the refresh.
    void import_archive();
    // The delete button: question, delete, result box, then the refresh.
    void delete_selected_archive();

    const Widgets& widgets() const { return w_; }
    const std::vector<ArchiveSummary>& archives_data() const { return archives_data_; }
    const std::optional<std::string>& selected_archive_path() const {
        return selected_archive_path_;
    }
    const std::vector<ArchiveButton>& archive_buttons() const { return archive_buttons_; }
    const TyreSelection& front_selection() const { return front_selection_; }
    const TyreSelection& rear_selection() const { return rear_selection_; }
    // True while the first scan waits for the first paint.
    bool first_scan_pending() const { return first_scan_pending_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // One of the two big panels and its column.
    static QFrame* create_panel(QWidget* parent, QVBoxLayout*& column);
    QWidget* create_header(QWidget* parent);
    QWidget* create_form_panel(QWidget* parent);
    QWidget* create_list_panel(QWidget* parent);
    void set_selection_buttons_enabled(bool enabled);
    void open_tyres_dialog(bool front);

    FileManager& file_manager_;
    ArchiveLoaded on_archive_loaded_;
    Widgets w_;
    std::optional<QPixmap> logo_img_;
    TyreSelection front_selection_;
    TyreSelection rear_selection_;
    std::vector<ArchiveSummary> archives_data_;
    std::optional<std::string> selected_archive_path_;
    std::vector<ArchiveButton> archive_buttons_;
    bool updating_filters_ = false;
    bool first_scan_pending_ = false;
    LanguageListener listener_{[this] { refresh_ui(); }};
};

}  // namespace ombrivo
