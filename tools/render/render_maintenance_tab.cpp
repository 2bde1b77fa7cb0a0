// Renders the setup sheet's maintenance tab and its race-or-practice prompt to PNG files, so that
// anyone can look at what a rider sees.
//   render_maintenance_tab [output folder]   (default: .)
// Writes, for the dark and the light look: maintenance_<look>.png (readings filled, projection
// shown, at the tab page of the 1100 by 750 window), maintenance_min_<look>.png (the page of the
// smallest window, 1000 by 700), maintenance_full_<look>.png (that page's width, tall enough for
// every section), maintenance_error_<look>.png (the red laps-run error) and
// fuel_dialog_<look>.png; and in the dark look maintenance_<lang>.png (at the smallest window,
// where a long label would make the page scroll sideways) and fuel_dialog_<lang>.png for the
// other four languages.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "png_output.h"
#include "support/sample_cards.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/dialogs/fuel_session_type_dialog.h"
#include "ui/sheet/maintenance_tab.h"

namespace {

using namespace ombrivo;

const QSize MAIN_PAGE(826, 570);     // the tab page of the 1100 by 750 window
const QSize MINIMUM_PAGE(715, 520);  // the tab page of the 1000 by 700 window

std::shared_ptr<SessionSetup> filled_card() {
    return std::make_shared<SessionSetup>(test::race_maintenance_card());
}

// Builds the tab for card on a page of the given size (height 0: as tall as the content), runs
// the projection and saves the page scrolled to the bottom, so the result shows.
bool render_tab(const std::shared_ptr<SessionSetup>& card, QSize page_size, const QDir& folder,
                const QString& name) {
    QWidget page;
    QVBoxLayout* layout = test::frame_page(page, page_size);
    SheetEnvironment environment;
    environment.session = card;
    auto* tab = new MaintenanceTab(environment, &page);
    layout->addWidget(tab);
    tab->set_asker([](QWidget*) { return SessionKinds{false, true}; });
    page.show();
    QApplication::processEvents();
    tab->calculate_maintenance_projections();
    QApplication::processEvents();
    if (page_size.height() == 0) {
        // The whole content, unscrolled, to look at every section at once.
        page.resize(page_size.width(), tab->scroll_area()->widget()->sizeHint().height() + 2);
        QApplication::processEvents();
    }
    tab->scroll_area()->ensureWidgetVisible(tab->maint_result_lbl(), 0, 10);
    return test::save_png(&page, folder, name + ".png");
}

bool render_dialog(const QDir& folder, const QString& name) {
    QWidget window;
    window.resize(1100, 750);
    FuelSessionTypeDialog dialog(&window);
    dialog.show();
    return test::save_png(&dialog, folder, name + ".png");
}

bool draw_all(const QDir& folder) {
    QDir().mkpath(folder.path());
    bool ok = true;
    for (const char* look : {"dark", "light"}) {
        Appearance::instance().set_mode(look);
        const QString suffix = QString::fromLatin1(look);
        ok = render_tab(filled_card(), MAIN_PAGE, folder, "maintenance_" + suffix) && ok;
        ok = render_tab(filled_card(), MINIMUM_PAGE, folder, "maintenance_min_" + suffix) && ok;
        ok = render_tab(filled_card(), {MINIMUM_PAGE.width(), 0}, folder,
                        "maintenance_full_" + suffix) &&
             ok;
        auto broken = filled_card();
        broken->maintenance.laps_run = "12,5";
        ok = render_tab(broken, MINIMUM_PAGE, folder, "maintenance_error_" + suffix) && ok;
        ok = render_dialog(folder, "fuel_dialog_" + suffix) && ok;
    }
    Appearance::instance().set_mode("dark");
    for (const char* lang : {"en", "fr", "de", "es"}) {
        lang_manager().set_language(lang);
        const QString suffix = QString::fromLatin1(lang);
        ok = render_tab(filled_card(), MINIMUM_PAGE, folder, "maintenance_" + suffix) && ok;
        ok = render_dialog(folder, "fuel_dialog_" + suffix) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw_all);
}
