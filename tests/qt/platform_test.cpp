// SPDX-License-Identifier: GPL-3.0-or-later
// The real back ends' choices: which port the settings pick, what a missing
// parallel port leaves behind, the register/line conversions, the clock.
#include <gtest/gtest.h>
#include <ieee1284.h>

#include <chrono>
#include <filesystem>

#include "fakes.h"
#include "platform/backends.h"
#include "platform/lpt_port.h"
#include "platform/qt_serial_port.h"
#include "platform/steady_clock.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

TEST(Backends, SettingsPickThePorts) {
  test::TempDir dir;
  const std::string ini =
      dir.Write("Korvex.ini", "[SIMULATOR]\nLoad=short\nNoise=0\n");
  SteadyClock clock;

  Settings s = test::WorkingSettings();
  s.RS_Device = "simulator";
  Backends b = MakeBackends(s, ini, clock);
  ASSERT_TRUE(b.serial);
  auto* virt = dynamic_cast<sim::VirtualSerial*>(b.serial.get());
  ASSERT_NE(virt, nullptr);
  // The [SIMULATOR] section is in force: a short reads 180 degrees.
  std::string reason;
  ASSERT_TRUE(virt->Open(reason));
  EXPECT_EQ(
      virt->firmware().analyser().Measure(238609294, sim::Path::Reflection),
      virt->firmware().analyser().detector().Counts(0, 180,
                                                    sim::Path::Reflection));
  // Serial settings never touch the parallel port.
  ASSERT_TRUE(b.lpt);
  EXPECT_TRUE(b.lptWarning.empty());
  EXPECT_EQ(b.lpt->In(889), 0);

  s.RS_Device = "";
  s.Port_type = 1;
  s.LPT_Device = "simulator";
  b = MakeBackends(s, ini, clock);
  EXPECT_NE(dynamic_cast<QtSerialPort*>(b.serial.get()), nullptr);
  b.serial->SetCommPort(s.RS_Address);
  EXPECT_EQ(b.serial->DeviceName(), "/dev/ttyUSB0");
  EXPECT_NE(dynamic_cast<sim::VirtualBus*>(b.lpt.get()), nullptr);
  EXPECT_TRUE(b.lptWarning.empty());

  s.RS_Device = "/dev/ttyACM3";
  b = MakeBackends(s, ini, clock);
  b.serial->SetCommPort(1);
  EXPECT_EQ(b.serial->DeviceName(), "/dev/ttyACM3");
}

TEST(Backends, ParallelPortThatCannotBeOpenedIsAnUnconnectedBus) {
  if (std::filesystem::exists("/dev/parport0"))
    GTEST_SKIP() << "this machine has a parallel port";
  SteadyClock clock;
  Settings s = test::WorkingSettings();
  s.Port_type = 1;
  for (const char* device : {"", "/dev/parport7"}) {
    SCOPED_TRACE(device);
    s.LPT_Device = device;
    Backends b = MakeBackends(s, "", clock);
    ASSERT_TRUE(b.lpt);
    if (b.lptWarning.empty()) GTEST_SKIP() << "a port answers at 0x378";
    EXPECT_NE(b.lptWarning.find(*device ? "/dev/parport7" : "0x378"),
              std::string::npos)
        << b.lptWarning;
    b.lpt->Out(888, 24);
    EXPECT_EQ(b.lpt->In(889), 0);
  }
}

TEST(Backends, RegisterValuesBecomeLineValues) {
  // The port hardware inverts some lines; the library wants the lines.
  for (int reg = 0; reg < 16; ++reg)
    EXPECT_EQ(
        ControlLinesFromRegister(static_cast<uint8_t>(reg)) ^ C1284_INVERTED,
        reg);
  // Register value 1 (reflection path) drives pin 1 low.
  EXPECT_FALSE(ControlLinesFromRegister(1) & C1284_NSTROBE);
  EXPECT_TRUE(ControlLinesFromRegister(0) & C1284_NSTROBE);
  // The converters' data lines are read as they are; only BUSY flips.
  EXPECT_EQ(StatusRegisterFromLines(S1284_SELECT | S1284_PERROR | S1284_BUSY),
            0x30);
  EXPECT_EQ(StatusRegisterFromLines(0), 0x80);
  EXPECT_EQ(StatusRegisterFromLines(E1284_SYS), 0);
}

TEST(Backends, SteadyClockSleepsAndCounts) {
  SteadyClock c;
  const double s0 = c.Seconds();
  const uint32_t t0 = c.TickCountMs();
  c.SleepMs(20);
  EXPECT_GE(c.Seconds() - s0, 0.019);
  EXPECT_GE(c.TickCountMs() - t0, 19u);
  c.SleepMs(0);
  c.SleepMs(-5);
  EXPECT_LT(c.Seconds() - s0, 1.0);
}

}  // namespace
}  // namespace kx
