// SPDX-License-Identifier: GPL-3.0-or-later
// Every value of Korvex.ini, one field per key, with the key's width.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/outside_interfaces.h"

namespace kx {

struct Settings {
  int16_t RS_Address = 0;
  int16_t DDS_PLL = 0;
  float RL_OFFSET_Transmission = 0;
  float RL_OFFSET_Reflection = 0;
  float DDS_CLOCK = 0;
  int16_t Port_type = 0;
  int16_t LPT_Address = 0;
  int16_t VNA_type = 0;
  int32_t Champ = 0;
  int16_t Step = 0;
  int32_t START_PAUSE = 0;
  int32_t STEP_PAUSE = 0;
  float InputVelFactor = 0;
  std::array<double, 10> F_M{};  // F_M0 .. F_M9
  float colorS1 = 0, colorS2 = 0, colorS3 = 0, colorS4 = 0, colorS5 = 0,
        colorS6 = 0;
  float BackGround = 0;
  float RL_a = 0, RL_b = 0, PH_a = 0, PH_b = 0;
  float Z_value = 0;
  // Z_value as the file writes it, before it is narrowed to a float; files
  // that name the reference impedance write this one.
  double Z_valueExact = 0;
  float Adc_phres = 0;
  float Adc_magres = 0;
  float R2d = 0;

  // Platform keys of our own (not part of the classic file): a device file
  // that overrides the port number or base address, or "simulator".
  std::string RS_Device;
  std::string LPT_Device;
};

// The analyser's port as Port_type chooses it; Port_type is read nowhere
// else.
enum class PortPath { None, Parallel, Serial };
PortPath PathOf(const Settings& settings);

// The sweep's limits, Hz: the four LoadSettings fills besides Settings, the
// step the tick derives from them, and the limit memory.
struct SweepLimits {
  float SweepStart = 0, SweepStop = 0, FullStart = 0, FullStop = 0;
  double FreqStep = 0;
  float SavedStart = 0, SavedStop = 0;
  // 1 while Zoom stores the limits in the memory before it zooms; a Save
  // clears it and a Recall sets it again.
  uint8_t ZoomAutoSave = 0;
};

// Reads Korvex.ini at `iniPath`. A value a field cannot hold (outside the
// 16-bit range, a text that is no number, Champ or Step below 1, Champ + Step
// above 32767) or one that can never work (see settings.cpp) falls back to
// the key's default, a full range beyond the synthesiser to its highest
// frequency; each such case is appended to `warnings` as one line naming the
// key, the value found and the value used. A file that exists but cannot be
// read gives one line of its own and the defaults.
void LoadSettings(const std::string& iniPath, const Locale& locale,
                  Settings& settings, SweepLimits& limits,
                  std::string* warnings);

}  // namespace kx
