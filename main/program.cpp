#include "main/program.h"

#include <QApplication>
#include <exception>

#include "main/motorbike_setup_app.h"
#include "ui/common/prompts.h"
#include "ui/view_text.h"

namespace ombrivo {

std::unique_ptr<MotorbikeSetupApp> start_main_window() {
    try {
        return std::make_unique<MotorbikeSetupApp>();
    } catch (const std::exception& e) {
        prompts().error(nullptr, ui_text("error"), to_qstring(e.what()));
        return nullptr;
    }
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
