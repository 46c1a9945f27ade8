// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "core/tr.h"

namespace kx {

namespace {

// Finds the program's translation for a locale, installs it with Qt's own, and points the model's
// text lookup at Qt. The two globals keep both translators alive, since QCoreApplication does not
// take ownership of an installed one. Installing starts by removing, so a repeated call replaces
// the earlier pair.
std::unique_ptr<QTranslator> gOwn, gQt;

std::string QtTranslate(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

QString InstallTranslations(const QLocale& locale) {
  RemoveTranslations();
  const QString dir = QCoreApplication::applicationDirPath();
  auto own = std::make_unique<QTranslator>();
  bool found = false;
  for (const QString& d :
       {dir + "/translations", dir + "/../share/korvex/translations"})
    if (own->load(locale, "korvex", "_", QDir::cleanPath(d))) {
      found = true;
      break;
    }
  if (!found) return {};
  QCoreApplication::installTranslator(own.get());
  // The language is that of the file loaded, which may differ from the locale asked for; a name
  // such as "de_DE" is cut to "de".
  const QString language = QLocale(own->language()).name().section('_', 0, 0);
  gOwn = std::move(own);
  // The standard buttons (OK, Cancel) and the file and colour dialogs.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(locale, "qtbase", "_",
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    gQt = std::move(qt);
  }
  SetTranslateHook(&QtTranslate);
  return language;
}

void RemoveTranslations() {
  SetTranslateHook(nullptr);
  for (auto* t : {&gOwn, &gQt})
    if (*t) {
      QCoreApplication::removeTranslator(t->get());
      t->reset();
    }
}

}  // namespace kx
