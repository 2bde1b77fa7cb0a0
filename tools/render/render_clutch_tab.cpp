// Renders the slipper-clutch tab to PNG files, so that anyone can look at what a rider sees.
//   render_clutch_tab [output folder]   (default: .)
// Writes, for the dark and the light look: clutch_oem_<look>.png (a card whose previous card
// planned softer springs: the prediction moves, with the hover read-out shown),
// clutch_stm_<look>.png (STM springs), clutch_defaults_<look>.png (a first card: every default),
// clutch_small_<look>.png (the tab at the sheet's smallest size), clutch_empty_rate_<look>.png
// and clutch_empty_rate_small_<look>.png (the current initial rate erased: that column has no
// curve and nothing is predicted); in the dark look clutch_<lang>.png and
// clutch_empty_rate_<lang>.png for the other four languages.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "png_output.h"
#include "translations/translations.h"
#include "ui/charts/clutch_chart.h"
#include "ui/common/appearance.h"
#include "ui/sheet/clutch_frame.h"
#include "ui/sheet/clutch_tab.h"

namespace {

using namespace ombrivo;
using Json = nlohmann::ordered_json;

// The tab page of a sheet in a window of the main window's size, and at its minimum size.
constexpr QSize PAGE_SIZE(860, 560);
constexpr QSize SMALL_PAGE_SIZE(760, 470);

std::shared_ptr<SessionSetup> card(int id, Json clutch) {
    auto session = std::make_shared<SessionSetup>();
    session->session_id = id;
    session->engine.clutch_data = std::move(clutch);
    return session;
}

// Shows a clutch tab for session and previous in a frame of size and saves it as name; with
// hover, the pointer rests over the lower right of the chart; with erase_rate, the current
// column's initial rate is erased as a rider would.
bool render(const std::shared_ptr<SessionSetup>& session,
            const std::shared_ptr<SessionSetup>& previous, QSize size, const QDir& folder,
            const QString& name, bool hover = false, bool erase_rate = false) {
    SheetEnvironment environment{session, previous, nullptr, true};
    QWidget host;
    host.resize(size);
    set_surface(&host, Colour::frame);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tab = new ClutchTab(environment, &host);
    layout->addWidget(tab);
    host.show();
    QApplication::processEvents();
    if (erase_rate) {
        ClutchFrame* panel = tab->clutch_frame();
        panel->spring_input(ClutchSide::current, "oem_k")->clear();
        panel->on_input_changed();
        QApplication::processEvents();
    }
    if (hover) {
        ClutchChart* chart = tab->clutch_frame()->chart();
        chart->replot();
        const QRect area = chart->axisRect()->rect();
        chart->hover_at(
            QPointF(area.left() + area.width() * 0.7, area.bottom() - area.height() * 0.35));
    }
    return test::save_png(&host, folder, name + ".png");
}

bool draw_all(const QDir& folder) {
    QDir().mkpath(folder.path());

    // The session just run had 6 springs of 90 N/mm and slipped at 1400 rpm; the next one
    // plans worn plates and stiffer springs.
    const Json previous_map = {{"brand", "OEM"},
                               {"measured_stack", 37.6},
                               {"oem_preload_measured", 4.0},
                               {"oem_k", 90.0},
                               {"oem_num_springs", 6}};
    const Json next_map = {{"brand", "OEM"},
                           {"friction_plates", {2.95, 2.95, 2.9, 2.95, 2.95, 2.9, 2.95, 2.95}},
                           {"measured_stack", 37.4},
                           {"oem_preload_measured", 3.5},
                           {"oem_k", 100.0},
                           {"delta_rpm_current", 1400.0}};
    const Json stm_map = {{"brand", "STM"},
                          {"stm_free_length_primary", 6.0},
                          {"stm_k_prim_init", 150.0},
                          {"delta_rpm_current", 900.0}};

    bool ok = true;
    for (const char* look : {"dark", "light"}) {
        Appearance::instance().set_mode(look);
        const QString suffix = QString::fromLatin1(look);
        ok = render(card(2, next_map), card(1, previous_map), PAGE_SIZE, folder,
                    "clutch_oem_" + suffix, true) &&
             ok;
        ok = render(card(2, stm_map), card(1, Json::object()), PAGE_SIZE, folder,
                    "clutch_stm_" + suffix) &&
             ok;
        ok = render(card(1, Json::object()), nullptr, PAGE_SIZE, folder,
                    "clutch_defaults_" + suffix) &&
             ok;
        ok = render(card(2, stm_map), card(1, previous_map), SMALL_PAGE_SIZE, folder,
                    "clutch_small_" + suffix) &&
             ok;
        ok = render(card(2, next_map), card(1, previous_map), PAGE_SIZE, folder,
                    "clutch_empty_rate_" + suffix, true, true) &&
             ok;
        ok = render(card(2, next_map), card(1, previous_map), SMALL_PAGE_SIZE, folder,
                    "clutch_empty_rate_small_" + suffix, false, true) &&
             ok;
    }
    Appearance::instance().set_mode("dark");
    for (const char* lang : {"en", "fr", "de", "es"}) {
        lang_manager().set_language(lang);
        ok = render(card(2, next_map), card(1, previous_map), PAGE_SIZE, folder,
                    "clutch_" + QString::fromLatin1(lang), true) &&
             ok;
        ok = render(card(2, next_map), card(1, previous_map), SMALL_PAGE_SIZE, folder,
                    "clutch_empty_rate_" + QString::fromLatin1(lang), false, true) &&
             ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw_all);
}
