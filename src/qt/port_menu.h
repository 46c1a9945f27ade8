// The Port menu: the analyser's port chosen from those on this machine.
#pragma once

class QMenu;

namespace kx {

class FormView;
class PortKeeper;

// Adds "&Port" (mnuPort) before the About menu. Its entries are the ports
// found each time it opens, the one in use checked.
QMenu* AddPortMenu(FormView& view, PortKeeper& keeper);

}  // namespace kx
