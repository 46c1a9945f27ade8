// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/port_switch.h"

#include "app/form_load.h"
#include "app/loop_cal.h"
#include "app/sign_check.h"
#include "app/simulator_menu.h"
#include "app/window_link.h"
#include "core/tr.h"
#include "measure/loop_cal.h"
#include "model/app.h"

namespace kx {

void UsePort(App& app, int16_t portType, PortIo* lpt, SerialPort* serial) {
  LeavePort(app);
  EnterPort(app, portType, lpt, serial);
}

void LeavePort(App& app) {
  MainForm& f = app.form;
  // On an open serial port the Hold click parks the analyser with the idle
  // exchange.
  SetCheck(f.chkHold, 1);
  // A signed sweep and a loop calibration belong to the analyser that
  // measured them.
  DropSignCheck(app);
  DiscardLoopCal(app);
  // A newly chosen analyser does not start sending on its own.
  app.gen.GeneratorOn = 0;
  f.cmdStart.caption = Tr("Window", "&OFF");
  f.cmdStart.backColor = kRed;

  // The synthesiser gets its idle load or the serial port closes; the
  // control lines rest.
  Link(app).Park();
  Link(app).Release();
  // What was said of the old analyser's replies does not hold for the new.
  app.session.unreadSweeps = 0;
  app.session.unreadGroups = 0;
  if (!app.session.exiting) f.SweepStatus("");
}

void EnterPort(App& app, int16_t portType, PortIo* lpt, SerialPort* serial) {
  app.io.lpt = lpt;
  app.io.serial = serial;
  app.settings.Port_type = portType;
  app.io.serial->SetCommPort(app.settings.RS_Address);
  // A new link: the new port's first failure to open is reported again.
  PortStartUp(app);
  SyncSimulatorMenu(app);
}

}  // namespace kx
