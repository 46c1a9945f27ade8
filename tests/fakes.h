// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles for the ports, shared by all tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "core/outside_interfaces.h"
#include "core/synth_range.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {
// The link's reading buffers, which a fixture fills as a sweep would.
inline LinkBuffers& Buffers(App& a) { return Link(a).Buffers(); }
}  // namespace kx

namespace kx::test {

// Records every register access; status reads come from a script (or a
// function of the access count), 0 when the script has run out.
class RecordingPort : public PortIo {
 public:
  struct Access {
    bool write;
    uint16_t address;
    uint8_t value;
    bool operator==(const Access&) const = default;
  };
  std::vector<Access> log;
  std::deque<uint8_t> statusScript;
  std::function<uint8_t(uint16_t)> reader;  // overrides the script when set

  void Out(uint16_t address, uint8_t value) override {
    log.push_back({true, address, value});
  }
  uint8_t In(uint16_t address) override {
    uint8_t v = 0;
    if (reader) {
      v = reader(address);
    } else if (!statusScript.empty()) {
      v = statusScript.front();
      statusScript.pop_front();
    }
    log.push_back({false, address, v});
    return v;
  }
  // Values written to one address, in order.
  std::vector<uint8_t> WritesTo(uint16_t address) const {
    std::vector<uint8_t> out;
    for (const Access& a : log)
      if (a.write && a.address == address) out.push_back(a.value);
    return out;
  }
};

// Time for the program runs ten times faster than real time (a time-out of
// 4 s costs 0.4 s), for tests against a real wire that keeps its own pace.
class FastClock : public Clock {
 public:
  double now = 1000;
  void SleepMs(int ms) override {
    std::this_thread::sleep_for(std::chrono::microseconds(ms * 100));
    now += ms / 1000.0;
  }
  uint32_t TickCountMs() override { return static_cast<uint32_t>(now * 1000); }
  double Seconds() override { return now; }
};

// A virtual clock: sleeping advances time, nothing really waits.
class VirtualClock : public Clock {
 public:
  double now = 1000.0;  // seconds
  uint32_t tickBase = 0;
  std::vector<int> sleeps;
  void SleepMs(int ms) override {
    sleeps.push_back(ms);
    now += ms / 1000.0;
  }
  uint32_t TickCountMs() override {
    return tickBase + static_cast<uint32_t>(static_cast<uint64_t>(now * 1000));
  }
  double Seconds() override { return now; }
};

// A serial port whose far end is a function: every Output is recorded and
// may queue a reply. Replies become visible after `replyDelayPolls` looks at
// InBufferCount, so the polling loop is exercised.
class ScriptedSerial : public SerialPort {
 public:
  bool open = false;
  bool failOpen = false;
  std::string failReason = "No such file or directory";
  int commPort = 0;
  std::string sent;                  // everything written
  std::vector<std::string> outputs;  // one entry per Output call
  std::string inbox;                 // bytes waiting
  int opens = 0, closes = 0, clears = 0;
  // Called after each Output with the bytes of that Output.
  std::function<void(ScriptedSerial&, const std::string&)> device;
  // Called on each Output before the device sees it.
  std::function<void()> onOutput;
  // Called on each look at the bytes waiting, before they are counted.
  std::function<void(ScriptedSerial&)> onLook;
  // Called for each short wait for more bytes (WaitForMore) with its length;
  // unset, the port cannot wait so briefly.
  std::function<void(ScriptedSerial&, double)> onWait;

  // One command of the four-line exchange, each line without its CR.
  using Command = std::vector<std::string>;
  using Answer = std::function<std::string(const Command&)>;
  // The far end of the four-line exchange: every complete command is
  // answered with answer(command), appended to the input.
  void AnswerCommands(Answer answer) {
    device = [answer = std::move(answer), command = Command(),
              line = std::string()](ScriptedSerial& s,
                                    const std::string& bytes) mutable {
      for (char c : bytes) {
        if (c != '\r') {
          line += c;
          continue;
        }
        command.push_back(line);
        line.clear();
        if (command.size() == 4) {
          s.inbox += answer(command);
          command.clear();
        }
      }
    };
  }
  // A reading group of the reply: phase, then magnitude, low byte first.
  static std::string Group(int phase, int mag) {
    return {static_cast<char>(phase & 255), static_cast<char>(phase >> 8),
            static_cast<char>(mag & 255), static_cast<char>(mag >> 8)};
  }
  // The number of points a command asks for (its third line).
  static int Points(const Command& command) { return std::stoi(command[2]); }

  void SetCommPort(int number) override { commPort = number; }
  bool Open(std::string& reason) override {
    if (failOpen) {
      reason = failReason;
      return false;
    }
    open = true;
    ++opens;
    return true;
  }
  void Close() override {
    open = false;
    inbox.clear();
    ++closes;
  }
  bool IsOpen() const override { return open; }
  void Output(const std::string& bytes) override {
    sent += bytes;
    outputs.push_back(bytes);
    if (onOutput) onOutput();
    if (device) device(*this, bytes);
  }
  int InBufferCount() override {
    if (onLook) onLook(*this);
    return static_cast<int>(inbox.size());
  }
  void ClearInput() override {
    inbox.clear();
    ++clears;
  }
  std::string Input() override {
    std::string out;
    out.swap(inbox);
    return out;
  }
  void Expect(size_t bytes) override { expects.push_back(bytes); }
  bool WaitForMore(double seconds) override {
    if (!onWait) return false;
    const size_t before = inbox.size();
    onWait(*this, seconds);
    return inbox.size() > before;
  }
  std::vector<size_t> expects;  // every Expect, in order
  std::string DeviceName() const override { return "/dev/ttyUSB0"; }

  // The command lines sent so far, split at CR.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : sent) {
      if (c == '\r') {
        lines.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    return lines;
  }
};

// Dialogs that record what was shown and answer from scripts.
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text, title;
    MsgIcon icon;
  };
  std::vector<Shown> messages;
  std::function<void()> onMessage;  // runs while a box is "open"
  std::deque<std::optional<std::string>> fileAnswers;
  std::vector<std::pair<std::string, std::string>>
      fileRequests;  // filter, name
  std::deque<std::optional<int32_t>> colourAnswers;
  int beeps = 0;

  void Message(const std::string& text, const std::string& title,
               MsgIcon icon) override {
    messages.push_back({text, title, icon});
    if (onMessage) onMessage();
  }
  std::optional<std::string> SaveFile(const std::string& filter,
                                      const std::string& name) override {
    return NextFile(filter, name);
  }
  std::optional<std::string> OpenFile(const std::string& filter,
                                      const std::string& name) override {
    return NextFile(filter, name);
  }
  std::optional<int32_t> Color() override {
    if (colourAnswers.empty()) return std::nullopt;
    auto c = colourAnswers.front();
    colourAnswers.pop_front();
    return c;
  }
  void Beep() override { ++beeps; }

 private:
  std::optional<std::string> NextFile(const std::string& filter,
                                      const std::string& name) {
    fileRequests.push_back({filter, name});
    if (fileAnswers.empty()) return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
  }
};

// Settings of a working analyser on the serial port (the sample file's
// values), for tests that do not care about the file itself.
inline Settings WorkingSettings() {
  Settings s;
  s.RS_Address = 1;
  s.DDS_PLL = 1;
  s.RL_OFFSET_Transmission = 10;
  s.RL_OFFSET_Reflection = 0;
  s.DDS_CLOCK = 180000000;
  s.Port_type = 2;
  s.LPT_Address = 888;
  s.VNA_type = 0;
  s.Champ = 500;
  s.Step = 1;
  s.START_PAUSE = 10;
  s.STEP_PAUSE = 0;
  s.InputVelFactor = 0.66f;
  for (int k = 0; k < 10; ++k) s.F_M[k] = 1000000.0 * (k + 1);
  s.colorS1 = 65535;     // yellow
  s.colorS2 = 65280;     // green
  s.colorS3 = 16711935;  // magenta
  s.colorS4 = 16776960;  // cyan
  s.colorS5 = 33023;     // orange
  s.colorS6 = 255;       // red
  s.BackGround = 0;
  s.RL_a = 1;
  s.RL_b = 0;
  s.PH_a = 1;
  s.PH_b = 0;
  s.Z_value = 50;
  s.Adc_phres = 180.0f / 1024;
  s.Adc_magres = 60.0f / 1024;
  s.R2d = 57.29578f;
  return s;
}

// An App wired to fakes, with settings and limits in place but the Load
// event not yet run.
struct Rig {
  RecordingPort lpt;
  ScriptedSerial serial;
  VirtualClock clock;
  ScriptedDialogs dialogs;
  Locale locale;
  std::unique_ptr<App> app;

  explicit Rig(const Settings& s = WorkingSettings(), Locale loc = {},
               float start = 1000000, float stop = 30000000) {
    locale = loc;
    Ports p{&lpt, &serial, &clock, &dialogs, loc};
    app = std::make_unique<App>(p);
    WireHandlers(*app);
    app->settings = s;
    app->limits.SweepStart = start;
    app->limits.SweepStop = stop;
    app->limits.FullStart = start;
    app->limits.FullStop = stop;
  }
  // Forgets every port access, exchange, pause and box so far.
  void ForgetTraffic() {
    lpt.log.clear();
    serial.sent.clear();
    serial.outputs.clear();
    serial.opens = serial.closes = serial.clears = 0;
    clock.sleeps.clear();
    dialogs.messages.clear();
  }
  App& operator*() { return *app; }
  App* operator->() { return app.get(); }
};

// The program after its Load event for the given settings and limits, with
// what the Load event sent forgotten.
struct LoadedRig : Rig {
  explicit LoadedRig(const Settings& s = WorkingSettings(), Locale loc = {},
                     float start = 1000000, float stop = 30000000)
      : Rig(s, loc, start, stop) {
    FormLoad(*app);
    ForgetTraffic();
  }
  // The same on other ports, such as the virtual analyser's, which must
  // exist before the Load event talks to them; null ports stay the fakes.
  LoadedRig(const Ports& ports, const Settings& s, float start = 1000000,
            float stop = 30000000)
      : Rig(s, ports.locale, start, stop) {
    Ports& io = app->io;
    if (ports.lpt != nullptr) io.lpt = ports.lpt;
    if (ports.serial != nullptr) io.serial = ports.serial;
    if (ports.clock != nullptr) io.clock = ports.clock;
    if (ports.dialogs != nullptr) io.dialogs = ports.dialogs;
    io.simulator = ports.simulator;
    FormLoad(*app);
    ForgetTraffic();
  }
};

// The window's one mapping applied to the reading held in the link's
// buffer at point i.
inline double LevelDB(App& a, int i, bool loopCal) {
  return LevelOf(ReadCalibration(a), PointValue(Buffers(a).Adc_mag, i),
                 static_cast<size_t>(i), loopCal);
}

// The link's buffers as the sweep on show: points first, first + by, ...
// up to Champ read at SweepStart + i x FreqStep, in the window's mode, as a
// sweep that filled them would hand them over.
inline void ShowArrays(App& a, int first = 0, int by = 1) {
  auto s = std::make_shared<Sweep>();
  s->Reset(a.settings.Champ);
  s->start = a.limits.SweepStart;
  s->stop = a.limits.SweepStop;
  s->path = a.modeState.TransmissionPath;
  s->mode = a.modeState.mode;
  const double step =
      a.settings.Champ > 0
          ? (static_cast<double>(a.limits.SweepStop) - a.limits.SweepStart) /
                a.settings.Champ
          : 0;
  for (size_t i = static_cast<size_t>(first); i < s->Size();
       i += static_cast<size_t>(by)) {
    s->freq[i] = a.limits.SweepStart + static_cast<double>(i) * step;
    s->measured[i] =
        SynthCanMake(a.settings.DDS_PLL, a.settings.DDS_CLOCK, s->freq[i])
            ? kRead
            : kCannotMake;
    s->mag[i] = i < Buffers(a).Adc_mag.size() ? Buffers(a).Adc_mag[i] : 0;
    s->ph[i] = i < Buffers(a).Adc_ph.size() ? Buffers(a).Adc_ph[i] : 0;
    s->word[i] = i < Buffers(a).DdsWord.size() ? Buffers(a).DdsWord[i] : 0;
  }
  a.sweep = std::move(s);
}

// The restart after a release of Hold carried through on the rig's clock, a
// look every 10 ms as the window's timer makes them: the next tick sends a
// sweep.
inline void CarryRestart(App& app) {
  while (Link(app).Busy()) {
    app.io.clock->SleepMs(10);
    Link(app).Quiet();
  }
}
// Hold released as the user releases it, and the restart carried through.
inline void ReleaseHold(App& app) {
  UserToggle(app.form.chkHold);
  CarryRestart(app);
}

// One sweep cycle as the window's timer runs it: the tick that sends the
// command, then one tick per look at the reply, a poll interval apart on
// the rig's clock, until the sweep is filed or its wait ends. A restart
// after Hold under way is carried on first, the same way.
inline void TickThrough(App& app) {
  Tick(app);
  while (Link(app).SweepUnderWay() || Link(app).Busy()) {
    app.io.clock->SleepMs(10);
    Tick(app);
  }
}

}  // namespace kx::test
