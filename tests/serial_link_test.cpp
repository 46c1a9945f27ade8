// SPDX-License-Identifier: GPL-3.0-or-later
// The serial link from the wire: command lines byte for byte, where the
// pauses fall, reply decoding, every way a wait can end; and what the window
// makes of it, the boxes and Hold.
#include "link/serial_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/take_sweep.h"
#include "core/numbers.h"
#include "fakes.h"
#include "gen/generator.h"
#include "link/analyser_link.h"
#include "link/tuning_word.h"

namespace kx::test {
namespace {

constexpr float kOld = 77;  // a reading from before the exchange

std::string Group(int phase, int mag) {
  return ScriptedSerial::Group(phase, mag);
}

// The far end: called with each complete four-line command, returns the
// bytes it answers with.
using Answer = ScriptedSerial::Answer;

// A working analyser: an idle command (a fractional second line) gets one
// group, a command for N points N groups with phase k and magnitude 1000 - k.
std::string Working(const std::vector<std::string>& cmd) {
  if (cmd[1].find('.') != std::string::npos) return Group(0, 0);
  std::string out;
  const int n = std::stoi(cmd[2]);
  for (int k = 1; k <= n; ++k) out += Group(k, 1000 - k);
  return out;
}
std::string Silent(const std::vector<std::string>&) { return {}; }

// The generator's point of one tick: the output on at GenFreq, as the
// generator panel shows it.
void GeneratorPoint(App& a) {
  a.modeState.GeneratorMode = 1;
  a.gen.GeneratorOn = 1;
  a.form.txtDisplay.caption = FormatLocale(a.gen.GenFreq, a.io.locale);
  GeneratorOutput(a, Link(a));
}

// The link's serial exchanges alone, on a scripted analyser and a virtual
// clock: no window. The line is started (a command pause of 1 ms) and its
// buffers hold readings from before.
struct LineRig {
  ScriptedSerial serial;
  VirtualClock clock;
  Settings s;
  SweepLimits limits;
  SerialLine line;
  // Per Output: how many sleeps had been taken before it.
  std::vector<size_t> stamps;

  explicit LineRig(int32_t champ = 200, Answer answer = Working)
      : s(WorkingSettings()) {
    s.Champ = champ;
    limits.SweepStart = 10000000;
    limits.FreqStep = 50000;
    line.port = &serial;
    line.clock = &clock;
    line.CommandPause = 1;
    line.buffers.Adc_mag.assign(champ + 1, kOld);
    line.buffers.Adc_ph.assign(champ + 1, kOld);
    serial.open = true;
    serial.onOutput = [this] { stamps.push_back(clock.sleeps.size()); };
    serial.AnswerCommands(std::move(answer));
  }
  SweepPlan Plan(int16_t path = 0) const {
    return PlanOf(limits, s, path, Mode::Reflection);
  }
  // The whole link as the window chooses it, on this analyser (and a
  // parallel port beside, when given), started, its buffers as the line's.
  std::shared_ptr<AnalyserLink> Link(PortIo* lpt = nullptr) {
    auto link = MakeLink(s, LinkPorts{lpt, &serial, &clock});
    link->Start();
    link->Buffers() = line.buffers;
    return link;
  }
  bool ReadingsUnchanged() const { return Unchanged(line.buffers); }
  static bool Unchanged(const LinkBuffers& b) {
    for (size_t i = 0; i < b.Adc_mag.size(); ++i)
      if (b.Adc_mag[i] != kOld || b.Adc_ph[i] != kOld) return false;
    return true;
  }
};

// The window on that analyser, after its Load event, sweeping.
struct LinkRig : LoadedRig {
  // Per Output: how many sleeps had been taken before it.
  std::vector<size_t> stamps;
  double shownAt = -1;  // clock when the first message box opened

  explicit LinkRig(int32_t champ = 200, Answer answer = Working)
      : LoadedRig(WithChamp(champ)) {
    App& a = *app;
    Buffers(a).Adc_mag.assign(champ + 1, kOld);
    Buffers(a).Adc_ph.assign(champ + 1, kOld);
    a.limits.SweepStart = 10000000;
    a.limits.FreqStep = 50000;
    a.form.chkHold.value = 0;
    serial.open = true;
    Attach(std::move(answer));
    dialogs.onMessage = [this] {
      if (shownAt < 0) shownAt = clock.now;
    };
  }
  static Settings WithChamp(int32_t champ) {
    Settings s = WorkingSettings();
    s.Champ = champ;
    return s;
  }
  void Attach(Answer answer) {
    serial.onOutput = [this] { stamps.push_back(clock.sleeps.size()); };
    serial.AnswerCommands(std::move(answer));
  }
  bool ReadingsUnchanged() {
    const LinkBuffers& b = Buffers(*app);
    for (size_t i = 0; i < b.Adc_mag.size(); ++i)
      if (b.Adc_mag[i] != kOld || b.Adc_ph[i] != kOld) return false;
    return true;
  }
  std::vector<std::string> LinesFrom(size_t first) const {
    std::vector<std::string> l = serial.Lines();
    return {l.begin() + static_cast<long>(first), l.end()};
  }
};

const std::vector<std::string> kIdleLines = {" 1", " .01", " 1", " 0"};

// A sweep's time-out: 4 s plus the reply's own time on the wire.
double SweepLimit(int32_t champ) { return 4 + champ * 4 * 10 / 115200.0; }
// A failed sweep sets Hold, and its box says that releasing it tries again.
// The box says what to check and how to go on (it used to ask for both
// programs to be started again, ":-)").
const char* const kSweepEnd =
    " Hold is now on: release it to try again; there is no need to restart.";
const char* const kPointEnd = ", then try again.";

void ExpectNoAnswer(const std::string& text, const char* end) {
  EXPECT_EQ(text, std::string("The analyser does not answer.\n\nCheck that "
                              "it is switched on and that its cable is "
                              "plugged in to the port chosen") +
                      (end == kSweepEnd ? "." : "") + end);
}
void ExpectNoAnswer(const ScriptedDialogs::Shown& m, const char* end) {
  EXPECT_EQ(m.title, "Problem?");
  EXPECT_EQ(m.icon, MsgIcon::Critical);
  ExpectNoAnswer(m.text, end);
}

// ---- Sweep: command and reply -------------------------------------------

TEST(SerialSweep, SendsFourLinesAndDecodesTheReply) {
  // The link as the window chooses it, with a parallel port beside.
  LineRig r;
  RecordingPort lpt;
  const auto link = r.Link(&lpt);
  const SweepOutcome o = link->RunSweep(r.Plan(), false);
  // Line 2 is SweepStart's own word. It was once sent one step higher, to
  // suit an analyser reading at the start word itself; the analyser steps
  // before each reading, so that put every point one step low.
  EXPECT_EQ(r.serial.sent, " 0\r 238609294\r 200\r 1193046\r");
  EXPECT_EQ(r.serial.outputs.size(), 4u) << "one Output per line";
  // CommandPause after each of the first three lines, none after the last;
  // the reply is whole at the first look and stays so one poll later.
  EXPECT_EQ(r.stamps, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_EQ(r.clock.sleeps, (std::vector<int>{1, 1, 1, 10}));
  // Group k is point k, labelled with the frequency of start word + k x
  // step word.
  ASSERT_EQ(o.result, SweepResult::Read);
  const LinkBuffers& b = link->Buffers();
  for (int k = 1; k <= 200; ++k) {
    EXPECT_EQ(b.Adc_ph[k], k) << k;
    EXPECT_EQ(b.Adc_mag[k], 1000 - k) << k;
    EXPECT_TRUE(o.sweep.Measured(k)) << k;
    EXPECT_DOUBLE_EQ(o.sweep.freq[k],
                     (238609294.0 + 1193046.0 * k) * 180e6 / 4294967296.0)
        << k;
  }
  EXPECT_FALSE(o.sweep.Measured(0));
  EXPECT_EQ(b.Adc_ph[0], kOld) << "index 0 is never written";
  EXPECT_EQ(b.Adc_mag[0], kOld);
  EXPECT_TRUE(link->TakeFaults().empty());
  EXPECT_TRUE(lpt.log.empty());
  // The port is told the reply's length for the wait, and then that none
  // is expected any more.
  EXPECT_EQ(r.serial.expects, (std::vector<size_t>{800, 0}));
}

TEST(SerialSweep, PathLineAndPause) {
  struct Case {
    int16_t path, pause;
    const char* line1;
  };
  for (const Case& c : {Case{0, 1, " 0"}, Case{1, 1, " 1"}, Case{2, 1, " 0"},
                        Case{1, 5, " 1"}}) {
    LineRig r(3);
    r.line.CommandPause = c.pause;
    Sweep out;
    SerialSweep(r.line, r.Plan(c.path), out);
    ASSERT_EQ(r.serial.Lines().size(), 4u);
    EXPECT_EQ(r.serial.Lines()[0], c.line1) << c.path;
    EXPECT_EQ(r.clock.sleeps,
              (std::vector<int>{c.pause, c.pause, c.pause, 10}));
  }
}

TEST(SerialSweep, NothingIsSentOnHoldOrForWordsThatDoNotFit) {
  struct Case {
    const char* name;
    std::function<void(LineRig&)> set;
    bool hold;
  };
  const std::vector<Case> cases = {
      {"Hold checked", [](LineRig&) {}, true},
      {"start word 2^31 or more",
       [](LineRig& r) { r.limits.SweepStart = 100000000; }, false},
      {"step word 2^31 or more", [](LineRig& r) { r.limits.FreqStep = 1e9; },
       false},
      {"no clock", [](LineRig& r) { r.s.DDS_CLOCK = 0; }, false},
      {"no multiplier", [](LineRig& r) { r.s.DDS_PLL = 0; }, false},
  };
  for (const Case& c : cases) {
    LineRig r(3);
    r.serial.open = false;
    c.set(r);
    const auto link = r.Link();
    // Nothing, not no answer: the window's Hold stays as it is.
    EXPECT_EQ(link->RunSweep(r.Plan(), c.hold).result, SweepResult::Nothing)
        << c.name;
    EXPECT_TRUE(r.serial.sent.empty()) << c.name;
    EXPECT_EQ(r.serial.opens, 0) << c.name;
    EXPECT_TRUE(link->TakeFaults().empty()) << c.name;
    EXPECT_TRUE(LineRig::Unchanged(link->Buffers())) << c.name;
  }
}

// ---- Reply decoding --------------------------------------------------------

TEST(SerialReply, GroupsDecodeToTheirIndexAndBadHighBytesAreSkipped) {
  struct Case {
    const char* name;
    std::string reply;
    int groups;
    std::vector<float> phase, mag;  // indexes 0..3
  };
  const std::string g = std::string("\x34\x02\xFF\x03", 4);
  const std::vector<Case> cases = {
      {"group 1", g, 1, {kOld, 564, kOld, kOld}, {kOld, 1023, kOld, kOld}},
      {"group k to index k",
       Group(1, 2) + Group(3, 4) + g,
       3,
       {kOld, 1, 3, 564},
       {kOld, 2, 4, 1023}},
      {"phase high byte 4",
       std::string("\x10\x04\x20\x01", 4),
       1,
       {kOld, kOld, kOld, kOld},
       {kOld, 288, kOld, kOld}},
      {"magnitude high byte 255",
       std::string("\x10\x03\x20\xFF", 4),
       1,
       {kOld, 784, kOld, kOld},
       {kOld, kOld, kOld, kOld}},
      {"zero bytes kept",
       std::string(4, '\0'),
       1,
       {kOld, 0, kOld, kOld},
       {kOld, 0, kOld, kOld}},
      {"bytes beyond the groups ignored",
       g + Group(9, 9),
       1,
       {kOld, 564, kOld, kOld},
       {kOld, 1023, kOld, kOld}},
      {"incomplete group ignored",
       g + std::string("\x01\x00", 2),
       2,
       {kOld, 564, kOld, kOld},
       {kOld, 1023, kOld, kOld}},
      {"groups beyond the arrays ignored",
       g + g + g + g + g,
       5,
       {kOld, 564, 564, 564},
       {kOld, 1023, 1023, 1023}},
  };
  for (const Case& c : cases) {
    LinkBuffers b;
    b.Adc_mag.assign(4, kOld);
    b.Adc_ph.assign(4, kOld);
    DecodeReply(b, c.reply, c.groups);
    EXPECT_EQ(b.Adc_ph, c.phase) << c.name;
    EXPECT_EQ(b.Adc_mag, c.mag) << c.name;
  }
}

// ---- Sweep: every way the wait can fail ------------------------------------

TEST(SerialSweep, WrongOrMissingRepliesEndInTheMessageAndHold) {
  struct Case {
    const char* name;
    Answer sweepAnswer;
    bool idleAnswered;
  };
  const std::vector<Case> cases = {
      {"799 bytes", [](auto&) { return std::string(799, '\1'); }, true},
      {"801 bytes", [](auto&) { return std::string(801, '\1'); }, true},
      {"stray bytes before the reply",
       [](auto& cmd) { return "xyz" + Working(cmd); }, true},
      {"silence", Silent, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool idleAnswered = c.idleAnswered;
    const Answer sweepAnswer = c.sweepAnswer;
    LinkRig r(200, [=](const std::vector<std::string>& cmd) {
      if (cmd[1].find('.') != std::string::npos)
        return idleAnswered ? Group(0, 0) : std::string();
      return sweepAnswer(cmd);
    });
    TakeSweepWhole(*r);

    ASSERT_GE(r.dialogs.messages.size(), 1u);
    ExpectNoAnswer(r.dialogs.messages[0], kSweepEnd);
    // Start mark 1000 s (rounded), given up at the first poll past the
    // time-out (the polls fall 3 ms past each 10 ms).
    EXPECT_GT(r.shownAt - 1000.0, SweepLimit(200));
    EXPECT_LE(r.shownAt - 1000.0, SweepLimit(200) + 0.0101);
    for (size_t k = 3; k < r.clock.sleeps.size() && k < 400; ++k)
      ASSERT_EQ(r.clock.sleeps[k], 10) << "polls every 10 ms";
    EXPECT_TRUE(r.ReadingsUnchanged());

    // Hold is checked, which closes and reopens the port and sends idle.
    EXPECT_EQ(r->form.chkHold.value, 1);
    EXPECT_EQ(r->form.chkHold.backColor, kRed);
    EXPECT_EQ(r.serial.closes, 1);
    EXPECT_EQ(r.serial.opens, 1);
    EXPECT_EQ(r.LinesFrom(4), kIdleLines);
    EXPECT_EQ(r.serial.expects, (std::vector<size_t>{800, 0, 4, 0}))
        << "a wait that fails ends the expectation too";
    // One fault, one box: an analyser that stopped answering no longer
    // gets a second no-answer box of a single exchange from the idle exchange
    // of the Hold, nor its second wait of a second and more.
    EXPECT_EQ(r.dialogs.messages.size(), 1u);
    EXPECT_LT(r.clock.now - r.shownAt, 0.2) << "the idle exchange's wait";

    // Held now: the next tick's sweep sends nothing.
    const size_t sent = r.serial.sent.size();
    TakeSweepWhole(*r);
    EXPECT_EQ(r.serial.sent.size(), sent);
  }
}

TEST(SerialSweep, AByteJustAfterTheReplyMakesItTooLong) {
  // The right count at one look and one byte more at the next: too long,
  // whichever look the last byte happened to reach.
  LinkRig r(200);
  int looks = 0;
  r.serial.onLook = [&](ScriptedSerial& s) {
    if (++looks == 2) s.inbox += '\1';
  };
  TakeSweepWhole(*r);
  ASSERT_GE(r.dialogs.messages.size(), 1u);
  ExpectNoAnswer(r.dialogs.messages[0], kSweepEnd);
  EXPECT_GT(r.shownAt - 1000.0, SweepLimit(200));
  EXPECT_TRUE(r.ReadingsUnchanged());
  EXPECT_EQ(r->form.chkHold.value, 1);
}

// A port that can wait a fraction of a millisecond takes a reply whole in
// the look that finds it, once the reply has held its count for one reading
// group's time; a byte more within that time still makes it too long.
TEST(SerialSweep, AReplyIsWholeOnceItHeldItsCountForAGroupsTime) {
  struct Case {
    const char* name;
    bool byteMore;
    SweepResult result;
    std::vector<int> sleeps;  // the command's pauses, then any polls
  };
  const double group = 4 * 10.0 / 115200;
  for (const Case& c :
       {Case{"nothing more", false, SweepResult::Read, {1, 1, 1}},
        Case{"a byte more", true, SweepResult::NoAnswer, {}}}) {
    SCOPED_TRACE(c.name);
    LineRig r;
    std::vector<double> waits;
    r.serial.onWait = [&](ScriptedSerial& s, double seconds) {
      waits.push_back(seconds);
      r.clock.now += seconds;
      if (c.byteMore) s.inbox += '\1';
    };
    Sweep out;
    EXPECT_EQ(SerialSweep(r.line, r.Plan(), out), c.result);
    ASSERT_FALSE(waits.empty());
    EXPECT_NEAR(waits[0], group, 1e-9);
    if (c.result == SweepResult::Read) {
      EXPECT_EQ(r.clock.sleeps, c.sleeps) << "no poll after the count";
      EXPECT_EQ(waits.size(), 1u);
      EXPECT_TRUE(out.Measured(200));
    } else {
      ExpectNoAnswer(r.line.faults.at(0), kSweepEnd);
      EXPECT_TRUE(r.ReadingsUnchanged());
    }
  }
}

TEST(SerialSweep, StartMarkIsRoundedToAWholeSecond) {
  struct Case {
    double start, mark;
  };
  // With no command pauses the mark is taken at the start time; halves go
  // to the even second.
  for (const Case& c : {Case{1000.4, 1000}, Case{1000.6, 1001},
                        Case{1000.5, 1000}, Case{1001.5, 1002}}) {
    LineRig r(2, Silent);
    r.line.CommandPause = 0;
    r.clock.now = c.start;
    Sweep out;
    EXPECT_EQ(SerialSweep(r.line, r.Plan(), out), SweepResult::NoAnswer);
    ASSERT_FALSE(r.line.faults.empty());
    // The first 10 ms poll past the mark plus the time-out, where the wait
    // gives up and the message is owed.
    const double shownAt = r.clock.now;
    EXPECT_GT(shownAt, c.mark + SweepLimit(2)) << c.start;
    EXPECT_LE(shownAt, c.mark + SweepLimit(2) + 0.0101) << c.start;
  }
}

TEST(SerialSweep, TimeOutAllowsForTheReplysTimeOnTheWire) {
  // 12000 points need 4.17 s on the wire, 32766 points 11.4 s: a fixed 4 s
  // could never see them.
  for (int32_t champ : {200, 12000, 32766}) {
    LineRig r(champ, Silent);
    Sweep out;
    SerialSweep(r.line, r.Plan(), out);
    ASSERT_FALSE(r.line.faults.empty()) << champ;
    ExpectNoAnswer(r.line.faults[0], kSweepEnd);
    const double shownAt = r.clock.now;
    EXPECT_GT(shownAt - 1000.0, SweepLimit(champ)) << champ;
    EXPECT_LE(shownAt - 1000.0, SweepLimit(champ) + 0.0101) << champ;
  }
}

TEST(SerialSweep, PortThatClosesDuringTheWaitEndsItAtOnce) {
  // A USB adapter pulled while the command goes out: the port reports
  // closed, no bytes arrive.
  LinkRig r(200);
  r.serial.device = [](ScriptedSerial& s, const std::string&) {
    if (s.outputs.size() == 4) s.open = false;
  };
  TakeSweepWhole(*r);
  ASSERT_EQ(r.dialogs.messages.size(), 1u) << "no reopen, no idle message";
  ExpectNoAnswer(r.dialogs.messages[0], kSweepEnd);
  EXPECT_LT(r.shownAt - 1000.0, 0.05);
  EXPECT_EQ(r->form.chkHold.value, 1);
  EXPECT_TRUE(r.ReadingsUnchanged());
  EXPECT_EQ(r.serial.opens, 0);
}

// ---- Replies that come whole but cannot be read ----------------------------

// Each sweep of a case is answered with groups of one kind: every group with
// a high byte above 3 ('x'), all readable ('o'), or one readable group among
// bad ones ('1'). After two unreadable sweeps in a row lblSweepStatus says
// so in the port line's place, with the bad groups of those sweeps, and says
// it once; the first point read clears it. Sweeping goes on throughout.
TEST(SerialSweep, UnreadableRepliesAreSaidAfterTwoWholeSweepsInARow) {
  struct Case {
    const char* sweeps;
    const char* said;  // after each sweep: '+' said, '-' not
  } cases[] = {
      {"xxxo", "-++-"},
      {"x1xo", "----"},
      {"oxxx1", "--++-"},
  };
  constexpr int32_t kPoints = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweeps);
    std::string kinds = c.sweeps;
    size_t next = 0;
    LinkRig r(kPoints, [&](const std::vector<std::string>& cmd) {
      if (cmd[1].find('.') != std::string::npos) return Group(0, 0);
      const char kind = kinds[next++];
      std::string out;
      for (int k = 1; k <= kPoints; ++k) {
        const bool good = kind == 'o' || (kind == '1' && k == 7);
        out += good ? Group(k, 1000 - k)
                    : std::string{static_cast<char>(k), '\4', '\7', '\5'};
      }
      return out;
    });
    const MainForm& f = r->form;
    std::string first;
    for (size_t n = 0; n < kinds.size(); ++n) {
      SCOPED_TRACE(n);
      TakeSweepWhole(*r);
      const bool said = c.said[n] == '+';
      EXPECT_EQ(f.lblSweepStatus.visible, said);
      EXPECT_EQ(f.lblPortStatus.visible, !said);
      if (said) {
        EXPECT_NE(f.lblSweepStatus.caption.find(
                      "(" + std::to_string(2 * kPoints) + " bad groups)"),
                  std::string::npos)
            << f.lblSweepStatus.caption;
        if (first.empty()) first = f.lblSweepStatus.caption;
        EXPECT_EQ(f.lblSweepStatus.caption, first) << "said once";
      }
      EXPECT_EQ(f.chkHold.value, 0) << "sweeping goes on";
    }
    EXPECT_TRUE(r.dialogs.messages.empty());
  }
}

// ---- Generator and idle exchanges ------------------------------------------

TEST(SerialGenerator, OnePointAtTheGeneratorFrequency) {
  for (int16_t pll : {int16_t{1}, int16_t{16}}) {
    LinkRig r(200, [](auto&) { return Group(0x134, 500); });
    r->settings.DDS_PLL = pll;
    r->form.opt100Mhz.visible = false;
    GeneratorPoint(*r);
    EXPECT_EQ(r->form.opt100Mhz.visible, pll > 1) << pll;
    if (pll == 1) {
      EXPECT_EQ(r.serial.sent, " 1\r 238609294\r 1\r 0\r");
    }
    // The first look at the opened port listens four polls for the tail
    // of an old reply, then the command lines and one poll.
    EXPECT_EQ(r.clock.sleeps, (std::vector<int>{10, 10, 10, 10, 1, 1, 1, 10}));
    EXPECT_EQ(Buffers(*r).Adc_ph[1], 0x134) << pll;
    EXPECT_EQ(Buffers(*r).Adc_mag[1], 500) << pll;
    EXPECT_EQ(Buffers(*r).Adc_mag[2], kOld);
    EXPECT_TRUE(r.dialogs.messages.empty());
  }
}

TEST(SerialGenerator, NoProperReplySwitchesTheOutputOff) {
  struct Case {
    const char* name;
    Answer answer;
    bool portLost;
    double shownAfter;
  };
  const std::vector<Case> cases = {
      {"silence", Silent, false, 1.003},
      {"3 bytes", [](auto&) { return std::string(3, '\0'); }, false, 1.003},
      {"5 bytes", [](auto&) { return std::string(5, '\0'); }, false, 1.003},
      {"port lost", Silent, true, 0.043},  // after the first look's 40 ms
  };
  for (const Case& c : cases) {
    LinkRig r(200, c.answer);
    if (c.portLost) {
      r.serial.device = [](ScriptedSerial& s, const std::string&) {
        if (s.outputs.size() == 4) s.open = false;
      };
    }
    r->gen.GeneratorOn = 1;
    r->form.cmdStart.caption = "&ON";
    r->form.cmdStart.backColor = kGreen;
    GeneratorPoint(*r);
    ASSERT_EQ(r.dialogs.messages.size(), 1u) << c.name;
    ExpectNoAnswer(r.dialogs.messages[0], kPointEnd);
    EXPECT_NEAR(r.shownAt - 1000.0, c.shownAfter, 0.002) << c.name;
    EXPECT_EQ(r->gen.GeneratorOn, 0) << c.name;
    EXPECT_EQ(r->form.cmdStart.caption, "&OFF") << c.name;
    EXPECT_EQ(r->form.cmdStart.backColor, kRed) << c.name;
    EXPECT_TRUE(r.ReadingsUnchanged()) << c.name;
    EXPECT_EQ(r->form.chkHold.value, 0) << c.name;
    EXPECT_EQ(r.serial.closes, 0) << "the port is left as it is";
  }
}

TEST(SerialIdle, SendsTheStartInGigahertzAndThrowsTheReplyAway) {
  LineRig r;
  EXPECT_TRUE(SerialIdle(r.line, r.limits.SweepStart));
  EXPECT_EQ(r.serial.sent, " 1\r .01\r 1\r 0\r");
  EXPECT_EQ(r.stamps, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_EQ(r.clock.sleeps, (std::vector<int>{1, 1, 1, 1, 10}));
  EXPECT_TRUE(r.serial.inbox.empty()) << "the reply was read";
  EXPECT_TRUE(r.ReadingsUnchanged());
  EXPECT_TRUE(r.line.faults.empty());
}

// The message is owed once the wait gives up; the link holds nothing of the
// window (no Hold), and leaves the port as it is.
TEST(SerialIdle, NoReplyShowsTheMessageOnly) {
  LineRig r(200, Silent);
  EXPECT_FALSE(SerialIdle(r.line, r.limits.SweepStart));
  ASSERT_EQ(r.line.faults.size(), 1u);
  ExpectNoAnswer(r.line.faults[0], kPointEnd);
  EXPECT_NEAR(r.clock.now - 1000.0, 1.004, 0.002);
  EXPECT_EQ(r.serial.closes, 0);
  EXPECT_EQ(r.serial.Lines(), kIdleLines) << "not repeated";
}

// ---- Resume and the Hold box -------------------------------------------

TEST(SerialResume, TwelveLinesWithLongPausesAfterEachFourth) {
  for (bool wasOpen : {false, true}) {
    LineRig r(200, [](auto&) { return std::string("junk"); });
    r.serial.open = wasOpen;
    SerialResume(r.line);
    EXPECT_TRUE(r.serial.open);
    EXPECT_EQ(r.serial.opens, wasOpen ? 0 : 1);
    EXPECT_EQ(r.serial.clears, wasOpen ? 0 : 1) << "input emptied on opening";
    EXPECT_EQ(r.serial.sent,
              " 1\r 0\r 0\r 0\r 0\r 0\r 0\r 0\r 1\r 0\r 0\r 0\r");
    EXPECT_EQ(r.serial.outputs.size(), 12u);
    EXPECT_EQ(r.clock.sleeps,
              (std::vector<int>{1, 1, 1, 50, 1, 1, 1, 50, 1, 1, 1, 50}));
    EXPECT_EQ(r.stamps,
              (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(r.serial.inbox, "junkjunkjunk") << "nothing is read";
    EXPECT_TRUE(r.line.faults.empty());
  }
}

TEST(SerialHold, ClickInBothStates) {
  struct Case {
    int to;
    bool open;
    int opens, closes;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> resume = {" 1", " 0", " 0", " 0", " 0", " 0",
                                           " 0", " 0", " 1", " 0", " 0", " 0"};
  const std::vector<Case> cases = {
      {1, true, 1, 1, kIdleLines},  // closed, reopened, idle
      {1, false, 0, 0, {}},         // a closed port stays closed
      {0, false, 1, 0, resume},
      {0, true, 0, 0, resume},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.to) + (c.open ? " open" : " closed"));
    LinkRig r;
    MainForm& f = r->form;
    f.chkHold.value = 1 - c.to;
    r.serial.open = c.open;
    for (Control* x : {&f.txtStart, &f.txtStop, &f.chkBands, &f.fraHFAmateur,
                       &f.fraVHFAmateur, &f.fraUHFAmateur})
      x->enabled = false;
    for (Control* x :
         {&f.cmdSaveSweep, &f.cmdRecallSweep, &f.cmdZoomSweep, &f.cmdFullSweep})
      x->visible = c.to == 1;
    std::vector<double> sentAt;
    r.serial.onOutput = [&] { sentAt.push_back(r.clock.now); };
    const double clicked = r.clock.now;
    SetCheck(f.chkHold, c.to);
    // A release sends the restart's first command at once and returns: the
    // other two follow as the ticks carry the restart on (it used to hold
    // the window for all three and their pauses, 159 ms).
    if (c.to == 0) {
      // The first look at the newly opened port listens 40 ms, once.
      EXPECT_LT(r.clock.now - clicked, 0.044) << "the click's own wait";
      EXPECT_EQ(r.serial.Lines(),
                std::vector<std::string>(c.lines.begin(), c.lines.begin() + 4));
      EXPECT_TRUE(Link(*r).Busy());
      while (Link(*r).Busy()) {
        r.clock.SleepMs(10);
        Link(*r).Quiet();
      }
      ASSERT_EQ(sentAt.size(), 12u);
      // Each command's lines a millisecond apart, at least 50 ms between
      // commands, and 50 ms after the last before anything else goes.
      for (size_t k = 1; k < 12; ++k)
        EXPECT_NEAR(sentAt[k] - sentAt[k - 1], k % 4 == 0 ? 0.05 : 0.001,
                    k % 4 == 0 ? 0.0101 : 1e-9)
            << k;
      EXPECT_GE(r.clock.now - sentAt[11], 0.05 - 1e-9);
    }

    EXPECT_EQ(f.chkHold.backColor, c.to ? kRed : kButtonFace);
    for (Control* x : {&f.txtStart, &f.txtStop, &f.chkBands, &f.fraHFAmateur,
                       &f.fraVHFAmateur, &f.fraUHFAmateur})
      EXPECT_TRUE(x->enabled) << x->name;
    for (Control* x :
         {&f.cmdSaveSweep, &f.cmdRecallSweep, &f.cmdZoomSweep, &f.cmdFullSweep})
      EXPECT_EQ(x->visible, c.to == 0) << x->name;
    EXPECT_EQ(r.serial.opens, c.opens);
    EXPECT_EQ(r.serial.closes, c.closes);
    EXPECT_EQ(r.serial.Lines(), c.lines);
    EXPECT_TRUE(r.dialogs.messages.empty());
  }
}

// Hold again while the restart runs: no more of its commands go, and the
// idle exchange waits out the analyser's pause after the one sent.
TEST(SerialHold, HoldDuringTheRestartEndsItAfterItsPause) {
  LinkRig r;
  SetCheck(r->form.chkHold, 1);
  r.serial.open = true;
  r.serial.sent.clear();
  std::vector<double> sentAt;
  r.serial.onOutput = [&] { sentAt.push_back(r.clock.now); };
  SetCheck(r->form.chkHold, 0);
  ASSERT_TRUE(Link(*r).Busy());
  r.clock.SleepMs(20);
  SetCheck(r->form.chkHold, 1);
  EXPECT_FALSE(Link(*r).Busy());
  const std::vector<std::string> lines = r.serial.Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{" 1", " 0", " 0", " 0"}));
  EXPECT_EQ(r.LinesFrom(4), kIdleLines);
  EXPECT_GE(sentAt[4] - sentAt[3], 0.05 - 1e-9) << "the restart's pause";
  EXPECT_TRUE(r.dialogs.messages.empty());
}

// ---- Other port types and ports that will not open -------------------------

TEST(SerialLink, OtherPortTypesNeverTouchTheSerialPort) {
  for (int16_t port : {int16_t{0}, int16_t{1}}) {
    for (bool open : {false, true}) {
      LinkRig r;
      r->settings.Port_type = port;
      ChooseLink(*r);  // as the Load event would for this port type
      r.serial.open = open;
      r->gen.GeneratorOn = 1;
      AnalyserLink& link = Link(*r);
      EXPECT_FALSE(link.Connected());
      link.Open();
      link.Point(TuningWord(r->settings, r->gen.GenFreq), false);
      link.Idle(r->limits.SweepStart);
      link.Resume();
      SetCheck(r->form.chkHold, 1);
      SetCheck(r->form.chkHold, 0);
      EXPECT_TRUE(r.lpt.log.empty()) << port;
      // The parallel sweep has the bus to itself.
      link.RunSweep(PlanOf(*r), false);
      ShowLinkFaults(*r);
      EXPECT_EQ(r.serial.opens + r.serial.closes + r.serial.clears, 0) << port;
      EXPECT_TRUE(r.serial.sent.empty()) << port;
      EXPECT_TRUE(r.dialogs.messages.empty()) << port;
      EXPECT_EQ(r->gen.GeneratorOn, 1) << port;
    }
  }
}

TEST(SerialOpen, FailureNamesTheDeviceTheReasonAndTheRemedy) {
  struct Case {
    const char* reason;
    const char* remedy;  // nullptr: none offered
  };
  for (const Case& c : {Case{"Permission denied", "dialout"},
                        Case{"Device or resource busy", "modem manager"},
                        Case{"No such file or directory", nullptr}}) {
    LineRig r;
    r.serial.open = false;
    r.serial.failOpen = true;
    r.serial.failReason = c.reason;
    EXPECT_FALSE(SerialEnsureOpen(r.line));
    ASSERT_EQ(r.line.faults.size(), 1u) << c.reason;
    const std::string& m = r.line.faults[0];
    EXPECT_NE(m.find("/dev/ttyUSB0"), std::string::npos) << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << m;
    for (const char* any : {"dialout", "modem manager"}) {
      const bool offered = m.find(any) != std::string::npos;
      EXPECT_EQ(offered, c.remedy != nullptr && std::string(c.remedy) == any)
          << m;
    }
    EXPECT_TRUE(r.line.serialOpenReported);
  }
}

TEST(SerialOpen, FailureIsReportedOnceAndExchangesActAsTimedOut) {
  LinkRig r;
  r.serial.open = false;
  r.serial.failOpen = true;

  TakeSweepWhole(*r);
  ASSERT_EQ(r.dialogs.messages.size(), 1u) << "the open failure only";
  EXPECT_EQ(r.dialogs.messages[0].title, "Problem?");
  EXPECT_EQ(r.dialogs.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(r->form.chkHold.value, 1) << "sweeping stops as after a time-out";
  EXPECT_EQ(r->form.chkHold.backColor, kRed);

  r->form.chkHold.value = 0;
  TakeSweepWhole(*r);
  EXPECT_EQ(r->form.chkHold.value, 1);
  r->gen.GeneratorOn = 1;
  r->form.cmdStart.caption = "&ON";
  GeneratorPoint(*r);
  EXPECT_EQ(r->gen.GeneratorOn, 0);
  EXPECT_EQ(r->form.cmdStart.caption, "&OFF");
  EXPECT_EQ(r->form.cmdStart.backColor, kRed);
  Link(*r).Idle(r->limits.SweepStart);
  ShowLinkFaults(*r);
  EXPECT_EQ(r.dialogs.messages.size(), 1u) << "exchanges stay quiet";
  EXPECT_TRUE(r.serial.sent.empty());
  EXPECT_TRUE(r.ReadingsUnchanged());
  EXPECT_LT(r.clock.now - 1000.0, 0.01) << "nothing waited for";

  // Each release of Hold is the user trying again: told once more, while
  // the sweep that follows puts Hold back in silence.
  for (size_t release = 1; release <= 2; ++release) {
    SetCheck(r->form.chkHold, 0);
    EXPECT_EQ(r.dialogs.messages.size(), 1 + release);
    EXPECT_NE(r.dialogs.messages.back().text.find("cannot be opened"),
              std::string::npos);
    TakeSweepWhole(*r);
    EXPECT_EQ(r->form.chkHold.value, 1);
    EXPECT_EQ(r.dialogs.messages.size(), 1 + release);
  }

  // Once it opens, the next failure is news again.
  AnalyserLink& link = Link(*r);
  r.serial.failOpen = false;
  EXPECT_TRUE(link.Open());
  link.Park();
  EXPECT_FALSE(r.serial.open);
  r.serial.failOpen = true;
  EXPECT_FALSE(link.Open());
  ShowLinkFaults(*r);
  EXPECT_EQ(r.dialogs.messages.size(), 4u);
}

TEST(SerialOpen, ReopenFailingAfterASweepTimeOutSkipsTheIdleExchange) {
  LinkRig r(200, Silent);
  r.serial.device = [](ScriptedSerial& s, const std::string&) {
    if (s.outputs.size() == 4) s.failOpen = true;  // gone after the command
  };
  TakeSweepWhole(*r);
  ASSERT_EQ(r.dialogs.messages.size(), 2u);
  ExpectNoAnswer(r.dialogs.messages[0], kSweepEnd);
  EXPECT_NE(r.dialogs.messages[1].text.find("cannot be opened"),
            std::string::npos);
  EXPECT_EQ(r.serial.Lines().size(), 4u) << "no idle command";
  EXPECT_EQ(r->form.chkHold.value, 1);
  EXPECT_FALSE(r.serial.open);
}

}  // namespace
}  // namespace kx::test
