// The program's entry. The order matters: the font configuration starts loading on a helper
// thread first, the translations and the language manager exist before anything else of the
// program (the language is Italian), the process declares itself DPI-aware before the toolkit
// starts, and only then is the main window built. Command-line arguments are Qt's
// own; the program reads none of them.

#include <QApplication>

#include "main/font_configuration.h"
#include "main/program.h"
#include "translations/translations.h"
#include "utils/dpi.h"

int main(int argc, char** argv) {
    ombrivo::read_font_configuration_ahead();
    ombrivo::lang_manager();
    ombrivo::set_process_dpi_awareness(1);
    QApplication app(argc, argv);
    return ombrivo::run_program();
}
