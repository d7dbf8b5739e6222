// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>

namespace window {

// A picture's pixels, built into the program from its PNG file by embed_pictures, in the
// form a pixmap keeps them: drawing one reads and decodes no file.
struct PicturePixels {
    int width;
    int height;
    QImage::Format format; // 32 bits a pixel, rows without padding
    const unsigned char* bits;
};

extern const PicturePixels kIcon16; // the window's icon
extern const PicturePixels kLogo50; // the logo left of the open button

QPixmap ToPixmap(const PicturePixels& picture);

} // namespace window
