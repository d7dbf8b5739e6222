// SPDX-License-Identifier: MIT
// A side far longer than a label can show is laid out between events: the window answers all
// the while, and shows the side once its lines are found.

#include "WindowFixture.h"

#include <QTimer>

namespace {

using namespace testing_support;

class LongSideTest : public WindowTest {
protected:
    // A paint lays out a slice of the side and returns; the rest is laid out between events.
    // Returns the turns of the event loop until the label has found all its lines.
    int turnsUntilLaidOut(controls::TLabel& label)
    {
        label.repaint();
        EXPECT_FALSE(label.LaidOut());
        int turns = 0;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] { ++turns; });
        tick.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return label.LaidOut(); }, 300'000));
        return turns;
    }
};

TEST_F(LongSideTest, AThreeHundredThousandLetterSideKeepsTheWindowAnswering)
{
    const std::string question(300'000, 'q');
    const std::string answer(300'000, 'a');
    // The window asks the second side first.
    writeDeck("long.vuv", "Длинная", {{answer, question}});
    start();
    openChooser();
    clickFile("long.vuv");
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(label1(), QString::fromStdString(question));
    EXPECT_GE(turnsUntilLaidOut(*form->Label1), 1);

    click(form->Button1);
    ASSERT_TRUE(answerShown());
    EXPECT_EQ(label2(), QString::fromStdString(answer));
    EXPECT_GE(turnsUntilLaidOut(*form->Label2), 1);

    // Once laid out, a paint shows the side at once.
    form->Label2->repaint();
    EXPECT_TRUE(form->Label2->LaidOut());
}

} // namespace
