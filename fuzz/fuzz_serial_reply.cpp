// A serial sweep whose analyser answers with arbitrary bytes: decoding must
// keep every reading within 0..1023 or unchanged, and never fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fakes.h"
#include "hw/serial_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kx::test::Rig* rig = [] {
    kx::Settings s = kx::test::WorkingSettings();
    s.Champ = 16;
    auto* r = new kx::test::Rig(s);
    for (auto* v : {&(*r)->Adc_mag, &(*r)->Adc_ph, &(*r)->LoopCal})
      v->assign(17, 0);
    (*r)->DdsWord.assign(17, 0);
    return r;
  }();
  kx::App& app = **rig;
  std::string reply(reinterpret_cast<const char*>(data), size);
  int groups = size > 0 ? data[0] % 17 : 0;
  kx::DecodeReply(app, reply, groups);
  for (int i = 0; i <= 16; ++i)
    if (app.Adc_mag[i] < 0 || app.Adc_mag[i] > 1023 || app.Adc_ph[i] < 0 ||
        app.Adc_ph[i] > 1023)
      __builtin_trap();
  return 0;
}
