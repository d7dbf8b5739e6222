// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace controls {

// A name as the lists and the open button show it: each invisible format character (bidi
// overrides, isolates and marks, zero-width ones: Unicode's Cf) becomes U+FFFD, as a byte that
// is not text does, so that it can neither reorder nor hide what the name says.
QString WithFormatCharactersShown(const QString& name);

} // namespace controls
