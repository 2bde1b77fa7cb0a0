#pragma once

// The setup sheet of one session card, mounted by the archive workspace in its detail area: a
// header with the session's name, date and weather, a tab view with one tab per group of the
// card, and the save button.
//
// The sheet edits the workspace list's own card: it holds the same shared object, so the card it
// copies its inputs into is the one the list shows, and a list reloaded meanwhile never leaves it
// pointing at a destroyed card. The card changes only in update_session_from_inputs, called by
// the save and by the workspace before a language switch rebuilds the sheet.
//
// The sheet reads the open archive through a SessionContext that the workspace hands it: the
// profile, the session list and the sessions as stored on disk. It finds the previous card in
// that list once, before any tab is built, and hands it to every tab with the card in one
// SheetEnvironment; without a context, or when the list cannot be read, there is none.
//
// The tab pages are added in screen order; a tab is built on its page the first time the page
// is shown, so mounting a sheet builds only its first page, and the charts of a tab are drawn
// when it is first shown. The fill and the copy visit the built tabs in orders of their own:
// fill_order() and copy_order() are those orders. A tab built after the sheet's fill fills
// itself at once; the clutch and maintenance tabs fill themselves while they are built, so the
// fill leaves them out; the clutch tab exists only when the bike has a slipper clutch. A tab
// never shown was never edited: the copy leaves its part of the card as it is.
//
// The sheet writes nothing itself. Its save hands the card, and the other cards the copy changed
// (the clutch tool's previous card), to the save callback, which writes them all, shows the one
// error box of a save that failed, and reports whether every write succeeded; the sheet
// confirms the save only then.

#include <QFrame>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/session_setup.h"
#include "ui/common/elided_label.h"
#include "ui/sheet/sheet_tab.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ombrivo {

class ChoiceBox;
class ClutchTab;
class ConditionsTab;
class EngineTab;
class ForkTab;
class MaintenanceTab;
class NotesTab;
class ShockTab;
class TyresTab;

// The sheet's pages, in screen order.
enum class SheetPage { conditions, tyres, fork, shock, engine, clutch, maintenance, notes };

class SessionDetail : public QFrame {
    Q_OBJECT

  public:
    // Takes the card to save and the other cards its copy changed; gives true when every one of
    // them was written to disk.
    using SaveCallback =
        std::function<bool(const std::shared_ptr<SessionSetup>& card,
                           const std::vector<std::shared_ptr<SessionSetup>>& other_cards)>;

    // Builds the sheet for session (shared with the workspace's list) in parent and fills its
    // inputs from the card; context may be null. Throws only what a tab's construction throws.
    SessionDetail(QWidget* parent, std::shared_ptr<SessionSetup> session,
                  SaveCallback on_save_callback, bool has_slipper = false,
                  const SessionContext* context = nullptr);
    ~SessionDetail() override;

    // Builds the header, the tab view with its pages, the tab of the first page, and the save
    // button.
    void create_widgets();
    // Fills every built tab's inputs from the card, tab by tab in the fill order.
    void populate_fields();
    // Copies every built tab's inputs into the card, tab by tab in the copy order, trimmed;
    // calls nothing, shows nothing; a tab's failure propagates, and the tabs before it stay
    // copied.
    void update_session_from_inputs();
    // The save button: copies the inputs, hands the card and the other cards the copy changed to
    // the save callback, refreshes the meta line and confirms a save that reached the disk; a
    // failure shows the save error box.
    void save_modifications();

    // The built tabs whose populate() the fill runs, in its order.
    std::vector<SheetTab*> fill_order() const;
    // The built tabs whose copy_to_session() the copy runs, in its order.
    std::vector<SheetTab*> copy_order() const;

    // Shows a page, building its tab the first time; false when the sheet has no such page
    // (the clutch page without a slipper clutch).
    bool show_page(SheetPage page);
    // The page shown.
    SheetPage shown_page() const;

    const std::shared_ptr<SessionSetup>& session() const { return environment_.session; }
    // The previous card (the list's own object), or null.
    const std::shared_ptr<SessionSetup>& prev_session() const { return environment_.prev_session; }
    bool has_slipper() const { return environment_.has_slipper; }
    const SessionContext* context() const { return environment_.context; }

    // The title keeps the whole text; it shows it cut with an ellipsis where the sheet is
    // narrower, and as its tooltip.
    ElidedLabel* lbl_title() const { return lbl_title_; }
    QLabel* lbl_meta() const { return lbl_meta_; }
    QTabWidget* tab_view() const { return tab_view_; }
    QPushButton* btn_save() const { return btn_save_; }

    // The tabs; null until their page was first shown.
    ConditionsTab* conditions_tab() const { return conditions_tab_; }
    TyresTab* tyres_tab() const { return tyres_tab_; }
    ForkTab* fork_tab() const { return fork_tab_; }
    ShockTab* shock_tab() const { return shock_tab_; }
    EngineTab* engine_tab() const { return engine_tab_; }
    // Null without a slipper clutch.
    ClutchTab* clutch_tab() const { return clutch_tab_; }
    MaintenanceTab* maintenance_tab() const { return maintenance_tab_; }
    NotesTab* notes_tab() const { return notes_tab_; }

    // The inputs of the conditions and notes tabs; null until their page was first shown.
    QLineEdit* ent_cond_date() const;
    QLineEdit* ent_cond_time() const;
    ChoiceBox* cmb_cond_weather() const;
    QLineEdit* ent_cond_baro() const;
    QLineEdit* ent_cond_air_t() const;
    QLineEdit* ent_cond_track_t() const;
    ChoiceBox* ent_cond_track_c() const;
    QLineEdit* ent_best_lap() const;
    QPlainTextEdit* txt_notes() const;

  private:
    QWidget* add_page(const char* title_key);
    template <typename Tab>
    Tab* build_tab(QWidget* page);
    std::optional<SheetPage> page_at(int index) const;
    int index_of(SheetPage page) const;
    SheetTab* tab_of(SheetPage page) const;
    void build_page(SheetPage page);
    void setup_conditions_tab();
    void setup_tyres_tab();
    void setup_fork_tab();
    void setup_shock_tab();
    void setup_engine_tab();
    void setup_clutch_tab();
    void setup_maintenance_tab();
    void setup_notes_tab();
    void refresh_meta();

    // Every tab holds a reference to it: it outlives the tab view (see the destructor).
    SheetEnvironment environment_;
    SaveCallback on_save_;

    ElidedLabel* lbl_title_ = nullptr;
    QLabel* lbl_meta_ = nullptr;
    QTabWidget* tab_view_ = nullptr;
    QPushButton* btn_save_ = nullptr;
    // The fill has run: a tab built from now on fills itself.
    bool filled_ = false;

    QWidget* tab_cond_ = nullptr;
    QWidget* tab_tyres_ = nullptr;
    QWidget* tab_fork_ = nullptr;
    QWidget* tab_shock_ = nullptr;
    QWidget* tab_engine_ = nullptr;
    QWidget* tab_clutch_ = nullptr;
    QWidget* tab_maintenance_ = nullptr;
    QWidget* tab_notes_ = nullptr;

    ConditionsTab* conditions_tab_ = nullptr;
    TyresTab* tyres_tab_ = nullptr;
    ForkTab* fork_tab_ = nullptr;
    ShockTab* shock_tab_ = nullptr;
    EngineTab* engine_tab_ = nullptr;
    ClutchTab* clutch_tab_ = nullptr;
    MaintenanceTab* maintenance_tab_ = nullptr;
    NotesTab* notes_tab_ = nullptr;
};

}  // namespace ombrivo
