// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/sweep_output.h"
#include "core/numbers.h"
#include "core/synth_range.h"
#include "core/time_text.h"
#include "device/analyser_device.h"
#include "exports/sweep_exports.h"
#include "files/cal_file.h"
#include "files/crystal_list_file.h"
#include "files/file_write.h"
#include "platform/backends.h"
#include "platform/instance_lock.h"
#include "platform/port_choice.h"
#include "platform/settings_location.h"
#include "platform/steady_clock.h"
#include "platform/system_locale.h"
#include "readouts/crystal_readouts.h"
#include "scpi_tcp/listen_address.h"
#include "scpi_tcp/scpi_server.h"

namespace kx::cli {

namespace {

// The signal's number, 0 until one comes. A handler may write an object of this type while the
// main program reads it; TakeSweep, Generate and Serve's timer poll it.
volatile std::sig_atomic_t caught = 0;

// Little may be called from a signal handler, so parking the device and printing are left to the
// loops that see the flag.
void OnSignal(int signo) { caught = signo; }

// The shell's convention for a run ended by a signal: SIGINT is 2 and gives 130, SIGTERM is 15 and
// gives 143.
int Interrupted() { return 128 + caught; }

void Say(const std::string& line) {
  std::fprintf(stderr, "korvex-cli: %s\n", line.c_str());
}

int Fail(int code, const std::string& line) {
  Say(line);
  return code;
}

std::string Mhz(double hz) { return FormatLocale(hz / 1e6, Locale{}) + " MHz"; }

// A bar on stderr while it is a terminal; nothing otherwise.
class Progress {
 public:
  explicit Progress(const char* what)
      : what_(what), on_(::isatty(STDERR_FILENO) == 1) {}
  ~Progress() { Done(); }
  // share has to lie from 0 to 1; above 1 the count of blanks would turn negative. The bar is
  // redrawn when the number of filled cells changes, 2.5 percent a cell: a share of 0.5 fills 20
  // of the 40. last_ starts at -1, so that a share of 0 is drawn too.
  void Show(double share) {
    if (!on_) return;
    const int filled = static_cast<int>(share * kWidth + 0.5);
    if (filled == last_) return;
    last_ = filled;
    std::fprintf(stderr, "\r%s [%s%s] %3d%%", what_,
                 std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), ' ').c_str(),
                 static_cast<int>(share * 100 + 0.5));
    std::fflush(stderr);
    shown_ = true;
  }
  // Erases the bar's line, so that a message printed next does not run on from it. A second call
  // does nothing, which lets TakeSweep end the bar before a message and the destructor call this
  // again.
  void Done() {
    if (shown_) std::fputs("\r\033[K", stderr);
    shown_ = false;
  }

 private:
  static constexpr int kWidth = 40;
  const char* what_;
  bool on_;
  bool shown_ = false;
  int last_ = -1;
};

// Everything a command runs on: the settings as the window reads them with
// the options over them, the ports, and the device.
struct Bench {
  std::string iniPath;
  Settings settings;
  SweepLimits limits;
  Locale locale;
  std::string portText;
  bool simulator = false;
  std::unique_ptr<InstanceLock> lock;
  SteadyClock clock;
  Backends backends;
  // Declared last so that it is destroyed first: it is given plain pointers to the ports in
  // backends and to clock. The lock, declared above them, goes after all three.
  std::unique_ptr<AnalyserDevice> device;
};

// The settings and the options over them; 0 or the exit status.
int ReadSettings(const Options& o, Bench& b) {
  const SettingsLocation where = LocateSettings(o.settings);
  if (!where.error.empty()) return Fail(kExitFile, where.error);
  b.iniPath = where.path;
  b.locale = SystemLocale();
  std::string warnings;
  LoadSettings(b.iniPath, b.locale, b.settings, b.limits, &warnings);
  for (size_t at = 0; at < warnings.size();) {
    size_t end = warnings.find('\n', at);
    if (end == std::string::npos) end = warnings.size();
    if (end > at) Say(b.iniPath + ": " + warnings.substr(at, end - at));
    at = end + 1;
  }
  Settings& s = b.settings;
  // The two simulator words are looked for first, so that they do not reach PortChoiceForOption as
  // a device's name. Without --port the settings keep their own port.
  if (o.port == "simulator") {
    ApplyPortChoice({2, kSimulatorDevice}, s);
  } else if (o.port == "simulator-parallel") {
    ApplyPortChoice({1, kSimulatorDevice}, s);
  } else if (!o.port.empty()) {
    ApplyPortChoice(PortChoiceForOption(o.port, s), s);
  }
  // Read back from the settings and not from --port, so that a virtual analyser chosen in the
  // settings file counts as one too.
  const PortChoice choice = PortChoiceOf(s);
  b.simulator = choice.device == kSimulatorDevice;
  b.portText = DescribePortChoice(choice);
  if (PathOf(s) == PortPath::None)
    return Fail(kExitUsage, "Port_type " + std::to_string(s.Port_type) +
                                " names no port: use --port");

  // The limits the options give, checked as the window's boxes are.
  const double top = SynthCeilingHz(s.DDS_PLL, s.DDS_CLOCK);
  // The cast of the null pointer gives the three tuples one type, which the list needs. --freq has
  // no limit to be stored into: it is checked here and read from the options by Generate. 1 Hz
  // itself is allowed, the ceiling is not.
  for (auto [name, value, into] :
       {std::tuple{"--start", o.start, &b.limits.SweepStart},
        std::tuple{"--stop", o.stop, &b.limits.SweepStop},
        std::tuple{"--freq", o.freq, static_cast<float*>(nullptr)}}) {
    if (!value) continue;
    if (*value < 1 || *value >= top)
      return Fail(kExitUsage, std::string(name) + " " + ExactNumber(*value) +
                                  " Hz is outside 1 Hz to " + Mhz(top) +
                                  ", this synthesiser's reach");
    if (into) *into = StoreFloat(*value);
  }
  if (o.points) {
    // With a Step of 2, 32765 points are the most that pass: 32766 would make 32768. Take cannot
    // check this, as Step comes from the settings.
    if (*o.points + s.Step > 32767)
      return Fail(kExitUsage, "--points " + std::to_string(*o.points) +
                                  " and Step " + std::to_string(s.Step) +
                                  " make more than 32767");
    s.Champ = *o.points;
  }
  // Compared after the options are stored over the settings, so --start alone can collide with the
  // file's stop. Generate makes no sweep, and a client of Serve can still set other limits.
  if (o.command != Command::Generate && o.command != Command::Serve &&
      b.limits.SweepStart == b.limits.SweepStop)
    return Fail(kExitUsage, "the start and the stop are the same frequency");
  return 0;
}

// The ports and the device; 0 or the exit status.
int OpenDevice(Bench& b) {
  // A window that runs holds its lock for the whole run, whatever port it
  // is on: the analyser it may be talking to is not talked to from here.
  // The virtual analyser is this run's own.
  if (!b.simulator) {
    b.lock = std::make_unique<InstanceLock>(DefaultLockPath());
    switch (b.lock->Take()) {
      case InstanceLock::Outcome::Held:
        return Fail(kExitNoAnswer,
                    "a running Korvex window holds the analyser (lock " +
                        b.lock->Path().toStdString() + "); close it first");
      case InstanceLock::Outcome::NotMade:
        Say("no lock file could be made, so a running window cannot be "
            "seen: " +
            b.lock->Problem());
        break;
      case InstanceLock::Outcome::Taken:
        break;
    }
  }
  b.backends = MakeBackends(b.settings, b.iniPath, b.clock);
  if (!b.backends.simWarnings.empty()) Say(b.backends.simWarnings);
  if (!b.backends.lptWarning.empty())
    return Fail(kExitNoAnswer, b.backends.lptWarning);
  const std::string model =
      std::string(b.simulator ? "virtual analyser" : "analyser") +
      (PathOf(b.settings) == PortPath::Parallel ? " (parallel)" : " (serial)");
  // Built from the settings and limits as they stand now, so the options, and the frame ReadCal
  // takes from a calibration, have to be in them before this call.
  b.device = std::make_unique<AnalyserDevice>(
      b.settings, b.limits,
      LinkPorts{b.backends.lpt.get(), b.backends.serial.get(), &b.clock},
      b.locale, model);
  return 0;
}

// The first fault stands for the whole list, and its line breaks become blanks to keep the message
// in one line. The callers ask before Park, so nothing that parking adds can be in it.
std::string FirstFault(AnalyserDevice& d) {
  const std::vector<std::string> faults = d.TakeFaults();
  if (faults.empty()) return "the analyser does not answer";
  std::string line = faults.front();
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

// One sweep (the mean of the setup's count); 0 or the exit status.
int TakeSweep(Bench& b, const char* what) {
  // Wakes the device, starts the sweep and polls it, with a millisecond's sleep between polls,
  // until it is done. A signal or a missing answer parks the device here; after a finished sweep
  // that is left to the caller, since Sweep still reads the settings in force.
  AnalyserDevice& d = *b.device;
  Progress bar(what);
  d.Wake();
  d.StartSweep();
  for (;;) {
    if (caught) {
      bar.Done();
      d.Park();
      return Interrupted();
    }
    const scpi::SweepState st = d.PollSweep();
    if (st == scpi::SweepState::Done) break;
    if (st == scpi::SweepState::NoAnswer) {
      bar.Done();
      const std::string why = FirstFault(d);
      d.Park();
      return Fail(kExitNoAnswer, why);
    }
    bar.Show(d.Share());
    b.clock.SleepMs(1);
  }
  bar.Done();
  return 0;
}

// The .cal of --cal, and the limits and points set to its own: it
// corrects the sweeps over its frame alone. 0 or the exit status.
int ReadCal(const Options& o, Bench& b, CalTaken& taken) {
  // Called before OpenDevice, so that the calibration's frame is in the settings when the device
  // is built, and a file that cannot be read ends the run with no device opened.
  if (o.cal.empty()) return 0;
  std::string reason;
  if (!ReadCalFile(o.cal, taken, reason))
    return Fail(kExitFile, o.cal + ": " + reason);
  SweepLimits& l = b.limits;
  // One of the three options is enough for all three values to be compared, those not given then
  // coming from the settings. With none given, the calibration's frame simply replaces what the
  // settings hold.
  const bool given = o.start || o.stop || o.points;
  if (given && (l.SweepStart != taken.start || l.SweepStop != taken.stop ||
                b.settings.Champ != taken.champ))
    return Fail(kExitUsage, o.cal + " was taken from " + Mhz(taken.start) +
                                " to " + Mhz(taken.stop) + " in " +
                                std::to_string(taken.champ) +
                                " points: sweep those, or leave "
                                "--start, --stop and --points out");
  l.SweepStart = taken.start;
  l.SweepStop = taken.stop;
  b.settings.Champ = taken.champ;
  return 0;
}

// The device corrects with what ReadCal read; 0 or the exit status.
int UseCal(const Options& o, const CalTaken& taken, AnalyserDevice& d) {
  if (o.cal.empty() || d.UseBridgeCal(taken)) return 0;
  d.Park();
  return Fail(kExitFile, o.cal +
                             ": its standards give no calibration under these "
                             "settings");
}

int Sweep(const Options& o, Bench& b) {
  // What the command line alone can decide is checked first, so a wrong name or mode is refused
  // before a sweep is made. Then the order is fixed: ReadCal sets the frame, OpenDevice builds on
  // it, and UseCal needs the open device.
  const OutputKind kind = OutputKindOf(o.output);
  if (kind == OutputKind::None)
    return Fail(kExitUsage, "-o " + o.output +
                                ": the name ends in none of .s1p, .csv, .vec "
                                "and .json");
  const bool transmission = o.transmission.value_or(false);
  if (kind == OutputKind::S1p && transmission)
    return Fail(kExitUsage,
                ".s1p holds a reflection sweep; write a transmission sweep "
                "to .csv, .vec or .json");
  if (!o.cal.empty()) {
    if (transmission)
      return Fail(kExitUsage, "--cal corrects reflection sweeps only");
    if (kind == OutputKind::Vec)
      return Fail(kExitUsage,
                  "--cal: a .vec keeps the raw readings, which no "
                  "calibration changes; write .s1p, .csv or .json");
  }
  CalTaken taken;
  if (const int rc = ReadCal(o, b, taken)) return rc;
  if (const int rc = OpenDevice(b)) return rc;
  AnalyserDevice& d = *b.device;
  if (const int rc = UseCal(o, taken, d)) return rc;
  d.SetMode(transmission ? Mode::Transmission : Mode::Reflection);
  d.SetAverage(o.average.value_or(1));
  if (const int rc = TakeSweep(b, "Sweeping")) return rc;
  const Result& r = d.LastResult();

  Correction correction;
  if (!o.cal.empty()) {
    correction.file = o.cal;
    correction.s1p.takenAt = taken.takenAt;
    correction.s1p.seriesPf = taken.seriesPf;
    // A calibrated point whose sign of X stays unknown holds no value. One valid point is enough
    // to go on; with none the run ends before the output file is touched.
    if (std::none_of(r.points.begin(), r.points.end(),
                     [](const ResultPoint& p) { return p.valid; })) {
      d.Park();
      return Fail(kExitFile, o.output +
                                 ": the calibration knew the sign of no "
                                 "point of this sweep, so nothing is written");
    }
  }
  SweepFacts facts{b.iniPath, b.portText,
                   transmission ? "transmission" : "reflection",
                   o.average.value_or(1)};
  std::string bytes, reason;
  if (!OutputBytes(kind, r, d.SettingsInForce(), facts,
                   o.cal.empty() ? nullptr : &correction, bytes, reason))
    return Fail(kExitFile, o.output + ": " + reason);
  d.Park();
  if (!ReplaceFile(o.output, bytes, reason))
    return Fail(kExitFile, o.output + ": " + reason);
  return kExitOk;
}

// A value not found becomes null with its reason. JSON has no infinity or NaN, so these go the
// same way.
std::string JsonValue(const CrystalValue& v, const std::string& why) {
  if (v.Found() && std::isfinite(v.value))
    return "{\"value\": " + ExactNumber(v.value) + "}";
  std::string w;
  // Dropping quotes, backslashes and control characters saves escaping them. The cast keeps the
  // bytes of UTF-8 text, which would compare as negative where char is signed.
  for (char c : why)
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) w += c;
  return "{\"value\": null, \"why\": \"" + w + "\"}";
}

int Crystal(const Options& o, Bench& b) {
  if (const int rc = OpenDevice(b)) return rc;
  AnalyserDevice& d = *b.device;
  d.SetMode(Mode::Xtal);
  d.SetAverage(o.average.value_or(1));
  if (const int rc = TakeSweep(b, "Sweeping")) return rc;
  d.Park();
  const CrystalSweep x = CrystalSweepOf(d.LastResult(), CrystalReference{});
  const CrystalFit fit = FitCrystal(x.freq, x.s21Db, b.settings.Z_value,
                                    x.phaseDeg, x.throughPhaseDeg);
  const CrystalReadout shown = CrystalReadoutOf(fit, false, Locale{});
  // kNames, values and shown.boxes are read with one index: a change of order in one has to be
  // made in the others, or a value appears under another's name.
  static const char* const kNames[kCrystalFields] = {"fs", "Rm", "Lm", "Cm",
                                                     "fp", "C0", "Q"};
  const CrystalValue* values[kCrystalFields] = {
      &fit.fs, &fit.rm, &fit.lm, &fit.cm, &fit.fp, &fit.c0, &fit.q};
  std::string out;
  if (o.json) {
    out = "{";
    for (int k = 0; k < kCrystalFields; ++k)
      out += std::string(k ? ", " : "") + "\"" + kNames[k] + "\": " +
             JsonValue(*values[k], shown.boxes[static_cast<size_t>(k)].tooltip);
    out += "}\n";
  } else {
    for (int k = 0; k < kCrystalFields; ++k) {
      const auto& box = shown.boxes[static_cast<size_t>(k)];
      out += std::string(kNames[k]) + "  " +
             (values[k]->Found() ? box.text : "--- (" + box.tooltip + ")") +
             "\n";
    }
  }
  // Printed before --add is looked at, so the values are there even when adding fails; the flush
  // puts them ahead of a message on stderr.
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
  if (!o.add) return kExitOk;
  if (!shown.addEnabled) return Fail(kExitNoCrystal, shown.addTooltip);
  const std::string path = CrystalListPath();
  if (path.empty())
    return Fail(kExitFile, "no folder for the crystal list (HOME is unset)");
  std::vector<CrystalEntry> base;
  FileRead read = FileRead::Missing;
  std::string reason;
  if (!ReadCrystalListFile(path, base, read, reason))
    return Fail(kExitFile, path + ": " + reason);
  CrystalEntry e;
  // The new entry gets one above the highest number in the list, so gaps are not filled: 3 and 7
  // give 8.
  for (const CrystalEntry& x : base) e.number = std::max(e.number, x.number);
  ++e.number;
  e.time = LocalTimeText(static_cast<int64_t>(std::time(nullptr)),
                         "%Y-%m-%d %H:%M:%S");
  e.values = shown.shown;
  // mine is base with the new entry at its end; the save gets both, which sets what this run added
  // apart from what the file held when it was read.
  std::vector<CrystalEntry> mine = base, merged;
  mine.push_back(e);
  if (!SaveCrystalListMerged(path, base, mine, merged, reason))
    return Fail(kExitFile, path + ": " + reason);
  return kExitOk;
}

int Generate(const Options& o, Bench& b) {
  if (const int rc = OpenDevice(b)) return rc;
  AnalyserDevice& d = *b.device;
  d.Wake();
  if (!d.StartGenerator(*o.freq)) {
    const std::string why = FirstFault(d);
    d.Park();
    return Fail(kExitNoAnswer, why);
  }
  // The deadline is counted from after the generator's start, so the time that takes is not part
  // of it. With --seconds 0 it is reached at the first look, and the code goes straight to Park.
  const double until =
      o.seconds ? b.clock.Seconds() + *o.seconds : -1;  // -1: until a signal
  // A signal ends the loop as the deadline does, with status 0. The deadline is looked at once a
  // tick, so the output can stay on for about a tick longer than asked.
  while (!caught && (until < 0 || b.clock.Seconds() < until)) {
    // The window's tick: an analyser that answers is sent the point again.
    b.clock.SleepMs(50);
    if (!d.GeneratorTick()) {
      const std::string why = FirstFault(d);
      d.Park();
      return Fail(kExitNoAnswer, why);
    }
  }
  d.Park();
  return kExitOk;
}

int Serve(const Options& o, Bench& b) {
  std::string reason;
  const std::optional<ListenAddress> where = ParseListenAddress(
      o.listen.empty() ? "127.0.0.1:5025" : o.listen, reason);
  if (!where) return Fail(kExitUsage, "--listen " + o.listen + ": " + reason);
  CalTaken taken;
  if (const int rc = ReadCal(o, b, taken)) return rc;
  if (const int rc = OpenDevice(b)) return rc;
  AnalyserDevice& d = *b.device;
  if (const int rc = UseCal(o, taken, d)) return rc;
  d.SetAverage(o.average.value_or(1));
  d.Wake();
  ScpiServer server(d);
  if (!server.Listen(*where, reason))
    return Fail(kExitFile, "cannot listen on " + o.listen + ": " + reason);
  Say("serving SCPI on " + where->address.toString().toStdString() + ":" +
      std::to_string(server.Port()));
  // A signal ends the loop from here: the client, stalled or not, is
  // dropped at once and the analyser parked.
  QTimer watch;
  // The signal handler sets a flag and does not end Qt's loop, so this timer looks at the flag
  // every 20 ms. The server it captures by reference is a local that outlives exec().
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!caught) return;
    server.Stop();
    QCoreApplication::quit();
  });
  watch.start(20);
  QCoreApplication::exec();
  server.Stop();
  d.Park();
  return kExitOk;
}

}  // namespace

void CatchSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

// main installs the handlers and makes the QCoreApplication first; Serve needs the latter for its
// loop. ReadSettings comes before the commands, since they take the port, limits and points from
// b. The bench, with its device and lock, is destroyed as Run returns.
int Run(const Options& o) {
  Bench b;
  if (const int rc = ReadSettings(o, b)) return rc;
  switch (o.command) {
    case Command::Sweep:
      return Sweep(o, b);
    case Command::Crystal:
      return Crystal(o, b);
    case Command::Generate:
      return Generate(o, b);
    case Command::Serve:
      return Serve(o, b);
    case Command::None:
      break;
  }
  return kExitUsage;
}

}  // namespace kx::cli
