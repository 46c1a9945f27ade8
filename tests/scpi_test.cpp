// SPDX-License-Identifier: GPL-3.0-or-later
// The SCPI command language on a fake instrument: header forms, numbers
// and their units, the error queue, the limits, sweeps and their data, and
// the session's bounds on what a client may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/synth_range.h"
#include "core/version.h"
#include "scpi/dispatcher.h"
#include "scpi/session.h"
#include "scpi_fake.h"

namespace kx {
namespace {

using scpi::Path;
using scpi::Session;

class Scpi : public ::testing::Test {
 protected:
  test::FakeInstrument inst;
  scpi::Dispatcher dispatcher{inst};
  Session session{dispatcher};

  // Sends the bytes, pumps until no sweep holds the session, and returns
  // what came out.
  std::string Send(std::string_view bytes) {
    EXPECT_EQ(session.Receive(bytes), bytes.size());
    for (int i = 0; session.Waiting() && i < 1000; ++i) session.Pump();
    std::string out(session.Output());
    session.Sent(out.size());
    return out;
  }
  std::string Line(const std::string& line) { return Send(line + "\n"); }

  // Every entry of the error queue, emptying it.
  std::vector<std::string> Errors() {
    std::vector<std::string> all;
    for (int i = 0; i < 100; ++i) {
      std::string e = Line("SYST:ERR?");
      if (e == "0,\"No error\"\n") break;
      all.push_back(e.substr(0, e.size() - 1));
    }
    return all;
  }
  // The code of the only error queued, or 0.
  int ErrorCode() {
    const std::vector<std::string> all = Errors();
    EXPECT_LE(all.size(), 1u) << testing::PrintToString(all);
    return all.empty() ? 0 : std::stoi(all.front());
  }
};

std::vector<double> Numbers(const std::string& answer) {
  std::vector<double> v;
  std::stringstream in(answer);
  std::string cell;
  while (std::getline(in, cell, ',')) v.push_back(std::stod(cell));
  return v;
}

TEST_F(Scpi, HeadersInShortAndLongFormAnyCaseAndPath) {
  struct Case {
    const char* line;
    double start, stop = 60e6;
  };
  const Case cases[] = {
      {"SENS:FREQ:STAR 2e6", 2e6},
      {"sense:frequency:start 3000000", 3e6},
      {"SeNsE:FrEq:StArT 4E+06", 4e6},
      {":FREQ:STAR 5 MHZ", 5e6},          // [SENSe:] left out, from the root
      {"SENS1:FREQ:STAR 6000 kHz", 6e6},  // the one channel by number
      {"FREQ:STAR 0.007GHZ", 7e6},
      {"FREQ:STAR 8000000 Hz", 8e6},
      {"freq:star 9 mahz", 9e6},
      {"FREQ:STAR +1.0e7", 10e6},
      {"FREQ:STAR .011e9", 11e6},
      {"  FREQ:STAR\t12e6  ", 12e6},
      {"FREQ:STAR 13e6;STOP 50e6", 13e6, 50e6},  // under the current path
      {"FREQ:STOP 51e6;:SENS:FREQ:STAR 14e6", 14e6, 51e6},
      {"FREQ:STOP 52e6;SENS:FREQ:STAR 15e6", 15e6, 52e6},  // path repeated
      {"FREQ:STAR MIN", 1},
      {"FREQ:STAR DEF", 1e6},
  };
  for (const Case& c : cases) {
    inst.setup = inst.preset;
    EXPECT_EQ(Line(c.line), "") << c.line;
    EXPECT_EQ(inst.setup.startHz, c.start) << c.line;
    EXPECT_EQ(inst.setup.stopHz, c.stop) << c.line;
    EXPECT_EQ(ErrorCode(), 0) << c.line;
  }
}

TEST_F(Scpi, QueriesOfOneLineAnswerInOneLine) {
  EXPECT_EQ(Line("*IDN?"), "Korvex,fake analyser,0," + VersionNumber() + "\n");
  EXPECT_EQ(Line("SENS:FREQ:STAR?;STOP?;:SWE:POIN?;:AVER:COUN?;:CALC:PAR:DEF?"),
            "1000000;60000000;101;1;S11\n");
  EXPECT_EQ(Line("FREQ:STOP? MAX;STAR? MIN;:SWE:POIN? MAX;POIN? MIN"),
            "81017000;1;32766;2\n");
  EXPECT_EQ(Line("*OPC?;*WAI;*OPC?"), "1;1\n");
  EXPECT_EQ(Line("*WAI;FREQ:STAR 2e6"), "");  // nothing to answer: no line
  // The instrument's own value: it keeps its limits as 32-bit floats.
  EXPECT_EQ(Line("FREQ:STAR 1234567.89;STAR?"), "1234567.875\n");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(Scpi, SettingsReachTheInstrument) {
  Line("SWE:POIN 1001;:AVER:COUN 8;:CALC:PAR:DEF S21");
  EXPECT_EQ(inst.setup.points, 1001);
  EXPECT_EQ(inst.setup.average, 8);
  EXPECT_EQ(inst.setup.path, Path::Transmission);
  Line("CALC:PAR:DEF 's11';:SWE:POIN 250.5;:AVER:COUN MAX");
  EXPECT_EQ(inst.setup.path, Path::Reflection);
  EXPECT_EQ(inst.setup.points, 250);  // ties to even, as everywhere
  EXPECT_EQ(inst.setup.average, 16);
  Line("FREQ:STAR 70e6;STOP 10e6");  // a descending sweep, as the window has
  EXPECT_EQ(inst.setup.startHz, 70e6);
  EXPECT_EQ(inst.setup.stopHz, 10e6);
  Line("*RST");
  EXPECT_EQ(inst.setup.startHz, inst.preset.startHz);
  EXPECT_EQ(inst.setup.stopHz, inst.preset.stopHz);
  EXPECT_EQ(inst.setup.points, inst.preset.points);
  EXPECT_EQ(inst.setup.average, inst.preset.average);
  EXPECT_EQ(ErrorCode(), 0);
}

// Each line alone leaves the one error it names, and the setup as it was.
TEST_F(Scpi, ErrorsHaveTheirStandardCodes) {
  const double highest = SynthHighestHz(inst.synth.pll, inst.synth.clock);
  struct Case {
    std::string line;
    int code;
  };
  const Case cases[] = {
      {"FREQ:STRT 2e6", -113},
      {"SENS:FREQ:STAR:NOW 2e6", -113},
      {"*IDN", -113},   // query only
      {"*RST?", -113},  // command only
      {"INIT:IMM?", -113},
      {"CALC:DATA:FDAT", -113},
      {"*FOO", -113},
      {"FREQ:STAR", -109},
      {"FREQ:STAR ", -109},
      {"CALC:PAR:DEF", -109},
      {"FREQ:STAR 2e6,3e6", -108},
      {"*RST 1", -108},
      {"INIT 1", -108},
      {"SYST:ERR? 1", -108},
      {"FREQ:STAR? 1", -224},
      {"FREQ:STAR 2e6 3e6", -103},
      {"FREQ:STAR 1.2.3", -121},
      {"FREQ:STAR -", -121},
      {"FREQ:STAR 2 PHZ", -131},
      {"FREQ:STAR 2 M", -131},
      {"FREQ:STAR 2 HZ3", -131},
      {"SWE:POIN 100 HZ", -138},
      {"SWE:POIN many", -141},
      {"FREQ:STAR 'low'", -104},
      {"FREQ:STAR #H10", -104},
      {"CALC:PAR:DEF 11", -128},
      {"CALC:PAR:DEF S12", -224},
      {"SENS2:FREQ:STAR 2e6", -114},
      {"SENS0:FREQ:STAR 2e6", -114},
      {"SENS99999999999:FREQ:STAR 2e6", -114},
      {"FREQUENCYSTART:STAR 2e6", -112},
      {"SENS::FREQ:STAR 2e6", -102},
      {"SENS:FREQ:STAR: 2e6", -102},
      {"SENS:FREQ?:STAR 2e6", -102},
      {"SENS:FR@Q:STAR 2e6", -111},
      {"FREQ:STAR,2e6", -111},
      {"@", -101},
      {"FREQ:STAR 'open", -150},
      {"FREQ:STAR 0", -222},
      {"FREQ:STAR -1 MHZ", -222},
      {"FREQ:STAR 1e400", -222},
      {"FREQ:STOP " + std::to_string(highest + 1), -222},
      {"FREQ:STOP 1 GHZ", -222},
      {"SWE:POIN 1", -222},
      {"SWE:POIN 32767", -222},
      {"SWE:POIN 1e9", -222},
      {"AVER:COUN 0", -222},
      {"AVER:COUN 17", -222},
      {"MMEM:LOAD:CAL 'x.cal'", -200},
      {"MMEMORY:STOR:STAT 'x'", -200},
      {"CALC:DATA:FDAT?", -230},  // no sweep yet
      {"SENS:FREQ:DATA?", -230},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Line(c.line), "") << c.line;
    EXPECT_EQ(ErrorCode(), c.code) << c.line;
    EXPECT_EQ(inst.setup.startHz, inst.preset.startHz) << c.line;
    EXPECT_EQ(inst.setup.points, inst.preset.points) << c.line;
    EXPECT_EQ(inst.started, 0) << c.line;
  }
  // The edges themselves are in range.
  Line("FREQ:STOP " + std::to_string(highest) + ";STAR 1;:SWE:POIN 32766");
  EXPECT_EQ(ErrorCode(), 0);
  EXPECT_EQ(inst.setup.stopHz, highest);
  EXPECT_EQ(inst.setup.points, 32766);
}

TEST_F(Scpi, TheErrorQueue) {
  EXPECT_EQ(Line("SYST:ERR?"), "0,\"No error\"\n");
  EXPECT_EQ(Line("SYSTEM:ERROR:NEXT?"), "0,\"No error\"\n");
  // Oldest first, with what was wrong after the text.
  Line("FOO");
  Line("FREQ:STAR 1e12");
  EXPECT_EQ(Line("SYST:ERR?"), "-113,\"Undefined header;FOO\"\n");
  EXPECT_EQ(Line("SYST:ERR?"),
            "-222,\"Data out of range;1e12 is outside 1 to 81017000\"\n");
  EXPECT_EQ(Line("SYST:ERR?"), "0,\"No error\"\n");
  // The client's text stays a valid string: quotes doubled, no controls.
  Line("CALC:PAR:DEF 'a\"b\x01'");
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "-224,\"Illegal parameter value;a\"\"b? is neither "
                          "S11 nor S21\""});
  // Full, the newest entry becomes the overflow; later errors are lost.
  for (int i = 0; i < 40; ++i) Line("BAD" + std::to_string(i));
  std::vector<std::string> all = Errors();
  ASSERT_EQ(all.size(), scpi::ErrorQueue::kCapacity);
  EXPECT_EQ(all.front(), "-113,\"Undefined header;BAD0\"");
  EXPECT_EQ(all[all.size() - 2], "-113,\"Undefined header;BAD14\"");
  EXPECT_EQ(all.back(), "-350,\"Queue overflow\"");
  Line("BAD;BAD");
  Line("*CLS");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(Scpi, ACommandErrorDropsTheRestOfItsLineAnExecutionErrorDoesNot) {
  EXPECT_EQ(Line("FREQ:STAR 2e6;FOO;STOP 3e6;*OPC?"), "");
  EXPECT_EQ(inst.setup.startHz, 2e6);
  EXPECT_EQ(inst.setup.stopHz, inst.preset.stopHz);
  EXPECT_EQ(ErrorCode(), -113);
  // Out of range: that setting is refused, the rest of the line runs.
  EXPECT_EQ(Line("FREQ:STAR 1e12;STOP 3e6;*OPC?"), "1\n");
  EXPECT_EQ(inst.setup.startHz, 2e6);
  EXPECT_EQ(inst.setup.stopHz, 3e6);
  EXPECT_EQ(ErrorCode(), -222);
  // What was answered before a command error still ends its line.
  EXPECT_EQ(Line("*OPC?;FREQ:STAR 2 PHZ;*OPC?"), "1\n");
  EXPECT_EQ(ErrorCode(), -131);
  // The next line starts from the root again.
  EXPECT_EQ(Line("FREQ:STAR?"), "2000000\n");
  EXPECT_EQ(Line("STOP?"), "");
  EXPECT_EQ(ErrorCode(), -113);
}

TEST_F(Scpi, ASweepHoldsTheLineUntilItEnds) {
  inst.pollsPerSweep = 1000000;
  Line("FREQ:STAR 10 MHZ;STOP 20 MHZ;:SWE:POIN 11");
  ASSERT_EQ(session.Receive("INIT;*OPC?\nFREQ:DATA?\n"), 22u);
  EXPECT_EQ(inst.started, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(session.Waiting());
    EXPECT_EQ(session.Output(), "");
    session.Pump();
  }
  inst.Finish();
  session.Pump();
  EXPECT_FALSE(session.Waiting());
  const std::string out(session.Output());
  session.Sent(out.size());
  ASSERT_EQ(out.substr(0, 2), "1\n");
  const std::vector<double> f = Numbers(out.substr(2, out.size() - 3));
  ASSERT_EQ(f.size(), 11u);
  EXPECT_EQ(f.front(), 10e6);
  EXPECT_EQ(f[5], 15e6);
  EXPECT_EQ(f.back(), 20e6);

  // Level and phase, then Γ, per point, each read back exactly.
  const scpi::Trace truth = inst.Take();
  const std::vector<double> fdat = Numbers(Line("CALC:DATA:FDAT?"));
  const std::vector<double> sdat = Numbers(Line("CALC:DATA:SDAT?"));
  ASSERT_EQ(fdat.size(), 22u);
  ASSERT_EQ(sdat.size(), 22u);
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(fdat[2 * i], truth.levelDb[i]) << i;
    EXPECT_EQ(fdat[2 * i + 1], truth.phaseDeg[i]) << i;
    EXPECT_EQ(sdat[2 * i], truth.gamma[i].real()) << i;
    EXPECT_EQ(sdat[2 * i + 1], truth.gamma[i].imag()) << i;
  }
  EXPECT_EQ(ErrorCode(), 0);

  // A point not measured reads as SCPI's not-a-number.
  inst.unread = 1;
  inst.pollsPerSweep = 0;
  Line("INIT");
  for (const char* query : {"CALC:DATA:FDAT?", "CALC:DATA:SDAT?"}) {
    const std::vector<double> v = Numbers(Line(query));
    ASSERT_EQ(v.size(), 22u) << query;
    EXPECT_EQ(v[2], 9.91e37) << query;
    EXPECT_EQ(v[3], 9.91e37) << query;
    EXPECT_TRUE(std::isfinite(v[1]) && v[1] != 9.91e37) << query;
    EXPECT_TRUE(std::isfinite(v[4]) && v[4] != 9.91e37) << query;
  }
}

TEST_F(Scpi, SweepsThatCannotBeTakenOrGiveNoSign) {
  // No step between start and stop: nothing is started.
  Line("FREQ:STAR 5e6;STOP 5e6");
  EXPECT_EQ(Line("INIT;*OPC?"), "1\n");
  EXPECT_EQ(inst.started, 0);
  EXPECT_EQ(ErrorCode(), -221);
  Line("FREQ:STOP 6e6");

  // Without the sign of X there is no Γ, but level and phase are there.
  inst.signKnown = false;
  Line("INIT");
  EXPECT_EQ(Numbers(Line("CALC:DATA:FDAT?")).size(), 202u);
  EXPECT_EQ(Line("CALC:DATA:SDAT?"), "");
  EXPECT_EQ(ErrorCode(), -221);

  // A sweep without an answer is an error; the line goes on, and the last
  // sweep is still the one before.
  inst.answers = false;
  Line("FREQ:STOP 7e6");
  EXPECT_EQ(Line("INIT;*OPC?;FREQ:DATA?").substr(0, 2), "1;");
  EXPECT_EQ(inst.LastSweep()->freq.back(), 6e6);
  EXPECT_EQ(Errors(),
            std::vector<std::string>{
                "-240,\"Hardware error;the analyser does not answer\""});
}

TEST_F(Scpi, BytesInAnyPiecesAndEitherLineEnd) {
  const std::string text = "*OPC?\r\nFREQ:STAR?\n\n  \r\n;\nSWE:POIN?;\n";
  const std::string whole = Send(text);
  EXPECT_EQ(whole, "1\n1000000\n101\n");
  std::string pieces;
  for (char c : text) pieces += Send(std::string(1, c));
  EXPECT_EQ(pieces, whole);
  EXPECT_EQ(ErrorCode(), 0);
}

TEST_F(Scpi, TheLineCap) {
  // The longest line there may be runs, with either terminator.
  std::string longest = "*OPC?";
  longest.resize(Session::kMaxLine, ' ');
  EXPECT_EQ(Send(longest + "\n"), "1\n");
  EXPECT_EQ(Send(longest + "\r\n"), "1\n");
  EXPECT_EQ(ErrorCode(), 0);

  // One more byte is refused whole, nothing of it runs, and the rest of it
  // is read away however long it is, without being kept.
  std::string over = "FREQ:STAR 2e6;*OPC?";
  over.resize(Session::kMaxLine + 1, ' ');
  EXPECT_EQ(Send(over + "\n*OPC?\n"), "1\n");
  EXPECT_EQ(inst.setup.startHz, inst.preset.startHz);
  EXPECT_EQ(ErrorCode(), -363);

  EXPECT_EQ(Send("*OPC?;FREQ:STAR 2e6"), "");
  const std::string chunk(Session::kMaxLine / 2, ';');
  for (int i = 0; i < 64; ++i)  // 2 MiB of one line
    ASSERT_EQ(session.Receive(chunk), chunk.size());
  EXPECT_GE(session.Room(), Session::kMaxLine);  // none of it held
  EXPECT_EQ(Send("x\n*OPC?\n"), "1\n");
  EXPECT_EQ(inst.setup.startHz, inst.preset.startHz);
  EXPECT_EQ(ErrorCode(), -363);
}

// A client that sends queries and never reads holds no more than a line
// of input and an answer of output: the session stops taking bytes, and
// goes on once the answers are read.
TEST_F(Scpi, AClientThatDoesNotReadIsHeldAtTheBounds) {
  Line("INIT");
  const std::string query = "CALC:DATA:FDAT?\n";
  const size_t answer = Line(query).size();
  size_t sent = 0;
  for (int i = 0; i < 100000 && session.Room() > 0; ++i)
    sent += session.Receive(query);
  EXPECT_EQ(session.Room(), 0u);
  const std::string_view out = session.Output();
  const size_t run =
      static_cast<size_t>(std::count(out.begin(), out.end(), '\n'));
  EXPECT_LE(out.size(), Session::kOutputLimit + answer);
  // A line of input, and the one the dispatcher has in hand.
  EXPECT_LE(sent - run * query.size(), Session::kMaxLine + 2 + query.size());

  // Read, the queries are all answered, in order and whole.
  size_t bytes = 0;
  auto read = [&] {
    for (int i = 0; i < 100000 && !session.Output().empty(); ++i) {
      const size_t n = std::min<size_t>(session.Output().size(), 4096);
      bytes += n;
      session.Sent(n);
      session.Pump();
    }
  };
  read();
  const std::string rest = query.substr(sent % query.size());
  EXPECT_EQ(session.Receive(rest), rest.size());
  read();
  EXPECT_EQ(bytes, (sent / query.size() + 1) * answer);
  EXPECT_EQ(ErrorCode(), 0);
}

TEST_F(Scpi, AClientThatGoesLeavesNothingForTheNext) {
  inst.pollsPerSweep = 5;
  session.Receive("FOO\nINIT;*OPC?\n*IDN?\nFREQ:STAR");
  EXPECT_TRUE(session.Waiting());
  session.Reset();
  // The sweep runs to its end; the next client sees none of the last one's
  // lines, answers or errors.
  EXPECT_EQ(Send("*OPC?\n"), "1\n");
  EXPECT_FALSE(inst.Running());
  EXPECT_EQ(ErrorCode(), 0);
  EXPECT_EQ(Session::BusyLine(),
            "-300,\"Device-specific error;busy: another client is "
            "connected\"\n");
}

}  // namespace
}  // namespace kx
