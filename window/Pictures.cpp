// SPDX-License-Identifier: MIT
#include "Pictures.h"

namespace window {

QPixmap ToPixmap(const PicturePixels& picture)
{
    // The image only looks at the built-in bits; the pixmap takes them in its own form.
    return QPixmap::fromImage(
        QImage(picture.bits, picture.width, picture.height, picture.width * 4, picture.format));
}

} // namespace window
