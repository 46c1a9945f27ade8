// The serial link: four-line commands, binary replies and time-outs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/analyser_link.h"

namespace kx {
struct App;

// The four command lines of an exchange, each CommandText + CR.
std::string CommandLine(double value);

// Decodes `groups` groups of four bytes into indexes 1..groups; a high byte
// above 3 leaves that reading unchanged. `fresh`, when given, gets one entry
// per index 0..groups: 1 where both readings of the group were stored.
void DecodeReply(App& app, const std::string& reply, int groups,
                 std::vector<uint8_t>* fresh = nullptr);

// Opens the serial port if it is closed. A port that cannot be opened is
// reported once with the device and the system's reason; returns whether
// the port is open.
bool SerialEnsureOpen(App& app);
void SerialClose(App& app);

// A sweep reports what it brought; the generator's exchange returns false
// when the analyser gave no proper answer (the no-answer box has been
// shown) or the port would not open.
// The analyser takes its first reading at the start word, and that reading
// is filed at point 1: the command starts one step above SweepStart, so
// every point k is measured at SweepStart + k x FreqStep (to the step word's
// rounding); point 0 is never measured on this path.
SweepResult SerialSweep(App& app, Sweep& out);
bool SerialGenerator(App& app);
void SerialIdle(App& app);
void SerialResume(App& app);

// The no-answer message; `sweep` selects the ":-)" ending.
void NoAnswerMessage(App& app, bool sweep);

}  // namespace kx
