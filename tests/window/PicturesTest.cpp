// SPDX-License-Identifier: MIT
#include "window/Pictures.h"

#include <QColorSpace>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The built-in pixels must draw exactly what the PNG files they come from draw.
TEST(Pictures, DrawWhatTheirFilesDraw)
{
    const struct {
        const window::PicturePixels& pixels;
        const char* file;
    } pictures[] = {
        {window::kIcon16, "icon16.png"},
        {window::kLogo50, "logo50.png"},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const QPixmap fromFile(QStringLiteral(KALVORO_PICTURES_DIR "/") +
                               QString::fromLatin1(picture.file));
        ASSERT_FALSE(fromFile.isNull());
        QImage expected = fromFile.toImage();
        // The file's colour space is only a label here: nothing draws by it.
        expected.setColorSpace(QColorSpace());
        const QImage built = window::ToPixmap(picture.pixels).toImage();
        EXPECT_EQ(built.size(), expected.size());
        EXPECT_EQ(built.format(), expected.format());
        EXPECT_TRUE(built == expected);
    }
}

} // namespace
