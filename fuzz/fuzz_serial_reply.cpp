// A serial sweep and a one-point exchange whose analyser answers with
// arbitrary bytes: readings stay within 0..1023 or unchanged, index 0 is
// never written, the unreadable groups counted are groups that came, and
// nothing faults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fakes.h"
#include "link/serial_link.h"
#include "measure/take_sweep.h"

namespace {

kx::test::Rig& TheRig() {
  static kx::test::Rig* rig = [] {
    kx::Settings s = kx::test::WorkingSettings();
    s.Champ = 16;
    auto* r = new kx::test::Rig(s);
    for (auto* v : {&(*r)->Adc_mag, &(*r)->Adc_ph, &(*r)->LoopCal})
      v->assign(17, 0);
    (*r)->DdsWord.assign(17, 0);
    return r;
  }();
  return *rig;
}

void CheckReadings(const kx::App& app) {
  if (app.Adc_mag[0] != -1 || app.Adc_ph[0] != -1) __builtin_trap();
  for (int i = 1; i <= 16; ++i)
    if (app.Adc_mag[i] < 0 || app.Adc_mag[i] > 1023 || app.Adc_ph[i] < 0 ||
        app.Adc_ph[i] > 1023)
      __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::test::Rig& rig = TheRig();
  kx::App& app = *rig;
  std::string reply(reinterpret_cast<const char*>(data), size);
  app.Adc_mag[0] = app.Adc_ph[0] = -1;  // the serial link never writes it

  // Plain decoding, with a group count that may exceed the bytes given.
  int groups = size > 0 ? data[0] % 20 : 0;
  kx::DecodeReply(app, reply, groups);
  CheckReadings(app);
  // The bad groups counted are groups of the reply that are there.
  const int32_t bad = kx::UnreadableGroups(reply, groups);
  if (bad < 0 || bad > groups || 4 * static_cast<size_t>(bad) > size)
    __builtin_trap();

  // The whole exchange: the far end answers the last command line with the
  // input bytes.
  rig.serial.device = [reply](kx::test::ScriptedSerial& port,
                              const std::string&) {
    if (port.outputs.size() % 4 == 0) port.inbox += reply;
  };
  // The test doubles record every call; keep them from growing.
  rig.serial.outputs.clear();
  rig.serial.sent.clear();
  rig.clock.sleeps.clear();
  rig.serial.inbox.clear();
  rig.serial.open = true;
  rig.dialogs.messages.clear();
  kx::SetCheck(app.form.chkHold, 0);
  app.form.chkHold.value = 0;
  app.settings.Port_type = 2;
  kx::TakeSweep(app);
  CheckReadings(app);
  app.gen.GeneratorOn = 1;
  kx::SerialGenerator(app);
  CheckReadings(app);
  return 0;
}
