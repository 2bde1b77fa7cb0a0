// Renders the setup sheet's engine tab and its gear chart to PNG files, so that anyone can look
// at what a rider sees.
//   render_engine_tab [output folder]   (default: .)
// Writes, for the dark and the light look: engine_tab_<look>.png (the tab at the sheet's usual
// size, the current gears carried over from the previous session, a simulation and a chart with
// its read-out), engine_tab_small_<look>.png (the same at the window's minimum size),
// engine_tab_help_<look>.png (the chart's help text), engine_tab_error_<look>.png (a reference
// gear outside 1 to 6), gear_chart_<look>.png and gear_chart_third_<look>.png (the chart alone at
// its own size, measured in sixth and in third gear), each also as _hover with its read-out.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "models/engine_settings.h"
#include "png_output.h"
#include "translations/translations.h"
#include "ui/charts/gear_chart.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/sheet/engine_tab.h"

namespace {

using namespace ombrivo;

bool save(QWidget* widget, const QDir& folder, const QString& name) {
    return test::save_png(widget, folder, name + ".png");
}

nlohmann::ordered_json gears(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [primary, secondary] : pairs) {
        list.push_back(gear_pair(primary, secondary));
    }
    return list;
}

// The previous session planned what the card now runs; the card plans a longer final drive.
SheetEnvironment environment() {
    auto previous = std::make_shared<SessionSetup>();
    previous->session_id = 1;
    previous->engine.gears =
        gears({{"36", "14"}, {"32", "17"}, {"30", "19"}, {"28", "20"}, {"26", "21"}, {"24", "26"}});
    previous->engine.final_drive = "15/41";
    auto card = std::make_shared<SessionSetup>();
    card->session_id = 2;
    card->engine.gears =
        gears({{"36", "14"}, {"32", "17"}, {"30", "19"}, {"27", "20"}, {"25", "21"}, {"23", "24"}});
    card->engine.final_drive = "16/41";
    return SheetEnvironment{card, previous, nullptr, false};
}

// The tab in a host of the given size; type_straight fills the straight-line data.
struct Scene {
    SheetEnvironment env = environment();
    QWidget host;
    EngineTab* tab;

    Scene(QSize size, const char* max_rpm, const char* gear, const char* gps) {
        host.resize(size);
        set_surface(&host, Colour::frame);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        tab = new EngineTab(env, &host);
        layout->addWidget(tab);
        tab->populate();
        tab->ent_sim_rpm()->setText("9000");
        tab->run_simulation();
        tab->ent_max_rpm()->setText(max_rpm);
        tab->cmb_max_rpm_gear()->set_text(gear);
        tab->ent_max_rpm_speed()->setText(gps);
        host.show();
        QApplication::processEvents();
        tab->gen_gear_chart();
        QApplication::processEvents();
        if (GearChart* chart = tab->chart()) {
            chart->replot();
            chart->on_mouse_move(
                QPointF(chart->xAxis->coordToPixel(150), chart->yAxis->coordToPixel(8000)));
            chart->replot();
        }
    }
};

// The chart of scene alone at its own size, without and with the read-out.
bool save_chart(Scene& scene, const QDir& folder, const QString& name) {
    GearChart* chart = scene.tab->chart();
    if (chart == nullptr) {
        std::fprintf(stderr, "no chart for %s\n", qPrintable(name));
        return false;
    }
    chart->setParent(nullptr);
    chart->resize(chart->sizeHint());
    chart->show();
    chart->on_mouse_move(QPointF(-1, -1));
    chart->replot();
    bool ok = save(chart, folder, name);
    chart->on_mouse_move(
        QPointF(chart->xAxis->coordToPixel(150), chart->yAxis->coordToPixel(8000)));
    chart->replot();
    ok = save(chart, folder, name + "_hover") && ok;
    delete chart;
    return ok;
}

bool render_look(const QDir& folder, const QString& look) {
    bool ok = true;
    {
        Scene scene(QSize(860, 560), "13500", "6", "262");
        ok = save(&scene.host, folder, "engine_tab_" + look) && ok;
        ok = save_chart(scene, folder, "gear_chart_" + look) && ok;
    }
    {
        Scene scene(QSize(860, 560), "11800", "3", "148");
        ok = save_chart(scene, folder, "gear_chart_third_" + look) && ok;
    }
    {
        Scene scene(QSize(770, 500), "13500", "6", "262");
        ok = save(&scene.host, folder, "engine_tab_small_" + look) && ok;
    }
    {
        Scene scene(QSize(860, 560), "", "6", "262");
        ok = save(&scene.host, folder, "engine_tab_help_" + look) && ok;
    }
    {
        Scene scene(QSize(860, 560), "13500", "7", "262");
        ok = save(&scene.host, folder, "engine_tab_error_" + look) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, [](const QDir& folder) {
        QDir().mkpath(folder.path());
        bool ok = true;
        for (const char* look : {"dark", "light"}) {
            Appearance::instance().set_mode(look);
            ok = render_look(folder, QString::fromLatin1(look)) && ok;
        }
        return ok;
    });
}
