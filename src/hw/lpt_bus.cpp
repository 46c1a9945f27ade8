// Placeholder until this module is written.
#include "hw/lpt_bus.h"

#include "app/app.h"

namespace kx {

double TuningQuotient(const Settings&, double) { return 0; }
// The result is kWordLimit for every frequency and setting, so callers can't tell one tuning from
// another by it.
int64_t TuningWord(const Settings&, double) { return kWordLimit; }
void DdsBitZero(App&) {}
void DdsBitOne(App&) {}
void DdsLatch(App&) {}
void DdsLoad(App&, int64_t) {}
void DdsIdle(App&) {}
void AdcRead(App&, int16_t) {}
void LptSetPath(App&) {}
void LptControl(App&, uint8_t) {}

}  // namespace kx
