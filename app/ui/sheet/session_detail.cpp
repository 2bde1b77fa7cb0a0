#include "ui/sheet/session_detail.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "calc/previous_session.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/guarded_action.h"
#include "ui/common/prompts.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/sheet/clutch_tab.h"
#include "ui/sheet/conditions_tab.h"
#include "ui/sheet/engine_tab.h"
#include "ui/sheet/fork_tab.h"
#include "ui/sheet/maintenance_tab.h"
#include "ui/sheet/notes_tab.h"
#include "ui/sheet/shock_tab.h"
#include "ui/sheet/tyres_tab.h"

namespace ombrivo {

namespace {

constexpr int SAVE_BUTTON_HEIGHT = 40;  // px

// The previous card in the workspace's list; none without a workspace or when its list cannot
// be read, so the lookup never fails the sheet.
std::shared_ptr<SessionSetup> previous_in(const SessionContext* context, const SessionSetup& card) {
    if (context == nullptr) {
        return nullptr;
    }
    try {
        return find_previous_session(context->sessions(), card.session_id);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

SessionDetail::SessionDetail(QWidget* parent, std::shared_ptr<SessionSetup> session,
                             SaveCallback on_save_callback, bool has_slipper,
                             const SessionContext* context)
    : QFrame(parent), on_save_(std::move(on_save_callback)) {
    environment_.session = session ? std::move(session) : std::make_shared<SessionSetup>();
    environment_.context = context;
    environment_.has_slipper = has_slipper;
    environment_.prev_session = previous_in(context, *environment_.session);
    create_widgets();
    populate_fields();
}

SessionDetail::~SessionDetail() {
    // The tabs hold a reference to environment_, a member that dies before QWidget deletes the
    // children: delete them first. Pages removed on the way must not build their tabs.
    disconnect(tab_view_, nullptr, this, nullptr);
    delete tab_view_;
}

void SessionDetail::create_widgets() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);

    lbl_title_ = new ElidedLabel(ui_text("session_header") + ": " +
                                 to_qstring(environment_.session->session_name));
    set_pixel_font(lbl_title_, 20, FontStyle::bold);
    column->addWidget(lbl_title_);
    lbl_meta_ = plain_label({});
    set_pixel_font(lbl_meta_, 12);
    set_text_colour(lbl_meta_, Colour::meta_text);
    refresh_meta();
    column->addWidget(lbl_meta_);

    tab_view_ = new QTabWidget;
    tab_view_->setDocumentMode(false);
    tab_view_->tabBar()->setExpanding(false);
    // Pages in screen order; without the clutch tab the maintenance and notes tabs move up.
    tab_cond_ = add_page("tab_conditions");
    tab_tyres_ = add_page("tab_tyres");
    tab_fork_ = add_page("tab_fork");
    tab_shock_ = add_page("tab_shock");
    tab_engine_ = add_page("tab_engine");
    if (environment_.has_slipper) {
        tab_clutch_ = add_page("tab_clutch");
    }
    tab_maintenance_ = add_page("tab_maintenance");
    tab_notes_ = add_page("tab_notes");
    column->addWidget(tab_view_, 1);

    tab_view_->setCurrentIndex(0);
    build_page(SheetPage::conditions);
    connect(tab_view_, &QTabWidget::currentChanged, this, [this](int index) {
        if (const auto page = page_at(index)) {
            // A tab that cannot be built leaves its page empty, and the card as it is.
            run_guarded(this, "error", nullptr, [this, page] { build_page(*page); });
        }
    });

    btn_save_ = new QPushButton(ui_text("save_setup_btn"));
    set_pixel_font(btn_save_, 14, FontStyle::bold);
    set_button_style(btn_save_, ButtonStyle::accent);
    set_fixed_button_size(btn_save_, QSize(-1, SAVE_BUTTON_HEIGHT));
    btn_save_->setAutoDefault(false);
    connect(btn_save_, &QPushButton::clicked, this, [this] { save_modifications(); });
    column->addWidget(btn_save_);
}

QWidget* SessionDetail::add_page(const char* title_key) {
    // Each page scrolls when its tab needs more room than the sheet has (the window's minimum
    // size), and otherwise lets the tab fill it.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(page);
    // setWidget turns the page's fill on; the sheet's own surface shows through instead.
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    tab_view_->addTab(scroll, ui_text(title_key));
    return page;
}

template <typename Tab>
Tab* SessionDetail::build_tab(QWidget* page) {
    auto* tab = new Tab(environment_, page);
    page->layout()->addWidget(tab);
    return tab;
}

std::optional<SheetPage> SessionDetail::page_at(int index) const {
    for (int value = 0; value <= static_cast<int>(SheetPage::notes); ++value) {
        const auto page = static_cast<SheetPage>(value);
        if (index >= 0 && index_of(page) == index) {
            return page;
        }
    }
    return std::nullopt;
}

int SessionDetail::index_of(SheetPage page) const {
    // Screen order is the order of SheetPage; without the clutch page the later ones move up.
    const int value = static_cast<int>(page);
    if (environment_.has_slipper || page < SheetPage::clutch) {
        return value;
    }
    return page == SheetPage::clutch ? -1 : value - 1;
}

SheetTab* SessionDetail::tab_of(SheetPage page) const {
    SheetTab* const tabs[] = {conditions_tab_, tyres_tab_,  fork_tab_,        shock_tab_,
                              engine_tab_,     clutch_tab_, maintenance_tab_, notes_tab_};
    return tabs[static_cast<int>(page)];
}

void SessionDetail::build_page(SheetPage page) {
    if (tab_of(page) != nullptr || index_of(page) < 0) {
        return;
    }
    switch (page) {
        case SheetPage::conditions:
            setup_conditions_tab();
            break;
        case SheetPage::tyres:
            setup_tyres_tab();
            break;
        case SheetPage::fork:
            setup_fork_tab();
            break;
        case SheetPage::shock:
            setup_shock_tab();
            break;
        case SheetPage::engine:
            setup_engine_tab();
            break;
        case SheetPage::clutch:
            setup_clutch_tab();
            break;
        case SheetPage::maintenance:
            setup_maintenance_tab();
            break;
        case SheetPage::notes:
            setup_notes_tab();
            break;
    }
    // The clutch and maintenance tabs have filled themselves; the others fill now when the
    // sheet's fill has already run.
    SheetTab* tab = tab_of(page);
    const auto fills = fill_order();
    if (filled_ && std::find(fills.begin(), fills.end(), tab) != fills.end()) {
        tab->populate();
    }
}

bool SessionDetail::show_page(SheetPage page) {
    const int index = index_of(page);
    if (index < 0) {
        return false;
    }
    tab_view_->setCurrentIndex(index);
    // The page may already be the shown one, whose tab is built.
    build_page(page);
    return true;
}

SheetPage SessionDetail::shown_page() const {
    return page_at(tab_view_->currentIndex()).value_or(SheetPage::conditions);
}

void SessionDetail::setup_conditions_tab() {
    conditions_tab_ = build_tab<ConditionsTab>(tab_cond_);
}

void SessionDetail::setup_tyres_tab() {
    tyres_tab_ = build_tab<TyresTab>(tab_tyres_);
    // The advice reads the track temperature and condition as the conditions tab shows them,
    // not as the card last stored them; that tab, the first page, is always built.
    tyres_tab_->set_conditions_reader([this] {
        return TyresTab::TrackConditions{conditions_tab_->ent_cond_track_t()->text(),
                                         conditions_tab_->ent_cond_track_c()->text()};
    });
}

void SessionDetail::setup_fork_tab() {
    fork_tab_ = build_tab<ForkTab>(tab_fork_);
}

void SessionDetail::setup_shock_tab() {
    shock_tab_ = build_tab<ShockTab>(tab_shock_);
}

void SessionDetail::setup_engine_tab() {
    engine_tab_ = build_tab<EngineTab>(tab_engine_);
}

void SessionDetail::setup_clutch_tab() {
    clutch_tab_ = build_tab<ClutchTab>(tab_clutch_);
}

void SessionDetail::setup_maintenance_tab() {
    maintenance_tab_ = build_tab<MaintenanceTab>(tab_maintenance_);
}

void SessionDetail::setup_notes_tab() {
    notes_tab_ = build_tab<NotesTab>(tab_notes_);
}

namespace {

// The tabs of a fixed order that are built.
std::vector<SheetTab*> built(std::initializer_list<SheetTab*> order) {
    std::vector<SheetTab*> tabs;
    for (SheetTab* tab : order) {
        if (tab != nullptr) {
            tabs.push_back(tab);
        }
    }
    return tabs;
}

}  // namespace

std::vector<SheetTab*> SessionDetail::fill_order() const {
    return built({fork_tab_, shock_tab_, tyres_tab_, engine_tab_, conditions_tab_, notes_tab_});
}

std::vector<SheetTab*> SessionDetail::copy_order() const {
    return built({fork_tab_, shock_tab_, tyres_tab_, engine_tab_, clutch_tab_, maintenance_tab_,
                  conditions_tab_, notes_tab_});
}

void SessionDetail::populate_fields() {
    for (SheetTab* tab : fill_order()) {
        tab->populate();
    }
    filled_ = true;
}

void SessionDetail::update_session_from_inputs() {
    for (SheetTab* tab : copy_order()) {
        tab->copy_to_session();
    }
}

void SessionDetail::save_modifications() {
    run_guarded(this, "save_error_title", "save_error_msg", [this] {
        update_session_from_inputs();
        std::vector<std::shared_ptr<SessionSetup>> other_cards;
        for (const SheetTab* tab : copy_order()) {
            for (std::shared_ptr<SessionSetup>& card : tab->other_changed_cards()) {
                other_cards.push_back(std::move(card));
            }
        }
        const bool saved = on_save_ && on_save_(environment_.session, other_cards);
        refresh_meta();
        if (saved) {
            prompts().information(this, ui_text("success"), ui_text("setup_saved_msg"));
        }
    });
}

void SessionDetail::refresh_meta() {
    const SessionSetup& card = *environment_.session;
    const QString weather = card.weather.empty() ? QStringLiteral("-") : to_qstring(card.weather);
    set_plain_text(lbl_meta_, ui_text("detail_date_label") + ": " + to_qstring(card.date_time) +
                                  " | " + ui_text("detail_weather_label") + ": " + weather);
}

QLineEdit* SessionDetail::ent_cond_date() const {
    return conditions_tab_ == nullptr ? nullptr : conditions_tab_->ent_cond_date();
}

QLineEdit* SessionDetail::ent_cond_time() const {
    return conditions_tab_ == nullptr ? nullptr : conditions_tab_->ent_cond_time();
}

ChoiceBox* SessionDetail::cmb_cond_weather() const {
    return conditions_tab_ == nullptr ? nullptr : conditions_tab_->cmb_cond_weather();
}

QLineEdit* SessionDetail::ent_cond_baro() const {
    return conditions_tab_ == nullptr ? nullptr : conditions_tab_->ent_cond_baro();
}

QLineEdit* SessionDetail::ent_cond_air_t() const {
    return conditions_tab_ == nullptr ? nullptr : conditions_tab_->ent_cond_air_t();
}

QLineEdit* SessionDetail::ent_cond_track_t() const {
    return conditions_tab_ == nullptr ? nullptr : conditions_tab_->ent_cond_track_t();
}

ChoiceBox* SessionDetail::ent_cond_track_c() const {
    return conditions_tab_ == nullptr ? nullptr : conditions_tab_->ent_cond_track_c();
}

QLineEdit* SessionDetail::ent_best_lap() const {
    return notes_tab_ == nullptr ? nullptr : notes_tab_->ent_best_lap();
}

QPlainTextEdit* SessionDetail::txt_notes() const {
    return notes_tab_ == nullptr ? nullptr : notes_tab_->txt_notes();
}

}  // namespace ombrivo
