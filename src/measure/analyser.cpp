// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/analyser.h"

#include <string>

#include "core/tr.h"
#include "model/app.h"

namespace kx {

// Makes the app's link when first needed and passes its faults to the dialogs. ChooseLink replaces
// the link held, so a reference from Link must not be kept across it.
void ChooseLink(App& app) {
  app.link = MakeLink(app.settings,
                      LinkPorts{app.io.lpt, app.io.serial, app.io.clock});
}

AnalyserLink& Link(App& app) {
  if (!app.link) ChooseLink(app);
  return *app.link;
}

void ShowLinkFaults(App& app) {
  for (const std::string& text : Link(app).TakeFaults())
    if (app.io.dialogs != nullptr)
      app.io.dialogs->Message(text, Tr("Messages", "Problem?"),
                              MsgIcon::Critical);
}

}  // namespace kx
