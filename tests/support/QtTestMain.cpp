// SPDX-License-Identifier: MIT
// Runs GoogleTest inside the program's own application object, so that tests see the same
// style, palette and error box handling as the program.

#include "controls/TApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // CTest lists the tests without the test environment; never reach for a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    controls::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
