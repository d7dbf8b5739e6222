// SPDX-License-Identifier: MIT
#pragma once

namespace accessibility {

// Gives the controls that Qt does not know their accessible roles: the form is a window
// (a frame), the labels are static text with a text interface, the logo is a graphic, the
// announcer a notification.
// Installing it more than once does nothing.
void InstallAccessibleFactory();

} // namespace accessibility
