#pragma once

// The system's font configuration, read ahead. Reading it (some fifty small XML files) is the
// slowest single step before the first text can be laid out, and it needs nothing of the
// toolkit, so the program's entry starts it on a helper thread before the toolkit starts; the
// font database, filled when the main window is built, then finds it read. The program's
// threads are listed together in storage/parallel.h.

namespace ombrivo {

// Starts reading the default font configuration on a helper thread; a second call does nothing.
void read_font_configuration_ahead();

// Returns once the configuration started above has been read; at once when none was started.
void wait_for_font_configuration();

}  // namespace ombrivo
