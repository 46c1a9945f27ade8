// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sim_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/ini.h"
#include "core/shown_text.h"
#include "core/tr.h"

namespace kx::sim {

namespace {

// Builds the simulator's configuration from the [SIMULATOR] section of the settings file, starting
// from the built-in defaults and replacing a value only when its key holds something usable. The
// choices of load, through and bridge are parsed by comparing against the same name functions that
// spell them, and a choice of "file" takes effect only once its device has been read. Problems are
// appended to the warnings and successful file reads to the notes; either pointer may be null,
// which drops the text but changes nothing in the result.
constexpr const char* kSection = "SIMULATOR";

// Text of blanks only ends with b equal to e and gives an empty string. The casts matter because
// isspace is undefined for negative char values.
std::string Trimmed(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void Warn(std::string* warnings, const std::string& key,
          const std::string& value) {
  // The caller leaves its value untouched whether or not anyone collects the message.
  if (!warnings) return;
  *warnings += Fill(Tr("Simulator",
                       "[SIMULATOR] %1=%2 cannot be used; the built-in "
                       "default stays"),
                    {key, value}) +
               "\n";
}

// A plain decimal number with '.' as the point, whatever the locale: this
// section is ours, so it is not read the locale-dependent way.
void ReadNumber(const std::string& path, const char* key, double lo, double hi,
                double& out, std::string* warnings, bool whole = false) {
  bool found = false;
  std::string text = Trimmed(ReadIniText(kSection, key, "", path, &found));
  // A key that is not there is no mistake, so the default stays without a warning.
  if (!found) return;
  double v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed, so "10 m" is refused, as is an empty value. from_chars also
  // accepts "inf" and "nan"; the isfinite test is needed because a NaN compares false with both
  // bounds and would pass them. With `whole` set, 1.5 fails since its floor is 1.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() ||
      !std::isfinite(v) || v < lo || v > hi || (whole && v != std::floor(v))) {
    Warn(warnings, key, text);
    return;
  }
  // The only write to `out`, reached after all the checks, so a refused value never leaves it half
  // changed.
  out = v;
}

// A file key's path; a relative one from the settings file's folder.
std::string FilePath(const std::string& iniPath, const char* key) {
  std::string p = Trimmed(ReadIniTextWhole(kSection, key, "", iniPath));
  if (p.empty() || p.front() == '/') return p;
  // The slash is kept in the prefix: "conf/sim.ini" with "load.s1p" gives "conf/load.s1p". A
  // settings path without a slash leaves the name relative to the working directory.
  const size_t slash = iniPath.rfind('/');
  return slash == std::string::npos ? p : iniPath.substr(0, slash + 1) + p;
}

// Load=file or Through=file: the device of `key`, or null (and the default
// stays) with a line saying why.
std::shared_ptr<const FileDevice> ReadDevice(const std::string& iniPath,
                                             const char* key, bool through,
                                             std::string* warnings,
                                             std::string* notes) {
  const std::string path = FilePath(iniPath, key);
  std::string reason;
  // An empty path is not tried at all; `reason` then stays empty, and the warning below names the
  // missing key instead.
  auto dev = path.empty() ? nullptr : ReadFileDevice(path, through, reason);
  if (dev) {
    if (notes)
      *notes += Fill(through ? Tr("Simulator",
                                  "The virtual analyser's through is read "
                                  "from %1: %2; outside that range nothing "
                                  "passes")
                             : Tr("Simulator",
                                  "The virtual analyser's reflection load is "
                                  "read from %1: %2; outside that range it "
                                  "reads as an open"),
                     {ShownText(path), dev->RangeText()}) +
                "\n";
    return dev;
  }
  // `dev` is null from here on, and the caller takes that as the sign to keep its default.
  if (!warnings) return dev;
  if (path.empty())
    *warnings += Fill(through ? Tr("Simulator",
                                   "[SIMULATOR] Through=file needs %1=PATH; "
                                   "the built-in default stays")
                              : Tr("Simulator",
                                   "[SIMULATOR] Load=file needs %1=PATH; the "
                                   "built-in default stays"),
                      {key}) +
                 "\n";
  else
    *warnings += Fill(through ? Tr("Simulator",
                                   "The virtual analyser's through cannot be "
                                   "read from %1: %2; the built-in default "
                                   "stays")
                              : Tr("Simulator",
                                   "The virtual analyser's reflection load "
                                   "cannot be read from %1: %2; the built-in "
                                   "default stays"),
                      {ShownText(path), reason}) +
                 "\n";
  return dev;
}

// Bridge=file: the error box of BridgeFile, or null (and the bridge stays
// ideal) with a line saying why.
std::shared_ptr<const FileBridge> ReadBridge(const std::string& iniPath,
                                             std::string* warnings,
                                             std::string* notes) {
  const std::string path = FilePath(iniPath, "BridgeFile");
  std::string reason;
  // Handled as in ReadDevice: null means that the caller must not select the file bridge.
  auto bridge = path.empty() ? nullptr : ReadFileBridge(path, reason);
  if (bridge) {
    // The range of s11 speaks for the whole box, since its three parts share the same frequencies.
    if (notes)
      *notes += Fill(Tr("Simulator",
                        "The virtual analyser's bridge is read from %1: %2; "
                        "outside that range it is ideal"),
                     {ShownText(path), bridge->s11.RangeText()}) +
                "\n";
    return bridge;
  }
  if (!warnings) return bridge;
  if (path.empty())
    *warnings += Tr("Simulator",
                    "[SIMULATOR] Bridge=file needs BridgeFile=PATH; the "
                    "bridge stays ideal") +
                 "\n";
  else
    *warnings += Fill(Tr("Simulator",
                         "The virtual analyser's bridge cannot be read from "
                         "%1: %2; the bridge stays ideal"),
                      {ShownText(path), reason}) +
                 "\n";
  return bridge;
}

}  // namespace

const char* LoadName(ReflectionLoad load) {
  // These strings are also what ParseLoad accepts in the settings file, so changing one changes
  // which files can be read. With no default label, a compiler can warn when a new load has no
  // name here.
  switch (load) {
    case ReflectionLoad::Antenna:
      return "antenna";
    case ReflectionLoad::Ohm50:
      return "50ohm";
    case ReflectionLoad::Open:
      return "open";
    case ReflectionLoad::Short:
      return "short";
    case ReflectionLoad::OpenCable:
      return "cable";
    case ReflectionLoad::File:
      return "file";
  }
  return "";
}

const char* ThroughName(ThroughLoad through) {
  switch (through) {
    case ThroughLoad::Cable:
      return "cable";
    case ThroughLoad::Crystal:
      return "crystal";
    case ThroughLoad::File:
      return "file";
  }
  return "";
}

const char* BridgeName(Bridge bridge) {
  return bridge == Bridge::File ? "file" : "ideal";
}

// Upper and lower case are alike: "50Ohm" becomes "50ohm" and matches. The loop only tries what
// kReflectionLoads lists, so a new load must be added there as well as to LoadName.
std::optional<ReflectionLoad> ParseLoad(std::string_view name) {
  const std::string l = Lower(std::string(name));
  for (ReflectionLoad load : kReflectionLoads)
    if (l == LoadName(load)) return load;
  return std::nullopt;
}

// As with ParseLoad, a through device can be chosen by name only if kThroughLoads lists it.
std::optional<ThroughLoad> ParseThrough(std::string_view name) {
  const std::string t = Lower(std::string(name));
  for (ThroughLoad through : kThroughLoads)
    if (t == ThroughName(through)) return through;
  return std::nullopt;
}

// The candidates are listed in the loop itself; a further kind of bridge needs an entry here and a
// name of its own in BridgeName.
std::optional<Bridge> ParseBridge(std::string_view name) {
  const std::string b = Lower(std::string(name));
  for (Bridge bridge : {Bridge::Ideal, Bridge::File})
    if (b == BridgeName(bridge)) return bridge;
  return std::nullopt;
}

SimConfig ReadSimConfig(const std::string& path, std::string* warnings,
                        std::string* notes) {
  SimConfig c;
  bool found = false;
  std::string load = Trimmed(ReadIniText(kSection, "Load", "", path, &found));
  if (found) {
    // For "file" the device is stored and tested in one condition, and the load is switched only
    // when it is not null. A file that cannot be read therefore leaves the default load in place,
    // with ReadDevice's warning.
    const auto l = ParseLoad(load);
    if (!l)
      Warn(warnings, "Load", load);
    else if (*l != ReflectionLoad::File)
      c.load = *l;
    else if ((c.loadFile =
                  ReadDevice(path, "LoadFile", false, warnings, notes)))
      c.load = *l;
  }
  std::string through =
      Trimmed(ReadIniText(kSection, "Through", "", path, &found));
  if (found) {
    // The same order as for the load: the device first, then the choice that relies on it.
    const auto t = ParseThrough(through);
    if (!t)
      Warn(warnings, "Through", through);
    else if (*t != ThroughLoad::File)
      c.through = *t;
    else if ((c.throughFile =
                  ReadDevice(path, "ThroughFile", true, warnings, notes)))
      c.through = *t;
  }
  std::string bridge =
      Trimmed(ReadIniText(kSection, "Bridge", "", path, &found));
  if (found) {
    // A valid "ideal" matches neither branch and assigns nothing, so the default stands.
    const auto b = ParseBridge(bridge);
    if (!b)
      Warn(warnings, "Bridge", bridge);
    else if (*b == Bridge::File &&
             (c.bridgeFile = ReadBridge(path, warnings, notes)))
      c.bridge = *b;
  }
  ReadNumber(path, "Noise", 0, 100, c.noise, warnings);
  // ReadNumber works on doubles, which hold every 32-bit whole number exactly. The bounds and the
  // whole-number test make the cast back lossless: 4294967295 is accepted, 4294967296 is refused.
  double seed = c.seed;
  ReadNumber(path, "Seed", 0, std::numeric_limits<uint32_t>::max(), seed,
             warnings, true);
  c.seed = static_cast<uint32_t>(seed);
  ReadNumber(path, "CableLength", 0, 100000, c.cableLength, warnings);
  // The lower bound is above zero because RfModel divides by the velocity factor to get the phase
  // along a line.
  ReadNumber(path, "CableVF", 0.01, 1, c.cableVf, warnings);
  ReadNumber(path, "CableLoss", 0, 1000, c.cableLossDb, warnings);
  ReadNumber(path, "ThroughLength", 0, 100000, c.throughLength, warnings);
  // The antenna and crystal values below also have lower bounds above zero: RfModel's constructor
  // and impedance formulas divide by them or by products of them.
  ReadNumber(path, "AntennaFreq", 1000, 3e9, c.antennaFreq, warnings);
  ReadNumber(path, "AntennaR", 1, 10000, c.antennaR, warnings);
  ReadNumber(path, "AntennaQ", 0.1, 1000, c.antennaQ, warnings);
  ReadNumber(path, "CrystalFreq", 1000, 3e8, c.crystalFreq, warnings);
  ReadNumber(path, "CrystalR", 0.01, 100000, c.crystalR, warnings);
  ReadNumber(path, "CrystalCm", 1e-18, 1e-9, c.crystalCm, warnings);
  ReadNumber(path, "CrystalC0", 1e-15, 1e-6, c.crystalC0, warnings);
  // The key is in picofarads and the model wants farads: 100 becomes 1e-10. When the key is absent
  // or refused the 0 stays, which RfModel takes as no series capacitor.
  double seriesPf = 0;
  ReadNumber(path, "SeriesC", 0, 1e9, seriesPf, warnings);
  c.seriesC = seriesPf * 1e-12;
  return c;
}

}  // namespace kx::sim
