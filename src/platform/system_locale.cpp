// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_locale.h"

#include <QLocale>

namespace kx {

namespace {
// The program's number texts are plain ASCII; a separator outside ASCII
// (a narrow no-break space, say) is taken as a blank.
char AsciiOr(const QString& s, char fallback) {
  if (s.size() == 1 && s[0].unicode() < 128) return s[0].toLatin1();
  return fallback;
}
}  // namespace

Locale SystemLocale() {
  QLocale loc = QLocale::system();
  Locale out;
  out.decimal = AsciiOr(loc.decimalPoint(), '.');
  out.group = AsciiOr(loc.groupSeparator(), ' ');
  if (out.group == out.decimal) out.group = out.decimal == '.' ? ',' : '.';
  return out;
}

}  // namespace kx
