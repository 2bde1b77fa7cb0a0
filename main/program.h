#pragma once

// The program's run, once the translations, the DPI call and the QApplication are in place.

#include <memory>

namespace ombrivo {

class MotorbikeSetupApp;

// Builds the main window; a start-up failure is shown in an error box with the error's text,
// a data folder held by another copy of the program in a warning that says so, and both give
// nullptr.
std::unique_ptr<MotorbikeSetupApp> start_main_window();

// Builds and shows the main window and runs the event loop until it closes; gives the exit
// status, 1 when the program could not start.
int run_program();

}  // namespace ombrivo
