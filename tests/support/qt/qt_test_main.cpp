#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Test main for view suites: one QApplication for the whole program, offscreen by default.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
