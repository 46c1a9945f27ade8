// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
// Load event of chart1. Expects settings and limits loaded.
void FormLoad(App& app);

// The step of the Load event that reaches the port, also run when the user
// switches to another port: chooses the link for the port type and starts
// it (serial: Hold checked with the port closed; parallel: the
// control-register pulses and the synthesiser's clear load).
void PortStartUp(App& app);
}  // namespace kx
