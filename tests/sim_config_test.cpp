// SPDX-License-Identifier: GPL-3.0-or-later
// The [SIMULATOR] section of the settings file.
#include "sim/sim_config.h"

#include <gtest/gtest.h>

#include "temp_files.h"

namespace kx::sim {
namespace {

TEST(SimConfigFile, KeysAreReadAndBadValuesKeepTheDefaults) {
  test::TempDir dir;
  // Load=short sits under [PARAMETERS] as a decoy: the load must come out as OpenCable, from the
  // later section. That section's lower-case name, the mixed-case values and the CRLF line ends
  // must not stop the keys from being read.
  const std::string path = dir.Write("Korvex.ini",
                                     "[PARAMETERS]\r\n"
                                     "Load=short\r\n"
                                     "[simulator]\r\n"
                                     "load=Cable\r\n"
                                     "Through=crystal\r\n"
                                     "Noise=0\r\n"
                                     "Seed=42\r\n"
                                     "CableLength=2.5\r\n"
                                     "CableVF=0,8\r\n"
                                     "ThroughLength=-1\r\n"
                                     "AntennaFreq=7100000\r\n"
                                     "CrystalR=12.5\r\n"
                                     "CrystalCm=1.8e-14\r\n"
                                     "CrystalC0=0\r\n");
  std::string warnings;
  const SimConfig c = ReadSimConfig(path, &warnings);
  // A default-constructed config is the reference for refused keys, so these checks still hold
  // when a default value changes.
  const SimConfig d;
  EXPECT_EQ(c.load, ReflectionLoad::OpenCable);
  EXPECT_EQ(c.through, ThroughLoad::Crystal);
  // Zero is judged key by key: it is accepted here but refused for CrystalC0.
  EXPECT_EQ(c.noise, 0);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.cableLength, 2.5);
  EXPECT_EQ(c.antennaFreq, 7.1e6);
  EXPECT_EQ(c.crystalR, 12.5);
  EXPECT_EQ(c.crystalCm, 1.8e-14);
  EXPECT_EQ(c.crystalC0, d.crystalC0);  // no holder at all is refused
  // A decimal comma and a negative length are refused, each with a line.
  EXPECT_EQ(c.cableVf, d.cableVf);
  EXPECT_EQ(c.throughLength, d.throughLength);
  EXPECT_NE(warnings.find("CableVF=0,8"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("ThroughLength=-1"), std::string::npos);
  EXPECT_NE(warnings.find("CrystalC0=0"), std::string::npos);
  // One newline per refused key, three in all, so an accepted key that also warned would fail
  // here.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 3);

  warnings.clear();
  const std::string bad =
      dir.Write("bad.ini", "[SIMULATOR]\nLoad=banana\nSeed=1.5\n");
  // A fractional seed is refused whole, not cut to 1, and an unknown load word leaves the default
  // load.
  const SimConfig b = ReadSimConfig(bad, &warnings);
  EXPECT_EQ(b.load, d.load);
  EXPECT_EQ(b.seed, d.seed);
  EXPECT_NE(warnings.find("Load=banana"), std::string::npos);
  EXPECT_NE(warnings.find("Seed=1.5"), std::string::npos);

  // No file: the defaults, quietly.
  warnings.clear();
  // Unlike the checks against d, this one names the default load, so changing that default fails
  // here.
  EXPECT_EQ(ReadSimConfig(dir.path().string() + "/none.ini", &warnings).load,
            ReflectionLoad::Antenna);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace kx::sim
