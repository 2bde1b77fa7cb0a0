#include "utils/dpi.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace ombrivo {

// Shcore.dll is looked up at run time, so the program also starts where it is missing.
void set_process_dpi_awareness([[maybe_unused]] int value) noexcept {
#ifdef _WIN32
    HMODULE shcore = LoadLibraryW(L"Shcore.dll");
    if (shcore == nullptr) {
        return;
    }
    using SetAwareness = HRESULT(WINAPI*)(int);
    auto set_awareness =
        reinterpret_cast<SetAwareness>(GetProcAddress(shcore, "SetProcessDpiAwareness"));
    if (set_awareness != nullptr) {
        set_awareness(value);
    }
    FreeLibrary(shcore);
#endif
}

}  // namespace ombrivo
