// Exit and the main window's unload: park the hardware, then end.
#include "app/shutdown.h"

#include "model/app.h"
#include "link/lpt_bus.h"
#include "link/serial_link.h"

namespace kx {

void OnExit(App& app) {
  if (app.ended) return;
  const int16_t port = app.settings.Port_type;
  if (port == 1) LptControl(app, 1);
  if (port == 2 && app.io.serial != nullptr) {
    // A port that cannot be opened has been reported by SerialEnsureOpen;
    // the idle exchange is skipped and the program still ends.
    if (app.io.serial->IsOpen() || SerialEnsureOpen(app)) SerialIdle(app);
  }
  OnUnload(app);
}

void OnUnload(App& app) {
  // The view may deliver the close of the window after Exit has already
  // unloaded: park the hardware once only.
  if (app.ended) return;
  DdsIdle(app);
  if (app.settings.Port_type == 1) LptControl(app, 1);
  app.form.Timer1.enabled = false;
  if (app.io.serial != nullptr && app.io.serial->IsOpen()) SerialClose(app);
  // The view closes every window (the About box included) and quits.
  app.ended = true;
}

}  // namespace kx
