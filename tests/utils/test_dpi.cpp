/*
 * Checks at compile time and by calls that setting DPI awareness throws nothing, even for -7.
 */
#include <gtest/gtest.h>

#include "utils/dpi.h"

namespace ombrivo {
namespace {

TEST(Dpi, SetAwarenessNeverThrows) {
    static_assert(noexcept(set_process_dpi_awareness(1)));
    set_process_dpi_awareness(1);
    set_process_dpi_awareness(-7);
}

}  // namespace
}  // namespace ombrivo
