// SPDX-License-Identifier: MIT
#pragma once

class QTranslator;

namespace maker {

// Installs Qt's own Russian texts (the file dialogs, the text fields' context menus, the
// standard buttons), whatever the person's locale: every other text of the program is Russian
// too. The translator belongs to the application; null when Qt's translations are not
// installed, and Qt's texts then stay English.
QTranslator* InstallQtTranslation();

} // namespace maker
