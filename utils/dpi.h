#pragma once

#include "utils/utils_export.h"

namespace ombrivo {

// Declares the process DPI-aware with the Windows awareness `value` (1: system aware);
// does nothing elsewhere. Never throws: a failure is ignored, as start-up wants.
OMBRIVO_UTILS_EXPORT void set_process_dpi_awareness(int value) noexcept;

}  // namespace ombrivo
