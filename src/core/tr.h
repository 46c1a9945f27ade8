// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a person reads, in the language of the window. The model is
// plain C++ and asks through a hook that the window installs; without one,
// every text is the English it is written in (as the model's tests read it).
// lupdate finds Tr and KX_TR_NOOP as it finds Qt's translate and
// QT_TRANSLATE_NOOP: context and text must be string literals.
//
// Never for what is written to a file, the settings, the wire or SCPI, nor
// for a control's name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kx {

using TranslateHook = std::string (*)(const char* context, const char* text);

// Installs `hook` (nullptr: the English again). Set once at start, before
// the model is built: it is not guarded for threads.
void SetTranslateHook(TranslateHook hook);

std::string Tr(const char* context, const char* text);

// `pattern` with each %1 .. %9 replaced by the argument of that number, so
// that a translation may put the numbers where its own word order wants
// them. A placeholder without an argument, and any other %, stay as written.
std::string Fill(std::string_view pattern,
                 std::initializer_list<std::string_view> args);

}  // namespace kx

// A text translated later (a table of texts translated where shown), marked
// here for the translation file; it is the text itself.
#define KX_TR_NOOP(context, text) text
