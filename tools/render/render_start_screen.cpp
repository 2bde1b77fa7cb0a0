// Renders the start screen to PNG files, so that anyone can look at what a rider sees:
//   render_start_screen [output folder]   (default: .)
// writes start_screen_{empty,archives}_{dark,light}.png, start_screen_<language>_<look>_<size>.png
// with archives for the five languages, both looks and the default and the smallest window
// (1100x750, 1000x700), and tyre_dialog_{dark,light}.png.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "png_output.h"
#include "storage/file_manager.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/segmented_button.h"
#include "ui/dialogs/multi_select_dialog.h"
#include "ui/sample_archives.h"
#include "ui/start/start_screen.h"

namespace {

using namespace ombrivo;

// Fills a temporary folder with sample archives and photographs the start screen over them in
// three passes: empty against filled, then the language, size and look combinations, then the
// front tyre dialog. Each picture comes from a Host, which owns a window with a live StartScreen
// and returns from its constructor once the first scan has had its chance to finish. The look and
// the language belong to the whole process, so every pass inherits what the one before it left.
// Results are folded into one flag that becomes the program's outcome.
struct Sample {
    test::SampleArchive archive;
    const char* surname;
    int sessions;
};

// Entries with five values in the inner braces leave the archive's remaining members at their
// defaults. The name with tags in it shows in the picture whether the list prints markup as it
// stands or interprets it.
const Sample SAMPLES[] = {
    {{"R6", "Mugello", "2024-05-12", "Mario", "Yamaha"}, "Rossi", 4},
    {{"ZX-10R", "Misano", "2024-04-02", "Anna", "Kawasaki", "Racing Club <b>Adriatico</b>"},
     "Bianchi",
     2},
    {{"RS 660", "Vallelunga", "2023-09-30", "Luca", "Aprilia", "Trackdays Italia"}, "Verdi", 7},
    {{"Panigale V4 R", "Autodromo Enzo e Dino Ferrari", "2023-06-18", "Giulia", "Ducati"}, "", 1},
};

void fill(const FileManager& files) {
    for (const Sample& s : SAMPLES) {
        // The table is const and keeps the surname apart from the archive, so a copy is completed
        // here before it is written.
        test::SampleArchive archive = s.archive;
        archive.surname = s.surname;
        test::write_archive(files, archive, s.sessions);
    }
}

// A main-window-sized host with a start screen over `files`.
struct Host {
    explicit Host(FileManager& files) {
        window.resize(1100, 750);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new StartScreen(&window, files, [](const std::string&) {});
        layout->addWidget(screen);
        window.show();
        // As at the program's start, the list is filled after the first paint.
        for (int round = 0; round < 100 && screen->first_scan_pending(); ++round) {
            // The limit of 100 rounds keeps a scan that stays pending from holding up the
            // constructor for good.
            QCoreApplication::processEvents();
        }
    }
    QWidget window;
    // Owned by window through Qt's parent link, so it is valid only as long as the host lives.
    StartScreen* screen;
};

void select_first(StartScreen& screen) {
    if (!screen.archive_buttons().empty()) {
        const auto& first = screen.archive_buttons().front();
        screen.select_archive(first.path, first.card);
    }
}

void type_sample_form(StartScreen& screen) {
    screen.widgets().entry_rider_name->setText("Mario");
    screen.widgets().entry_rider_surname->setText("Rossi");
}

bool draw_all(const QDir& out) {
    Appearance& look = Appearance::instance();
    bool ok = true;

    test::TempWorkspace temp;
    // Both file managers are declared before any Host and so outlive the screens that work on
    // them.
    FileManager empty_files((temp / "empty").string());
    FileManager files((temp / "archives").string());
    fill(files);
    {
        Host empty(empty_files);
        Host full(files);
        select_first(*full.screen);
        type_sample_form(*full.screen);
        // Only the full screen's switch is clicked, yet both windows are saved under the new
        // look's name: this relies on the look being shared.
        for (const int segment : {0, 1}) {
            // As a rider switches: the theme switch of the view.
            full.screen->widgets().theme_switch->segment(segment)->click();
            const QString m = segment == 0 ? "dark" : "light";
            ok = test::save_png(&empty.window, out, "start_screen_empty_" + m + ".png") && ok;
            ok = test::save_png(&full.window, out, "start_screen_archives_" + m + ".png") && ok;
        }
    }

    for (const char* language : {"it", "en", "fr", "de", "es"}) {
        // Set before the Host is built, so the screen creates its texts in this language.
        lang_manager().set_language(language);
        for (const QSize size : {QSize(1100, 750), QSize(1000, 700)}) {
            Host full(files);
            full.window.resize(size);
            select_first(*full.screen);
            for (const char* mode : {"dark", "light"}) {
                // As a rider switches: the theme switch of the view (segment 0 is dark).
                full.screen->widgets().theme_switch->segment(mode[0] == 'd' ? 0 : 1)->click();
                // The first call fills %1 and %2 together, the next two fill %3 and %4, giving for
                // example start_screen_it_dark_1100x750.png.
                const QString name = QStringLiteral("start_screen_%1_%2_%3x%4.png")
                                         .arg(QString::fromUtf8(language), QString::fromUtf8(mode))
                                         .arg(size.width())
                                         .arg(size.height());
                ok = test::save_png(&full.window, out, name) && ok;
            }
        }
    }
    // The loops end in light and Spanish, so both are set back before the dialog is opened.
    look.set_mode("dark");
    lang_manager().set_language("it");

    Host host(files);
    host.screen->open_front_tyres_dialog();
    auto* dialog = host.screen->findChild<MultiSelectDialog*>();
    if (dialog != nullptr) {
        for (const auto& [brand, box] : dialog->brand_vars()) {
            box->setChecked(true);
        }
        // Indexes count from zero: this ticks the third size, and the next line the second
        // compound.
        dialog->size_vars().at(2).second->setChecked(true);
        dialog->compound_vars().at(1).second->setChecked(true);
        for (const char* mode : {"dark", "light"}) {
            look.set_mode(mode);
            ok = test::save_png(dialog, out, "tyre_dialog_" + QString::fromUtf8(mode) + ".png") &&
                 ok;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return test::run_render_program(argc, argv, draw_all);
}
