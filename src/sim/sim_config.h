// SPDX-License-Identifier: GPL-3.0-or-later
// What the virtual analyser has connected: the load on the reflection
// bridge, the device on the transmission path, the cable data and the
// detector noise. Read from the [SIMULATOR] section of the settings file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sim/file_device.h"

namespace kx::sim {

enum class ReflectionLoad { Antenna, Ohm50, Open, Short, OpenCable, File };
enum class ThroughLoad { Cable, Crystal, File };
// The reflection bridge: ideal (the detector reads the load's Gamma), or an
// error box from BridgeFile.
enum class Bridge { Ideal, File };

struct SimConfig {
  ReflectionLoad load = ReflectionLoad::Antenna;
  ThroughLoad through = ThroughLoad::Cable;

  // Detector noise, standard deviation in converter counts (0 = none), and
  // the seed of its generator.
  double noise = 0.7;
  uint32_t seed = 1;

  // The feed line of the antenna and the open-ended cable.
  double cableLength = 10;   // m
  double cableVf = 0.66;     // velocity factor
  double cableLossDb = 4.5;  // dB per 100 m at 10 MHz, rising with sqrt(f)
  // The through cable on the transmission path.
  double throughLength = 1;  // m

  // Series RLC of the antenna: resonance, resistance, loaded Q.
  double antennaFreq = 14.2e6;
  double antennaR = 60;
  double antennaQ = 12;

  // The crystal: series resonance, motional resistance and capacitance,
  // holder capacitance; the motional inductance follows from them.
  double crystalFreq = 10e6;
  double crystalR = 25;       // ohm
  double crystalCm = 25e-15;  // F
  double crystalC0 = 6e-12;   // F

  // Load=file and Through=file: the devices read from LoadFile and
  // ThroughFile. Outside a file's range the load is an open and nothing
  // passes the through.
  std::shared_ptr<const FileDevice> loadFile, throughFile;

  // A capacitor in series with the reflection load, between the bridge and
  // whatever load is connected; 0 for none.
  double seriesC = 0;  // F

  // Bridge=file: the error box read from BridgeFile.
  Bridge bridge = Bridge::Ideal;
  std::shared_ptr<const FileBridge> bridgeFile;
};

// The names the settings file and the Virtual analyser menu use for the
// loads, in menu order.
inline constexpr ReflectionLoad kReflectionLoads[] = {
    ReflectionLoad::Antenna, ReflectionLoad::Ohm50,     ReflectionLoad::Open,
    ReflectionLoad::Short,   ReflectionLoad::OpenCable, ReflectionLoad::File};
inline constexpr ThroughLoad kThroughLoads[] = {
    ThroughLoad::Cable, ThroughLoad::Crystal, ThroughLoad::File};
const char* LoadName(ReflectionLoad load);
const char* ThroughName(ThroughLoad through);
const char* BridgeName(Bridge bridge);
// Any of the names in any letter case; nullopt for anything else.
std::optional<ReflectionLoad> ParseLoad(std::string_view name);
std::optional<ThroughLoad> ParseThrough(std::string_view name);
std::optional<Bridge> ParseBridge(std::string_view name);

// The [SIMULATOR] section of `iniPath`; keys that are missing or cannot be
// read keep the defaults above, and each unreadable one adds a line to
// `warnings` (when given); so does a file device that cannot be read, with
// the reason. A file device read adds a line to `notes` (when given) that
// names the file and its range. LoadFile, ThroughFile and BridgeFile may be
// given relative to the settings file's folder.
SimConfig ReadSimConfig(const std::string& iniPath,
                        std::string* warnings = nullptr,
                        std::string* notes = nullptr);

}  // namespace kx::sim
