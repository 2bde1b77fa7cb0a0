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

#include "png_output.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/dialog_prompts.h"
#include "ui/dialogs/session_laps_dialog.h"
#include "ui/session_detail_fixture.h"
#include "ui/sheet/session_detail.h"
#include "ui/sheet/tyres_tab.h"

namespace {

using namespace ombrivo;

const QSize MAIN_PAGE(826, 570);     // the tab page of the 1100 by 750 window
const QSize MINIMUM_PAGE(715, 520);  // the tab page of the 1000 by 700 window

// Shows the tab for card on a page of the given size and saves it as name.
bool render_tab(const ArchiveConfig& profile, const SessionSetup& card, QSize page_size,
                const QDir& folder, const QString& name) {
    test::SheetContext context(QDir::tempPath().toStdString());
    context.profile = profile;
    SheetEnvironment environment;
    environment.session = std::make_shared<SessionSetup>(card);
    environment.context = &context;
    QWidget page;
    QVBoxLayout* layout = test::frame_page(page, page_size);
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
    test::SheetContext context(QDir::tempPath().toStdString());
    context.profile = profile;
    SheetEnvironment environment;
    SessionSetup wet = test::worn_tyres_card();
    wet.tyres.rear.compound = "Pirelli SC0";
    wet.tyres.rear.wear_right_post = "3.3";
    environment.session = std::make_shared<SessionSetup>(wet);
    environment.context = &context;
    QWidget page;
    QVBoxLayout* layout = test::frame_page(page, MAIN_PAGE);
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
    const ArchiveConfig profile = test::named_tyres_profile();
    const SessionSetup card = test::worn_tyres_card();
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
