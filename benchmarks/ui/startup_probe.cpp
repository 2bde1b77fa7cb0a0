// Starts a window and quits after its first paint, so a whole process can be timed. At the first
// paint it writes "painted" to standard output, so its caller can time start-up to first paint
// apart from quitting; before it quits it runs what the event loop still holds (work a view
// leaves for after its first paint), so the process's peak memory is the settled window's.
//   startup_probe app    the program's start-up: font configuration read ahead, translations,
//                        DPI call, main window
//   startup_probe bare   a bare Qt window of the main window's size
// The workspace is the one the program would use ($XDG_DATA_HOME/ombrivo).

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

#include "main/font_configuration.h"
#include "main/motorbike_setup_app.h"
#include "main/program.h"
#include "translations/translations.h"
#include "utils/dpi.h"

namespace {

// Quits the event loop once the watched window has been painted.
class FirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] {
                QCoreApplication::processEvents();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    if (!bare) {
        ombrivo::read_font_configuration_ahead();
        ombrivo::lang_manager();
        ombrivo::set_process_dpi_awareness(1);
    }
    QApplication app(argc, argv);
    FirstPaint first_paint;
    std::unique_ptr<QWidget> window;
    if (bare) {
        window = std::make_unique<QWidget>();
        window->resize(1100, 750);
    } else {
        window = ombrivo::start_main_window();
        if (window == nullptr) {
            return 1;
        }
    }
    window->installEventFilter(&first_paint);
    window->show();
    return QApplication::exec();
}
