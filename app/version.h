#pragma once

namespace ombrivo {

// The program's version, shown as "v" + VERSION in the first window title and the headers.
inline constexpr const char* VERSION = "1.0.1";

}  // namespace ombrivo
