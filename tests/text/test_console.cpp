/*
 * Checks where console_line sends its text: to the innermost living ConsoleCapture, or to standard
 * output when there is none.
 */
#include <gtest/gtest.h>

#include "text/console.h"

namespace ombrivo {
namespace {

TEST(Console, CaptureCollectsLinesAndNests) {
    ConsoleCapture outer;
    console_line("first");
    {
        ConsoleCapture inner;
        console_line("second: with text");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"second: with text"});
    }
    // The inner capture ended with its block, so this line reaches outer again.
    console_line("third");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"first", "third"}));
}

TEST(Console, WithoutCaptureWritesOneLineToStandardOutput) {
    testing::internal::CaptureStdout();
    console_line("Error loading session file x: broken");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error loading session file x: broken\n");
}

}  // namespace
}  // namespace ombrivo
