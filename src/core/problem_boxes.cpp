// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/problem_boxes.h"

#include "core/outside_interfaces.h"
#include "core/tr.h"

namespace kx {

void ShowProblems(Dialogs* dialogs, const std::vector<std::string>& texts) {
  if (dialogs == nullptr) return;
  for (const std::string& text : texts)
    dialogs->Message(text, Tr("Messages", "Problem?"), MsgIcon::Critical);
}

}  // namespace kx
