// SPDX-License-Identifier: GPL-3.0-or-later
// The Port menu: the analyser's port chosen from those on this machine.
#pragma once

class QMenu;

namespace kx {

struct PortChoice;
class FormView;
class PortKeeper;

// Adds "&Port" (mnuPort) before the About menu. Its entries are the ports
// found each time it opens, the one in use checked.
QMenu* AddPortMenu(FormView& view, PortKeeper& keeper);

// What choosing an entry does: the switch as a handler, then any warning
// about the new port once the window shows the switch.
void ChoosePort(FormView& view, PortKeeper& keeper, const PortChoice& choice);

}  // namespace kx
