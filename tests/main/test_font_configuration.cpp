#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include "main/font_configuration.h"

namespace ombrivo {
namespace {

// Read ahead (twice, as a second start-up path might), waited for, and the toolkit's font
// database then fills from it as from its own read: the system's fonts are listed and text
// has a size.
TEST(FontConfiguration, ReadAheadLeavesTheToolkitItsFonts) {
    wait_for_font_configuration();  // nothing started: returns at once
    read_font_configuration_ahead();
    read_font_configuration_ahead();
    wait_for_font_configuration();
    wait_for_font_configuration();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_GT(QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("Mugello")),
              0);
}

}  // namespace
}  // namespace ombrivo
