#include <gtest/gtest.h>
#include <QGuiApplication>

// Text documents need fonts, so the notebook's reader runs inside a GUI
// application (offscreen under CTest).
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
