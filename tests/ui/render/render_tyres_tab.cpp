// Renders the setup sheet's tyres tab and the planned-laps prompt to PNG files, so that anyone
// can look at what a rider sees.
//   render_tyres_tab [output folder]   (default: .)
// Writes, for the dark and the light look: tyres_<look>.png (both axles filled, the rear a rain
// tyre, at the tab page of the 1100 by 750 window), tyres_min_<look>.png (the page of the
// smallest window, 1000 by 700), tyres_empty_<look>.png (a new card on a bike without allowed
// tyres) and laps_dialog_<look>.png; tyres_wet_<look>.png and wet_advice_<look>.png (in English,
// the advice for a "Heavy wet" track: the rain compound it proposes and the tab once accepted);
// and in the dark look tyres_<lang>.png (at the smallest window, where the longer labels must
// still fit) and laps_dialog_<lang>.png for the other four languages.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QVBoxLayout>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/json_access.h"
#include "png_output.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/prompts.h"
#include "ui/dialogs/planned_laps_dialog.h"
#include "ui/sheet/session_detail.h"
#include "ui/sheet/tyres_tab.h"

namespace {

using namespace ombrivo;

const QSize MAIN_PAGE(826, 570);     // the tab page of the 1100 by 750 window
const QSize MINIMUM_PAGE(715, 520);  // the tab page of the 1000 by 700 window
class RenderContext : public SessionContext {
  public:
    explicit RenderContext(ArchiveConfig profile) : profile_(std::move(profile)) {}
    const ArchiveConfig& config() const override { return profile_; }
    const std::vector<std::shared_ptr<SessionSetup>>& sessions() const override {
        return sessions_;
    }
    std::optional<std::vector<SessionSetup>> stored_sessions() const override {
        return std::nullopt;
    }

  private:
    ArchiveConfig profile_;
    std::vector<std::shared_ptr<SessionSetup>> sessions_;
};

ArchiveConfig tyre_profile() {
    ArchiveConfig profile;
    Bike& bike = profile.bike;
    bike.allowed_front_brands = text_list({"Pirelli", "Dunlop"});
    bike.allowed_front_sizes = text_list({"Pirelli Diablo Superbike NHS 120/70"});
    bike.allowed_front_compounds = text_list({"Pirelli SC1", "Pirelli SC2", "Pirelli SCR1"});
    bike.allowed_rear_brands = text_list({"Pirelli"});
    bike.allowed_rear_sizes = text_list({"Pirelli Diablo Superbike NHS 200/65"});
    bike.allowed_rear_compounds = text_list({"Pirelli SC0", "Pirelli SCR1"});
    return profile;
}

SessionSetup filled_card() {
    SessionSetup card;
    TyreDetails& front = card.tyres.front;
    front.pressure_hot = "2.40";
    front.warmer_temp = "90";
    front.laps = "10";
    front.wear_left_pre = "2.5";
    front.wear_right_pre = "2.5";
    front.wear_left_post = "2.0";
    front.wear_right_post = "2.1";
    TyreDetails& rear = card.tyres.rear;
    rear.compound = "Pirelli SCR1";
    rear.is_new = "Usata";
    rear.laps = "8";
    rear.wear_left_pre = "4.0";
    rear.wear_right_pre = "3.8";
    rear.wear_left_post = "3.4";
    rear.wear_right_post = "abc";
    return card;
}

// Shows the tab for card on a page of the given size and saves it as name.
bool render_tab(const ArchiveConfig& profile, const SessionSetup& card, QSize page_size,
                const QDir& folder, const QString& name) {
    RenderContext context(profile);
    SheetEnvironment environment;
    environment.session = std::make_shared<SessionSetup>(card);
    environment.context = &context;
    QWidget page;
    set_surface(&page, Colour::frame);
    page.resize(page_size);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tab = new TyresTab(environment, &page);
    layout->addWidget(tab);
    tab->populate();
    page.show();
    return test::save_png(&page, folder, name + ".png");
}

// Answers every question yes and keeps the last question's text, so the advice can be shown.
class AcceptingPrompts : public DialogPrompts {
  public:
    bool question(QWidget*, const QString& title, const QString& text, DefaultAnswer) override {
        title_ = title;
        text_ = text;
        return true;
    }
    QString title_;
    QString text_;
};

// The advice for a wet track named in English: the tab once accepted, and the question box that
// proposed it, each saved under its name.
bool render_wet_advice(const ArchiveConfig& profile, const QDir& folder, const QString& tab_name,
                       const QString& box_name) {
    lang_manager().set_language("en");
    RenderContext context(profile);
    SheetEnvironment environment;
    SessionSetup wet = filled_card();
    wet.tyres.rear.compound = "Pirelli SC0";
    wet.tyres.rear.wear_right_post = "3.3";
    environment.session = std::make_shared<SessionSetup>(wet);
    environment.context = &context;
    QWidget page;
    set_surface(&page, Colour::frame);
    page.resize(MAIN_PAGE);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tab = new TyresTab(environment, &page);
    layout->addWidget(tab);
    tab->populate();
    tab->set_conditions_reader([] {
        return TyresTab::TrackConditions{QStringLiteral("14"), QStringLiteral("Heavy wet")};
    });
    tab->set_laps_asker([](QWidget*) { return std::optional<std::int64_t>(12); });
    AcceptingPrompts answers;
    Prompts* before = install_prompts(&answers);
    tab->suggest_compounds();
    install_prompts(before);
    page.show();
    bool ok = test::save_png(&page, folder, tab_name + ".png");

    QMessageBox box(QMessageBox::Question, answers.title_, answers.text_,
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.show();
    ok = test::save_png(&box, folder, box_name + ".png") && ok;
    lang_manager().set_language("it");
    return ok;
}

bool render_dialog(const QDir& folder, const QString& name) {
    QWidget window;
    window.resize(1100, 750);
    SessionLapsDialog dialog(&window);
    dialog.show();
    return test::save_png(&dialog, folder, name + ".png");
}

bool draw_all(const QDir& folder) {
    QDir().mkpath(folder.path());
    const ArchiveConfig profile = tyre_profile();
    const SessionSetup card = filled_card();
    bool ok = true;
    for (const char* look : {"dark", "light"}) {
        Appearance::instance().set_mode(look);
        const QString suffix = QString::fromLatin1(look);
        ok = render_tab(profile, card, MAIN_PAGE, folder, "tyres_" + suffix) && ok;
        ok = render_tab(profile, card, MINIMUM_PAGE, folder, "tyres_min_" + suffix) && ok;
        ok = render_tab(ArchiveConfig(), SessionSetup(), MAIN_PAGE, folder,
                        "tyres_empty_" + suffix) &&
             ok;
        ok = render_dialog(folder, "laps_dialog_" + suffix) && ok;
        ok =
            render_wet_advice(profile, folder, "tyres_wet_" + suffix, "wet_advice_" + suffix) && ok;
    }
    Appearance::instance().set_mode("dark");
    for (const char* lang : {"en", "fr", "de", "es"}) {
        lang_manager().set_language(lang);
        const QString suffix = QString::fromLatin1(lang);
        ok = render_tab(profile, card, MINIMUM_PAGE, folder, "tyres_" + suffix) && ok;
        ok = render_dialog(folder, "laps_dialog_" + suffix) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw_all);
}
