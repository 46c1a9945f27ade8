#include "app/port_switch.h"

#include "app/form_load.h"
#include "app/simulator_menu.h"
#include "link/lpt_bus.h"
#include "link/serial_link.h"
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
  // A newly chosen analyser does not start sending on its own.
  app.GeneratorOn = 0;
  f.cmdStart.caption = "&OFF";
  f.cmdStart.backColor = kRed;

  if (app.settings.Port_type == 1) {
    DdsIdle(app);
    LptControl(app, 1);
  }
  if (app.io.serial != nullptr && app.io.serial->IsOpen()) SerialClose(app);
}

void EnterPort(App& app, int16_t portType, PortIo* lpt, SerialPort* serial) {
  app.io.lpt = lpt;
  app.io.serial = serial;
  app.settings.Port_type = portType;
  // The new port's first failure to open is reported again.
  app.serialOpenReported = false;
  app.io.serial->SetCommPort(app.settings.RS_Address);
  // At Load the parallel pulses come before any serial pause was set.
  if (portType != 2) app.CommandPause = 0;
  PortStartUp(app);
  SynthesiserClear(app);
  SyncSimulatorMenu(app);
}

}  // namespace kx
