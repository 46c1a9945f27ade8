// The serial link: four-line commands, binary replies, time-outs and the
// Hold check box.
#pragma once

#include <string>

namespace kx {
struct App;

// The four command lines of an exchange, each CommandText + CR.
std::string CommandLine(double value);

// Decodes `groups` groups of four bytes into indexes 1..groups; a high byte
// above 3 leaves that reading unchanged.
void DecodeReply(App& app, const std::string& reply, int groups);

// Opens the serial port if it is closed. A port that cannot be opened is
// reported once with the device and the system's reason; returns whether
// the port is open.
bool SerialEnsureOpen(App& app);
void SerialClose(App& app);

// True when a whole reply was decoded; false when nothing was sent or no
// answer came (reported, and Hold checked).
bool SerialSweep(App& app);
void SerialGenerator(App& app);
void SerialIdle(App& app);
void SerialResume(App& app);

// The no-answer message; `sweep` selects the ":-)" ending.
void NoAnswerMessage(App& app, bool sweep);

// Click event of chkHold.
void OnHoldClick(App& app);

}  // namespace kx
