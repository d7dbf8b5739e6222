// SPDX-License-Identifier: MIT
#pragma once

#include "controls/TLabel.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

// The label's parent as drawn once the label has found all its lines. A paint spends a bounded
// time finding them; on a slow or busy machine the rest come on later turns of the event loop,
// and only then is the caption shown.
inline QImage GrabLaidOut(QWidget& parent, const controls::TLabel& label)
{
    parent.grab();
    EXPECT_TRUE(QTest::qWaitFor([&] { return label.LaidOut(); }, 60'000));
    return parent.grab().toImage();
}

} // namespace testing_support
