// SPDX-License-Identifier: MIT
#pragma once

#include "ScriptedQuestions.h"
#include "maker/MakerWindow.h"
#include "tests/support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

namespace maker_testing {

// A maker window shown and active, as a person finds it, its questions answered by script, and
// a folder for the test's files.
class ShownMakerWindow : public ::testing::Test {
protected:
    ShownMakerWindow() : window(questions) {}

    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    testing_support::TempDir dir;
    ScriptedQuestions questions;
    maker::MakerWindow window;
};

} // namespace maker_testing
