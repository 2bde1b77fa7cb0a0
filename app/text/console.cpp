/*
 * Routes each line to the newest capture or, without one, to standard output.
 */
#include "text/console.h"

#include <cstdio>

namespace ombrivo {

namespace {

ConsoleCapture* current_capture = nullptr;

}  // namespace

void console_line(std::string_view line) {
    if (current_capture != nullptr) {
        current_capture->lines_.emplace_back(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ConsoleCapture::ConsoleCapture() : previous_(current_capture) {
    current_capture = this;
}

ConsoleCapture::~ConsoleCapture() {
    // Captures must end in reverse order of construction, or current_capture could point at a dead
    // one.
    current_capture = previous_;
}

}  // namespace ombrivo
