// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/port_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "core/tr.h"
#include "qt/form_view.h"
#include "qt/port_keeper.h"

namespace kx {

namespace {

// Rebuilds the port menu from the ports present, once when the menu is added and again before it
// opens, so no entry outlives the list it came from. The keeper decides which entry is checked and
// supplies the port in use when the list lacks it. Triggering another entry goes through
// ChoosePort, which hands the switch and then the pending warning to the view as two handlers. The
// actions hold references to view and keeper, so both must live as long as the menu can be used.
void FillMenu(QMenu* menu, FormView& view, PortKeeper& keeper) {
  // clear() removes the actions but not the groups, which are children of the menu and would pile
  // up with each opening.
  for (QActionGroup* old : menu->findChildren<QActionGroup*>()) delete old;
  menu->clear();
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  bool virtualSeen = false;
  std::vector<PortEntry> entries = AvailablePorts();
  if (std::none_of(entries.begin(), entries.end(),
                   [&](const PortEntry& e) { return keeper.IsCurrent(e); })) {
    // The port in use is listed whatever chose it: in its path's place,
    // before the virtual analysers.
    PortEntry in = keeper.InUseEntry();
    in.caption = in.choice.type == 2 ? in.choice.device
                 : in.choice.device.empty()
                     ? Fill(Tr("Port", "Parallel port at LPT_Address %1"),
                            {std::to_string(in.base)})
                     : Fill(Tr("Port", "Parallel port %1"), {in.choice.device});
    // With entries of type 2, 2, 1 and then the simulator, a port of type 2 goes in at index 2 and
    // another type at index 3. With no match, at is end() and the port goes last.
    const auto at =
        std::find_if(entries.begin(), entries.end(), [&](const PortEntry& e) {
          return e.choice.device == kSimulatorDevice ||
                 (in.choice.type == 2 && e.choice.type == 1);
        });
    entries.insert(at, in);
  }
  for (const PortEntry& e : entries) {
    if (e.choice.device == kSimulatorDevice && !virtualSeen) {
      virtualSeen = true;
      if (!menu->isEmpty()) menu->addSeparator();
    }
    QString caption = QString::fromStdString(e.caption);
    // Qt takes a single & as a mnemonic mark; doubled, it is shown as one.
    caption.replace('&', "&&");
    QAction* a = menu->addAction(caption);
    a->setObjectName("mnuPortEntry");
    a->setData(QString::fromStdString(EncodePortChoice(e.choice)));
    a->setCheckable(true);
    a->setChecked(keeper.IsCurrent(e));
    group->addAction(a);
    // A copy, since entries is gone by the time the action is triggered.
    const PortChoice choice = e.choice;
    const bool current = a->isChecked();
    QObject::connect(a, &QAction::triggered, &view,
                     [&view, &keeper, choice, current] {
                       if (current) return;
                       ChoosePort(view, keeper, choice);
                     });
  }
}

}  // namespace

void ChoosePort(FormView& view, PortKeeper& keeper, const PortChoice& choice) {
  view.RunHandler([&keeper, &choice] { keeper.Use(choice); });
  view.RunHandler([&keeper] { keeper.ShowPending(); });
}

QMenu* AddPortMenu(FormView& view, PortKeeper& keeper) {
  auto* menu = new QMenu(QString::fromStdString(Tr("Menu", "&Port")), &view);
  menu->setObjectName("mnuPort");
  QAction* before = nullptr;
  // After File: the port first, then what the virtual analyser has
  // connected.
  for (QAction* a : view.menuBar()->actions())
    if (!before && a->menu() &&
        (a->menu()->objectName() == "mnuSimulator" ||
         a->menu()->objectName() == "mnuHelp"))
      before = a;
  view.menuBar()->insertMenu(before, menu);
  // Ports come and go (USB adapters): look again each time.
  QObject::connect(menu, &QMenu::aboutToShow, menu,
                   [menu, &view, &keeper] { FillMenu(menu, view, keeper); });
  FillMenu(menu, view, keeper);
  return menu;
}

}  // namespace kx
