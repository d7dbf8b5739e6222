// SPDX-License-Identifier: MIT
#include "controls/TForm.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The size a search down from the cell height finds: the largest whose cell fits.
int fittingSizeByWalkingDown(const QString& family, int pixels, bool bold)
{
    // Starts from the size FontWithCharacterHeight picks and steps down one pixel at a time while
    // the font's line height is taller than `pixels`. It never goes below 1 px.
    QFont font = controls::FontWithCharacterHeight(family, pixels, bold);
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > pixels) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font.pixelSize();
}

// FontWithCellHeight must land on the same size as the one-pixel walk for every listed height,
// bold and regular, and must keep the bold flag it was given.
TEST(FontWithCellHeight, FindsTheSizeAWalkDownFinds)
{
    const QString family = QStringLiteral("DejaVu Sans");
    for (const bool bold : {true, false}) {
        for (const int pixels : {1, 2, 5, 11, 13, 16, 20, 24, 32, 48}) {
            SCOPED_TRACE(testing::Message() << pixels << " px, bold " << bold);
            const QFont font = controls::FontWithCellHeight(family, pixels, bold);
            EXPECT_EQ(font.pixelSize(), fittingSizeByWalkingDown(family, pixels, bold));
            EXPECT_EQ(font.bold(), bold);
        }
    }
}

} // namespace
