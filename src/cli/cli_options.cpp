// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_options.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/version.h"

namespace kx::cli {

namespace {

// A number in C form, the whole text of it: a script's figures do not
// follow the locale.
bool Number(const std::string& text, double& v) {
  // from_chars ignores the locale and takes no leading space or plus sign. "14.2e6" gives
  // 14200000; "14,2" stops at the comma, short of the end, and is refused; "1e999" comes back with
  // an error code. It also reads "inf" and "nan", which is why the result has to be finite as
  // well.
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  return !text.empty() && r.ec == std::errc() && r.ptr == end &&
         std::isfinite(v);
}

struct OptionRule {
  const char* name;
  bool value;  // takes one
  // The commands it belongs to; null: all of them.
  std::vector<Command> commands;
};

// A new option needs its row here and a place that stores it: a branch in Take when it has a
// value, one in ParseOptions when it has none. A valued row without its branch in Take ends as an
// unknown option. -h, --help and --version have no row, since ParseOptions answers them before the
// lookup.
const std::vector<OptionRule>& OptionRules() {
  using C = Command;
  static const std::vector<OptionRule> rules = {
      {"--settings", true, {}},
      {"--port", true, {}},
      {"--start", true, {C::Sweep, C::Crystal, C::Serve}},
      {"--stop", true, {C::Sweep, C::Crystal, C::Serve}},
      {"--points", true, {C::Sweep, C::Crystal, C::Serve}},
      {"--average", true, {C::Sweep, C::Crystal, C::Serve}},
      {"--mode", true, {C::Sweep}},
      {"--cal", true, {C::Sweep, C::Serve}},
      {"--output", true, {C::Sweep}},
      {"--json", false, {C::Crystal}},
      {"--add", false, {C::Crystal}},
      {"--freq", true, {C::Generate}},
      {"--seconds", true, {C::Generate}},
      {"--listen", true, {C::Serve}},
  };
  return rules;
}

// ParseOptions compares the first argument with these spellings and names the command by them in
// its errors. None gives an empty text and is not among the commands compared.
const char* CommandName(Command c) {
  switch (c) {
    case Command::Sweep:
      return "sweep";
    case Command::Crystal:
      return "crystal";
    case Command::Generate:
      return "generate";
    case Command::Serve:
      return "serve";
    case Command::None:
      break;
  }
  return "";
}

// Stores one valued option and returns an empty text, or returns the error and leaves the option
// as it was. The lambdas hold the checks that several options share; the name picks the field. An
// option given twice keeps its later value.
std::string Take(Options& o, const std::string& name, const std::string& v) {
  double x = 0;
  const auto frequency = [&](std::optional<double>& into) -> std::string {
    // The upper bound depends on the synthesiser's settings, so ReadSettings checks it once they
    // are loaded.
    if (!Number(v, x) || x <= 0)
      return name + " takes a frequency in Hz above 0, not \"" + v + "\"";
    into = x;
    return {};
  };
  const auto whole = [&](std::optional<int>& into, int lo,
                         int hi) -> std::string {
    // The range is checked while x is still a double, so the cast to int below cannot overflow.
    // Exponent form passes when its value is whole: "1e3" is 1000, while "2.5" differs from its
    // truncation and is refused.
    if (!Number(v, x) || x != std::trunc(x) || x < lo || x > hi)
      return name + " takes a whole number from " + std::to_string(lo) +
             " to " + std::to_string(hi) + ", not \"" + v + "\"";
    into = static_cast<int>(x);
    return {};
  };
  const auto text = [&](std::string& into) -> std::string {
    if (v.empty()) return name + " takes a value that is not empty";
    into = v;
    return {};
  };
  if (name == "--settings") return text(o.settings);
  if (name == "--port") return text(o.port);
  if (name == "--cal") return text(o.cal);
  if (name == "--output") return text(o.output);
  if (name == "--listen") return text(o.listen);
  if (name == "--start") return frequency(o.start);
  if (name == "--stop") return frequency(o.stop);
  if (name == "--freq") return frequency(o.freq);
  if (name == "--points") return whole(o.points, 2, 32766);
  if (name == "--average") return whole(o.average, 1, 16);
  // 0 is allowed, unlike for a frequency: Generate then has a deadline that is already reached.
  // Left out, the field stays empty and means no deadline.
  if (name == "--seconds") {
    if (!Number(v, x) || x < 0)
      return "--seconds takes a number of seconds of 0 or more, not \"" + v +
             "\"";
    o.seconds = x;
    return {};
  }
  if (name == "--mode") {
    if (v == "reflection") {
      o.transmission = false;
    } else if (v == "transmission") {
      o.transmission = true;
    } else {
      return "--mode takes reflection or transmission, not \"" + v + "\"";
    }
    return {};
  }
  return "unknown option " + name;
}

}  // namespace

// Walks the arguments once, left to right, and stops at the first error, so a --help further on is
// not seen after one. Until a command is found, an argument can be nothing but the command, help
// or version; from then on it is an option, looked up, checked against the command and stored.
// What a command cannot do without is checked after the walk.
Parsed ParseOptions(const std::vector<std::string>& args) {
  Parsed p;
  Options& o = p.options;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      return p;
    }
    if (a == "--version") {
      o.version = true;
      return p;
    }
    if (o.command == Command::None) {
      for (Command c : {Command::Sweep, Command::Crystal, Command::Generate,
                        Command::Serve})
        if (a == CommandName(c)) o.command = c;
      if (o.command == Command::None) {
        p.error = a.starts_with("-")
                      ? "a command comes first (sweep, crystal, generate or "
                        "serve), not " +
                            a
                      : "unknown command " + a +
                            " (sweep, crystal, generate or serve)";
        return p;
      }
      continue;
    }
    std::string name = a, value;
    bool inline_value = false;
    if (a == "-o") name = "--output";
    // Split at the first equals sign, so "--port=a=b" gives the value "a=b". The short -o is not
    // split: "-o=x" finds no rule and is unknown.
    if (const size_t eq = a.find('='); a.starts_with("--") && eq != a.npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inline_value = true;
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& s : OptionRules())
      if (name == s.name) rule = &s;
    if (!rule) {
      p.error = a.starts_with("-") ? "unknown option " + name
                                   : "unexpected argument " + a;
      return p;
    }
    // Starts true for a row without commands, such as --port, and otherwise turns true on a match:
    // --freq after sweep ends here as an error.
    bool belongs = rule->commands.empty();
    for (Command c : rule->commands) belongs = belongs || c == o.command;
    if (!belongs) {
      p.error = name + " is no option of " + CommandName(o.command);
      return p;
    }
    if (rule->value) {
      if (!inline_value) {
        if (i + 1 >= args.size()) {
          p.error = name + " needs a value";
          return p;
        }
        // The next argument is the value whatever it looks like, and the index moves past it: in
        // "--output --help" the file is named --help and no help is shown.
        value = args[++i];
      }
      p.error = Take(o, name, value);
      if (!p.error.empty()) return p;
    } else if (inline_value) {
      p.error = name + " takes no value";
      return p;
    } else if (name == "--json") {
      o.json = true;
    } else if (name == "--add") {
      o.add = true;
    }
  }
  // Defaults are not filled in: an option not given stays empty, so that Run can tell it from one
  // that was. The output and the generator's frequency have no fallback in the settings and are
  // demanded here.
  if (o.command == Command::None) {
    p.error = "no command given (sweep, crystal, generate or serve)";
  } else if (o.command == Command::Sweep && o.output.empty()) {
    p.error = "sweep needs -o FILE (.s1p, .csv, .vec or .json)";
  } else if (o.command == Command::Generate && !o.freq) {
    p.error = "generate needs --freq HZ";
  }
  return p;
}

std::string VersionText() {
  return std::string("korvex-cli ") + VersionNumber() + "\n";
}

// No code ties this text to the rest: the ranges repeat those in Take, the options those in
// OptionRules and the exit statuses those in the header, so a change there needs its change here
// too.
std::string HelpText() {
  return R"(Usage: korvex-cli COMMAND [OPTIONS]
Measures with the analyser without the window: the window's settings,
link, calculations and file writers.

Commands:
  sweep      one sweep, or the mean of --average sweeps, written to -o FILE
  crystal    a crystal in series on the transmission path: fs, fp, Rm, Lm,
             Cm, C0 and Q
  generate   the generator's output at --freq HZ for --seconds S (until
             interrupted without it), then the analyser parked
  serve      SCPI over TCP, one client at a time, until interrupted

Options:
  --settings FILE   the settings file; without it Korvex.ini is found as the
                    window finds it. The options below override it
  --port DEV|simulator|simulator-parallel
                    the analyser's device (a serial device, or a parallel
                    port such as /dev/parport0), or the virtual analyser on
                    the serial or the parallel path
  --start HZ        the sweep's first frequency
  --stop HZ         its last; below the start it sweeps downwards
  --points N        points of a sweep, 2 to 32766 (Champ)
  --average N       sweeps in one mean, 1 to 16
  --mode reflection|transmission
                    sweep: the path (S11 or S21); reflection by default
  --cal FILE.cal    sweep, serve: corrects reflection sweeps with a bridge
                    calibration the window saved, at the limits and points
                    it was taken at. One sweep gives no sign of X, so only
                    the points whose sign needs no sign check are
                    corrected; the others hold no value (left out of .s1p
                    and .csv, null in .json, 9.91E37 over SCPI, where
                    SDATa? is then an error). A .vec keeps the raw readings
  -o, --output FILE sweep: written by its extension: .s1p (Touchstone,
                    reflection only), .csv (every column, as the window's
                    "Export CSV with all columns"), .vec (the window's
                    sweep file) or .json (settings and every point's values)
  --json            crystal: the values as JSON
  --add             crystal: appends the crystal to the crystal list
  --freq HZ         generate: the output's frequency
  --seconds S       generate: how long the output stays on
  --listen ADDR:PORT
                    serve: where to listen (127.0.0.1:5025); another
                    address only when given
  -h, --help        this text
  --version         the version

SCPI commands (serve):
  *IDN? *RST *CLS *OPC? *WAI SYSTem:ERRor[:NEXT]?
  [SENSe:]FREQuency:STARt[?] [SENSe:]FREQuency:STOP[?]
  [SENSe:]SWEep:POINts[?] [SENSe:]AVERage:COUNt[?]
  CALCulate:PARameter:DEFine[?] S11|S21
  INITiate[:IMMediate]
  CALCulate:DATA:FDATa? CALCulate:DATA:SDATa? [SENSe:]FREQuency:DATA?

Exit status:
  0    done
  1    crystal --add: the sweep gave no whole set of values to add
  2    a usage error
  3    the analyser does not answer, or a running window holds it
  4    a file could not be read or written
  130  interrupted (SIGINT) during a sweep; 143 on SIGTERM
)";
}

}  // namespace kx::cli
