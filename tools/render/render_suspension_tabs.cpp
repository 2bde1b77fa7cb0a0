// Renders the fork and shock tabs of the setup sheet to PNG files, so that anyone can look at
// what a rider sees.
//   render_suspension_tabs [output folder]   (default: .)
// Writes, for the dark and the light look: fork_<look>.png and shock_<look>.png (both columns
// with curves and the read-out under the pointer, at the sheet's size in the default window),
// fork_tall_<look>.png and shock_tall_<look>.png (tall enough to show every input),
// fork_small_<look>.png and shock_small_<look>.png (the sheet at the window's minimum size),
// fork_small_tall_<look>.png and shock_small_tall_<look>.png (that width, every input shown),
// fork_one_curve_<look>.png and shock_one_curve_<look>.png (only the next column drawn),
// fork_empty_<look>.png and shock_empty_<look>.png (a first session with nothing filled), and
// in the dark look fork_<lang>.png and shock_<lang>.png for the other four languages, at the
// smallest window, where their longer labels must still fit.

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "png_output.h"
#include "support/sample_cards.h"
#include "translations/translations.h"
#include "ui/charts/force_curve_plot.h"
#include "ui/common/appearance.h"
#include "ui/sheet/fork_tab.h"
#include "ui/sheet/shock_tab.h"

namespace {

using namespace ombrivo;

// The sheet's tab page in the default 1100 by 750 window and in the 1000 by 700 minimum one,
// and as tall as every input needs at those widths.
constexpr QSize SHEET_SIZE(826, 570);
constexpr QSize SMALL_SHEET_SIZE(715, 520);
constexpr QSize TALL_SHEET_SIZE(826, 1150);
constexpr QSize SMALL_TALL_SHEET_SIZE(715, 1300);

// A pointer at (stroke mm, force N) over the plot.
void point_at(ForceCurvePlot* plot, double stroke, double force) {
    const QPointF pos(plot->xAxis->coordToPixel(stroke), plot->yAxis->coordToPixel(force));
    QMouseEvent move(QEvent::MouseMove, pos, plot->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
}

// Shows `tab` filled on a page of `size` and saves it as `name`; with a pointer given, the
// read-out shows at that (stroke mm, force N).
template <typename Tab>
bool render_tab(const SheetEnvironment& environment, QSize size, const QDir& folder,
                const QString& name, ForceCurvePlot* (Tab::*plot)() const,
                std::optional<QPointF> pointer) {
    QWidget page;
    QVBoxLayout* layout = test::frame_page(page, size);
    auto* tab = new Tab(environment, &page);
    layout->addWidget(tab);
    page.show();
    tab->populate();
    QApplication::processEvents();
    if (pointer) {
        (tab->*plot)()->replot();
        point_at((tab->*plot)(), pointer->x(), pointer->y());
    }
    return test::save_png(&page, folder, name + ".png");
}

// Renders both tabs for one card; with `readout`, the pointer rests over each plot late in its
// stroke.
bool render(const SheetEnvironment& environment, QSize size, const QDir& folder,
            const QString& fork_name, const QString& shock_name, bool readout) {
    const bool fork =
        render_tab<ForkTab>(environment, size, folder, fork_name, &ForkTab::canvas_fork,
                            readout ? std::optional(QPointF(80.0, 1500.0)) : std::nullopt);
    return render_tab<ShockTab>(environment, size, folder, shock_name, &ShockTab::canvas,
                                readout ? std::optional(QPointF(52.4, 5000.0)) : std::nullopt) &&
           fork;
}

bool draw_all(const QDir& folder) {
    QDir().mkpath(folder.path());

    SheetEnvironment full{std::make_shared<SessionSetup>(test::next_suspension_card()),
                          std::make_shared<SessionSetup>(test::planned_suspension_card()), nullptr,
                          false};
    auto next_only_card = std::make_shared<SessionSetup>(test::next_suspension_card());
    SheetEnvironment next_only{next_only_card, nullptr, nullptr, false};
    SheetEnvironment empty{std::make_shared<SessionSetup>(), nullptr, nullptr, false};

    bool ok = true;
    for (const char* look : {"dark", "light"}) {
        Appearance::instance().set_mode(look);
        const QString suffix = QString::fromLatin1(look);
        ok = render(full, SHEET_SIZE, folder, "fork_" + suffix, "shock_" + suffix, true) && ok;
        ok = render(full, TALL_SHEET_SIZE, folder, "fork_tall_" + suffix, "shock_tall_" + suffix,
                    false) &&
             ok;
        ok = render(full, SMALL_TALL_SHEET_SIZE, folder, "fork_small_tall_" + suffix,
                    "shock_small_tall_" + suffix, false) &&
             ok;
        ok = render(full, SMALL_SHEET_SIZE, folder, "fork_small_" + suffix, "shock_small_" + suffix,
                    true) &&
             ok;
        ok = render(next_only, SHEET_SIZE, folder, "fork_one_curve_" + suffix,
                    "shock_one_curve_" + suffix, true) &&
             ok;
        ok = render(empty, SHEET_SIZE, folder, "fork_empty_" + suffix, "shock_empty_" + suffix,
                    true) &&
             ok;
    }
    Appearance::instance().set_mode("dark");
    for (const char* lang : {"en", "fr", "de", "es"}) {
        lang_manager().set_language(lang);
        const QString suffix = QString::fromLatin1(lang);
        ok =
            render(full, SMALL_SHEET_SIZE, folder, "fork_" + suffix, "shock_" + suffix, true) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw_all);
}
