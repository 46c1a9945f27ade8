// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: the translation of the user's locale, beside the
// program (a build) or in the package's share folder, with Qt's own for its
// dialogs' buttons; English where there is none.
#pragma once

#include <QLocale>
#include <QString>

namespace kx {

// Loads and installs the translations for `locale` and routes the model's
// Tr through them. Returns the language loaded ("de"), or an empty string
// where none was found and the window stays in English.
QString InstallTranslations(const QLocale& locale = QLocale());

// Takes the translations out again and puts the model back to English.
void RemoveTranslations();

}  // namespace kx
