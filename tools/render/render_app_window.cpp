// Renders the archive workspace and the new-session wizard to PNG files, so that anyone can look
// at what a rider sees.
//   render_app_window [output folder]   (default: .)
// Writes, for the dark and the light look and each of the five languages:
// workspace_<lang>_<look>.png (three sessions, the last selected) at the main window's default
// size and workspace_small_<lang>_<look>.png at its smallest, wizard_<lang>_<look>.png and
// wizard_smallest_<lang>_<look>.png (the wizard at its own smallest size); in Italian
// workspace_empty_<look>.png and wizard_empty_<look>.png; and, for both looks, both window sizes
// (1100x750, 1000x700) and all five languages, season_<look>_<width>_<lang>.png: a season of 20
// sessions on a profile with real tyre lists, its last session selected; and
// long_name_<look>.png at 1000x700 in German, whose selected session has an 80-character name;
// and long_word_<look>_<width>.png in Italian at both window sizes, on a profile whose organizer,
// track, chassis number and rider name are long unbroken runs of letters, with
// long_word_<look>_<width>_end.png, its profile block scrolled to the end (the organizer).

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "png_output.h"
#include "storage/file_manager.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/workspace/app_window.h"
#include "ui/workspace/session_wizard.h"
#include "ui/workspace_fixture.h"

namespace {

using namespace ombrivo;

// Shows the workspace of archive in a window of the given size and saves it as name; then, unless
// wizard_name is empty, opens its wizard and saves that as wizard_name at the wizard's own size
// and, with smallest_name, also at its smallest.
// With end_name, saves the workspace again as end_name with its profile block scrolled to the end.
bool render(FileManager& files, const std::string& archive, const QDir& folder, QSize size,
            const QString& name, const QString& wizard_name, const QString& smallest_name = {},
            const QString& end_name = {}) {
    QWidget host;
    host.resize(size);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* window = new AppWindow(&host, archive, files, [] {});
    layout->addWidget(window);
    host.show();
    bool ok = test::save_png(&host, folder, name + ".png");
    if (!end_name.isEmpty()) {
        if (auto* block = window->info_card()->findChild<QScrollArea*>()) {
            block->verticalScrollBar()->setValue(block->verticalScrollBar()->maximum());
        }
        ok = test::save_png(&host, folder, end_name + ".png") && ok;
    }
    if (wizard_name.isEmpty()) {
        return ok;
    }
    window->open_wizard();
    if (auto* wizard = window->findChild<SessionWizard*>()) {
        ok = test::save_png(wizard, folder, wizard_name + ".png") && ok;
        if (!smallest_name.isEmpty()) {
            wizard->resize(wizard->minimumSize());
            ok = test::save_png(wizard, folder, smallest_name + ".png") && ok;
        }
        wizard->close();
    }
    return ok;
}

bool draw_all(const QDir& folder) {
    QDir().mkpath(folder.path());
    test::TempWorkspace workspace;
    FileManager files((workspace / "data").string());
    ArchiveConfig profile = test::workspace_profile();
    const std::string full = test::write_archive(
        files, profile,
        {test::workspace_session(1, "Libere 1", "1:56.230"),
         test::workspace_session(2, "Qualifiche con un nome molto lungo", "1:54.871"),
         test::workspace_session(3, "Gara 1")});
    profile.track.name = "Autodromo Internazionale Enzo e Dino Ferrari";
    profile.bike.chassis_number = "ZDM1RB8W0GB012345678";
    profile.bike.has_slipper_clutch = false;
    profile.organizer = "";
    const std::string empty = test::write_archive(files, profile, {});

    const QSize default_size(1100, 750);
    bool ok = true;
    for (const char* look : {"dark", "light"}) {
        Appearance::instance().set_mode(look);
        const QString suffix = QString::fromLatin1(look);
        ok = render(files, empty, folder, default_size, "workspace_empty_" + suffix,
                    "wizard_empty_" + suffix) &&
             ok;
        for (const char* lang : {"it", "en", "fr", "de", "es"}) {
            lang_manager().set_language(lang);
            const QString tail = QString::fromLatin1(lang) + "_" + suffix;
            ok = render(files, full, folder, default_size, "workspace_" + tail, "wizard_" + tail,
                        "wizard_smallest_" + tail) &&
                 ok;
            ok = render(files, full, folder, QSize(1000, 700), "workspace_small_" + tail, {}) && ok;
        }
        lang_manager().set_language("it");
    }
    Appearance::instance().set_mode("dark");
    const std::string season = test::write_season(files, 20);
    std::vector<SessionSetup> long_named = test::season_sessions(3);
    long_named.back().session_name =
        "Qualifiche ufficiali del sabato mattina sul circuito con gomme usate e serbatoio pieno";
    const std::string long_name = test::write_archive(files, test::season_profile(), long_named);
    const std::string long_word = test::write_archive(
        files, test::with_long_words(test::season_profile()), test::season_sessions(3));
    for (const char* look : {"dark", "light"}) {
        Appearance::instance().set_mode(look);
        for (const QSize size : {QSize(1100, 750), QSize(1000, 700)}) {
            for (const char* lang : {"it", "en", "fr", "de", "es"}) {
                lang_manager().set_language(lang);
                const QString name = QStringLiteral("season_%1_%2_%3")
                                         .arg(QLatin1String(look))
                                         .arg(size.width())
                                         .arg(QLatin1String(lang));
                ok = render(files, season, folder, size, name, {}) && ok;
            }
        }
        lang_manager().set_language("it");
        for (const QSize size : {QSize(1100, 750), QSize(1000, 700)}) {
            const QString name =
                QStringLiteral("long_word_%1_%2").arg(QLatin1String(look)).arg(size.width());
            ok = render(files, long_word, folder, size, name, {}, {}, name + "_end") && ok;
        }
        lang_manager().set_language("de");
        ok = render(files, long_name, folder, {1000, 700}, "long_name_" + QString::fromLatin1(look),
                    {}) &&
             ok;
    }
    Appearance::instance().set_mode("dark");
    lang_manager().set_language("it");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw_all);
}
