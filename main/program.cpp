/*
 * Builds the main window under a guard and then hands control to Qt's event loop; a null window is
 * the one sign of a failed start.
 */
#include "main/program.h"

#include <QApplication>

#include "main/motorbike_setup_app.h"
#include "ui/common/guarded_action.h"

namespace ombrivo {

std::unique_ptr<MotorbikeSetupApp> start_main_window() {
    std::unique_ptr<MotorbikeSetupApp> window;
    run_guarded(nullptr, "error", nullptr, [&] {
        // Caught inside the guarded call, because past it a held folder would get the general
        // error box.
        try {
            window = std::make_unique<MotorbikeSetupApp>();
        } catch (const WorkspaceInUse& e) {
            prompts().warning(nullptr, ui_text("warning"),
                              ui_text("already_open_msg", {{"path", e.folder}}));
        }
    });
    return window;
}

int run_program() {
    const std::unique_ptr<MotorbikeSetupApp> window = start_main_window();
    if (window == nullptr) {
        return 1;
    }
    window->show();
    return QApplication::exec();
}

}  // namespace ombrivo
