#pragma once

// The one sink for one-line console messages (skipped files, display problems). Lines go to
// standard output; while a ConsoleCapture lives they go to it instead, so tests can read them.

#include <string>
#include <string_view>
#include <vector>

#include "text/text_export.h"

namespace ombrivo {

// Writes `line` and a line break to standard output, or to the innermost live capture.
OMBRIVO_TEXT_EXPORT void console_line(std::string_view line);

// Collects the console lines written while it lives; captures nest, the newest one wins.
class OMBRIVO_TEXT_EXPORT ConsoleCapture {
  public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Gives the lines captured so far, without their line breaks.
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    friend void console_line(std::string_view line);
    std::vector<std::string> lines_;
    ConsoleCapture* previous_;
};

}  // namespace ombrivo
