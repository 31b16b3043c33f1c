#include <gtest/gtest.h>
#include <QCoreApplication>

// The command-line test starts lumora-cli, which wants an application.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
