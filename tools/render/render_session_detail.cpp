// Renders the setup sheet to PNG files, so that anyone can look at what a rider sees.
//   render_session_detail [output folder]   (default: .)
// The sheet shows the second session of an archive, whose empty current columns show the first
// session's plans, on a bike with a slipper clutch. For the dark and the light look it writes
// sheet_<tab>_<look>.png for each of the eight tabs at the detail area's size in the main
// window's default size, and sheet_small_<tab>_<look>.png at the detail area's size in the
// smallest window, each in Italian and as sheet_<lang>_<tab>_<look>.png (and sheet_small_...)
// in the other four languages, with sheet_[small_][<lang>_]clutch_whole_<look>.png, the whole
// clutch panel (below the page's fold too), sheet_[small_][<lang>_]engine_note_<look>.png, the
// engine tab once an engine speed is typed while the card plans no gears (the simulator shows its
// missing-ratios note), and sheet_[small_][<lang>_]engine_simulated_<look>.png, once the first
// two planned gears are typed too; and sheet_no_slipper_dark.png.

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <utility>

#include "png_output.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/session_detail_fixture.h"
#include "ui/sheet/clutch_frame.h"
#include "ui/sheet/engine_tab.h"
#include "ui/sheet/session_detail.h"

namespace {

using namespace ombrivo;

constexpr const char* TAB_NAMES[] = {"conditions", "tyres",  "fork",        "shock",
                                     "engine",     "clutch", "maintenance", "notes"};

// A window of size holding a sheet for the context's last card.
struct Host {
    Host(const test::SheetContext& context, QSize size, bool has_slipper) {
        window.resize(size);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        sheet = new SessionDetail(
            &window, context.cards.back(), [](const auto&, const auto&) { return true; },
            has_slipper, &context);
        layout->addWidget(sheet);
        window.show();
    }

    QWidget window;
    SessionDetail* sheet;
};

// The engine tab after an engine speed is typed, with the card's plan and with two planned gears.
bool render_simulation(Host& host, const QDir& folder, const QString& prefix,
                       const QString& suffix) {
    host.sheet->show_page(SheetPage::engine);
    EngineTab* engine = host.sheet->engine_tab();
    if (engine == nullptr) {
        return false;
    }
    engine->ent_sim_rpm()->setText(QStringLiteral("9000"));
    engine->run_simulation();
    bool ok = test::save_png(&host.window, folder,
                             QStringLiteral("%1engine_note_%2.png").arg(prefix, suffix));
    const auto& planned = engine->gear_new_entries();
    planned[0].first->setText(QStringLiteral("36"));
    planned[0].second->setText(QStringLiteral("14"));
    planned[1].first->setText(QStringLiteral("32"));
    planned[1].second->setText(QStringLiteral("17"));
    engine->run_simulation();
    ok = test::save_png(&host.window, folder,
                        QStringLiteral("%1engine_simulated_%2.png").arg(prefix, suffix)) &&
         ok;
    return ok;
}

bool draw(const QDir& folder) {
    QDir().mkpath(folder.path());
    test::TempWorkspace workspace;
    test::SheetContext context((workspace / "data").string());
    context.profile = test::sheet_profile();
    context.cards = {std::make_shared<SessionSetup>(test::first_sheet_card()),
                     std::make_shared<SessionSetup>(test::second_sheet_card())};
    context.archive = context.file_manager().create_new_archive(context.profile);
    for (const auto& card : context.cards) {
        context.file_manager().save_session(context.archive, *card);
    }

    // The detail area beside the sidebar: 1100 x 750 by default, 1000 x 700 at least.
    const QSize detail(1100 - 200, 750);
    const QSize smallest(1000 - 190, 700);

    bool ok = true;
    for (const char* lang : {"it", "en", "fr", "de", "es"}) {
        lang_manager().set_language(lang);
        // Italian keeps the plain names; the other languages carry their code.
        const QString language = QString::fromLatin1(lang) == QLatin1String("it")
                                     ? QString()
                                     : QString::fromLatin1(lang) + "_";
        for (const char* look : {"dark", "light"}) {
            Appearance::instance().set_mode(look);
            const QString suffix = QString::fromLatin1(look);
            for (const auto& [size, prefix] :
                 {std::pair{detail, QStringLiteral("sheet_")},
                  std::pair{smallest, QStringLiteral("sheet_small_")}}) {
                Host host(context, size, true);
                for (int i = 0; i < host.sheet->tab_view()->count(); ++i) {
                    host.sheet->tab_view()->setCurrentIndex(i);
                    ok = test::save_png(
                             &host.window, folder,
                             QStringLiteral("%1%2%3_%4.png")
                                 .arg(prefix, language, QLatin1String(TAB_NAMES[i]), suffix)) &&
                         ok;
                }
                ok = render_simulation(host, folder, prefix + language, suffix) && ok;
                // The clutch panel whole, also the part below the page's fold.
                if (auto* clutch = host.sheet->findChild<ClutchFrame*>()) {
                    ok = test::save_png(clutch, folder,
                                        QStringLiteral("%1%2clutch_whole_%3.png")
                                            .arg(prefix, language, suffix)) &&
                         ok;
                }
            }
        }
    }
    lang_manager().set_language("it");
    Appearance::instance().set_mode("dark");
    {
        Host host(context, detail, false);
        host.sheet->tab_view()->setCurrentIndex(host.sheet->tab_view()->count() - 1);
        ok =
            test::save_png(&host.window, folder, QStringLiteral("sheet_no_slipper_dark.png")) && ok;
    }
    lang_manager().set_language("it");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw);
}
