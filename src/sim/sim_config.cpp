#include "sim/sim_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/ini.h"

namespace kx::sim {

namespace {

constexpr const char* kSection = "SIMULATOR";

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
  if (!warnings) return;
  *warnings += "[SIMULATOR] " + key + "=" + value +
               " cannot be used; the built-in default stays\n";
}

// A plain decimal number with '.' as the point, whatever the locale: this
// section is ours, so it is not read the locale-dependent way.
void ReadNumber(const std::string& path, const char* key, double lo, double hi,
                double& out, std::string* warnings, bool whole = false) {
  bool found = false;
  std::string text = Trimmed(ReadIniText(kSection, key, "", path, &found));
  if (!found) return;
  double v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() ||
      !std::isfinite(v) || v < lo || v > hi || (whole && v != std::floor(v))) {
    Warn(warnings, key, text);
    return;
  }
  out = v;
}

}  // namespace

SimConfig ReadSimConfig(const std::string& path, std::string* warnings) {
  SimConfig c;
  bool found = false;
  std::string load = Trimmed(ReadIniText(kSection, "Load", "", path, &found));
  if (found) {
    const std::string l = Lower(load);
    if (l == "antenna")
      c.load = ReflectionLoad::Antenna;
    else if (l == "50ohm")
      c.load = ReflectionLoad::Ohm50;
    else if (l == "open")
      c.load = ReflectionLoad::Open;
    else if (l == "short")
      c.load = ReflectionLoad::Short;
    else if (l == "cable")
      c.load = ReflectionLoad::OpenCable;
    else
      Warn(warnings, "Load", load);
  }
  std::string through =
      Trimmed(ReadIniText(kSection, "Through", "", path, &found));
  if (found) {
    const std::string t = Lower(through);
    if (t == "cable")
      c.through = ThroughLoad::Cable;
    else if (t == "crystal")
      c.through = ThroughLoad::Crystal;
    else
      Warn(warnings, "Through", through);
  }
  ReadNumber(path, "Noise", 0, 100, c.noise, warnings);
  double seed = c.seed;
  ReadNumber(path, "Seed", 0, std::numeric_limits<uint32_t>::max(), seed,
             warnings, true);
  c.seed = static_cast<uint32_t>(seed);
  ReadNumber(path, "CableLength", 0, 100000, c.cableLength, warnings);
  ReadNumber(path, "CableVF", 0.01, 1, c.cableVf, warnings);
  ReadNumber(path, "CableLoss", 0, 1000, c.cableLossDb, warnings);
  ReadNumber(path, "ThroughLength", 0, 100000, c.throughLength, warnings);
  ReadNumber(path, "AntennaFreq", 1000, 3e9, c.antennaFreq, warnings);
  ReadNumber(path, "AntennaR", 1, 10000, c.antennaR, warnings);
  ReadNumber(path, "AntennaQ", 0.1, 1000, c.antennaQ, warnings);
  ReadNumber(path, "CrystalFreq", 1000, 3e8, c.crystalFreq, warnings);
  return c;
}

}  // namespace kx::sim
