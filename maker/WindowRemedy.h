// SPDX-License-Identifier: MIT
#pragma once

#include "findings/Remedy.h"

#include <QString>

#include <string_view>

namespace maker {

// The remedy in the words of this window, to follow its message: the setting to change, never
// an option of the command line. Empty for none.
QString WindowRemedy(const findings::Remedy& remedy);

// The message (UTF-8) followed by its remedy in the window's words.
QString WindowText(std::string_view message, const findings::Remedy& remedy);
QString WindowText(const findings::RemediedError& error);

} // namespace maker
