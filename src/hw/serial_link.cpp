// Placeholder until this module is written.
#include "hw/serial_link.h"

#include "app/app.h"

namespace kx {

std::string CommandLine(double) { return {}; }
void DecodeReply(App&, const std::string&, int) {}
// Answers false without touching App, so a caller that tests the result takes its branch for a
// port that isn't open.
bool SerialEnsureOpen(App&) { return false; }
void SerialClose(App&) {}
void SerialSweep(App&) {}
void SerialGenerator(App&) {}
void SerialIdle(App&) {}
void SerialResume(App&) {}
void NoAnswerMessage(App&, bool) {}
void OnHoldClick(App&) {}

}  // namespace kx
