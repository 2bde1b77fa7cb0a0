#pragma once

// The archive workspace: the view of one open archive.
//
// A sidebar shows the profile summary, the session cards, the new-session button, the language
// menu, the theme switch and the close button; the detail area beside it holds the sheet of the
// selected session, or a welcome text while the archive has none.
//
// The workspace owns the profile and the cards. The cards are shared objects: the mounted sheet
// edits the list's own card, and after a wizard save the list is reloaded from disk while the
// old sheet may still be on its way out, holding its card alive.
//
// Every save of the sheet goes through the workspace: the sheet hands it the edited card and the
// other cards its copy changed (the clutch tool's previous card), and the workspace writes them
// all and shows one error box for the save, the first failure's: the edited card's in the
// workspace's own box, the previous card's in the sheet's save error box naming that card. The
// sheet reads the archive's files again only through the workspace too (stored_sessions).
//
// Views removed inside their own handlers (the language menu rebuilding the workspace, a sheet
// replaced from its own save) are hidden at once and deleted by the event loop, and the new
// widgets are built straight away. No exception leaves a user action: each one catches at its
// boundary and shows its error box.

#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "translations/translations.h"
#include "ui/sheet/session_detail.h"

class QLabel;
class QPushButton;

namespace ombrivo {

class FileManager;
class OptionMenu;
class SegmentedButton;
class SessionList;
class SingleSlot;

class AppWindow : public QFrame, public SessionContext {
    Q_OBJECT

  public:
    // Opens the archive at archive_path in parent; loads its profile and sessions and selects
    // the last one. Throws what load_archive throws (the caller keeps its own view then).
    AppWindow(QWidget* parent, std::string archive_path, FileManager& file_manager,
              std::function<void()> on_close_archive_callback);
    ~AppWindow() override;

    // The context the sheet reads.
    const ArchiveConfig& config() const override { return config_; }
    const std::vector<std::shared_ptr<SessionSetup>>& sessions() const override {
        return sessions_;
    }
    // Reads the archive's sessions from its files again; throws what load_archive throws.
    std::optional<std::vector<SessionSetup>> stored_sessions() const override;
    const std::string& archive_path() const { return archive_path_; }

    // Builds the sidebar, fills the session list and builds the empty detail area.
    void create_widgets();
    // Rebuilds the session cards; the selection stays, and its card is scrolled into view.
    void populate_session_list();
    // Colours the card of the selected session as active, the others plain, and scrolls it into
    // view.
    void update_active_session_highlight();
    // Shows the welcome panel in the detail area.
    void show_empty_state();
    // Selects the session with that id and mounts its sheet; an unknown id keeps the sheet.
    void load_session_detail(std::int64_t session_id);
    // The sheet's save: writes the card, puts it into the list by id and rebuilds the cards, then
    // writes each of other_cards (cards of the list the sheet's copy changed); true when every
    // write succeeded, else false after one error box.
    bool save_existing_session(const std::shared_ptr<SessionSetup>& updated_session,
                               const std::vector<std::shared_ptr<SessionSetup>>& other_cards = {});
    // Opens the new-session wizard (modal, returns at once) with the next free id; with no id
    // left, says that the archive takes no new session.
    void open_wizard();
    // The wizard's save: writes the new card, reloads the archive, selects the card and confirms
    // it; true when the card was written, else false after the error box.
    bool add_new_session_from_wizard(const SessionSetup& new_session);
    // Sets the appearance from the picked theme segment text.
    void change_theme(const QString& value);
    // Sets the language from the picked code ("EN"); every view, this one too, rebuilds.
    void change_language(const QString& value);
    // The language listener: keeps the sheet's inputs in its card, then rebuilds everything; the
    // sheet comes back on the page it showed.
    void refresh_ui();
    // Unregisters the listener and removes the view once control is back in the event loop;
    // safe inside the view's own handlers, a second call does nothing.
    void destroy();

    std::optional<std::int64_t> active_session_id() const { return active_session_id_; }
    // The mounted sheet, null when none is mounted.
    SessionDetail* detail_widget() const { return detail_widget_; }
    // The detail area, which holds the sheet or the welcome panel.
    SingleSlot* content_container() const { return content_container_; }
    // The profile card: the track name over the block of profile lines.
    QWidget* info_card() const { return info_card_; }
    QLabel* info_label() const { return info_label_; }
    QLabel* track_label() const { return track_label_; }
    QPushButton* new_session_button() const { return new_session_button_; }
    QPushButton* close_button() const { return close_button_; }
    OptionMenu* language_menu() const { return language_menu_; }
    SegmentedButton* theme_switch() const { return theme_switch_; }
    // The session cards, in list order.
    SessionList* session_list() const { return session_list_; }

  private:
    QWidget* build_sidebar();
    QWidget* build_header();
    QWidget* build_info_card();
    QWidget* build_footer();
    QString profile_summary() const;
    void load(const std::string& path);
    void show_save_error(const std::string& cause);
    void show_other_card_error(const SessionSetup& card, const std::string& cause);

    std::string archive_path_;
    FileManager& file_manager_;
    std::function<void()> on_close_archive_;
    ArchiveConfig config_;
    std::vector<std::shared_ptr<SessionSetup>> sessions_;
    std::optional<std::int64_t> active_session_id_;

    QPointer<QWidget> body_;
    QPointer<SessionDetail> detail_widget_;
    SingleSlot* content_container_ = nullptr;
    SessionList* session_list_ = nullptr;
    QWidget* info_card_ = nullptr;
    QLabel* track_label_ = nullptr;
    QLabel* info_label_ = nullptr;
    QPushButton* new_session_button_ = nullptr;
    QPushButton* close_button_ = nullptr;
    OptionMenu* language_menu_ = nullptr;
    SegmentedButton* theme_switch_ = nullptr;

    LanguageListener listener_{[this] { refresh_ui(); }};
};

}  // namespace ombrivo
