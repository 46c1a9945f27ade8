// SPDX-License-Identifier: GPL-3.0-or-later
#include "scpi/dispatcher.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "core/numbers.h"
#include "core/synth_range.h"
#include "core/version.h"

namespace kx::scpi {

using Handler = Fault (Dispatcher::*)(const Unit&, std::string&);

// One row of the command tables: a header pattern and the members that carry out its two forms.
// Run parses a unit, Find picks the row whose pattern fits the header, and the '?' of the header
// decides between `query` and `set`.
struct Dispatcher::Command {
  // Mnemonics in long form with the short form in capitals, ':' between
  // them, an optional one in brackets.
  const char* pattern;
  // A null here or in `query` makes Find pass the row over, so "INIT?" is reported as an undefined
  // header.
  Handler set;    // null: no command form
  Handler query;  // null: no query form
};

namespace {

struct PatternNode {
  std::string_view longForm;
  bool optional;
};

// Splits a pattern at its colons: "SYSTem:ERRor:[NEXT]" gives SYSTem, ERRor and an optional NEXT.
// The nodes are views into the pattern, which must outlive them.
std::vector<PatternNode> NodesOf(std::string_view pattern) {
  std::vector<PatternNode> nodes;
  while (!pattern.empty()) {
    const size_t colon = pattern.find(':');
    std::string_view n = pattern.substr(0, colon);
    const bool optional = !n.empty() && n.front() == '[';
    // Cuts the first and last character, so an optional node must be bracketed on its own, between
    // its colons.
    if (optional) n = n.substr(1, n.size() - 2);
    nodes.push_back({n, optional});
    if (colon == std::string_view::npos) break;
    pattern = pattern.substr(colon + 1);
  }
  return nodes;
}

// Walks both lists together, trying to use up an input node first and to skip an optional pattern
// node second. "FREQ:STAR" against [SENSe]:FREQuency:STARt skips SENSe, then pairs the other two.
bool Match(const std::vector<PatternNode>& p, size_t pi,
           const std::vector<Node>& in, size_t ni) {
  // Input nodes left over here mean the header is longer than the pattern.
  if (pi == p.size()) return ni == in.size();
  if (ni < in.size() && MnemonicMatches(p[pi].longForm, in[ni].name) &&
      Match(p, pi + 1, in, ni + 1))
    return true;
  return p[pi].optional && Match(p, pi + 1, in, ni);
}

// The short form of a pattern node, as a node of the current path.
Node ShortNode(std::string_view longForm) {
  Node n;
  // Dropping the small letters leaves the short form: "FREQuency" becomes "FREQ", which matches
  // the same pattern again when the path is put before a relative header.
  for (char c : longForm)
    if (!(c >= 'a' && c <= 'z')) n.name += c;
  return n;
}

// True for -100 down to -199. Run uses it to decide whether the rest of the line is dropped.
bool IsCommandError(Error e) {
  const int c = static_cast<int>(e);
  return c <= -100 && c > -200;
}

// A quoted "MIN" has another kind and so does not count as the word.
bool IsWord(const Param& p, std::string_view longForm) {
  return p.kind == Param::Kind::Character && MnemonicMatches(longForm, p.text);
}

// SCPI's value for a number that is not there.
constexpr const char* kNotANumber = "9.91E37";

void AppendNumber(std::string& out, double v) {
  // Infinity takes this way too, so no "inf" or "nan" text reaches the client.
  if (!std::isfinite(v)) {
    out += kNotANumber;
    return;
  }
  // Whole numbers (frequencies, counts) in full, the rest in the shortest
  // form that reads back exactly.
  char buf[32];
  // One million is written 1000000, not 1e+06. The bound of 1e15 keeps the fixed form within 16
  // characters, and the shortest form of a double also fits the 32, so the error code of to_chars
  // needs no check.
  const auto r =
      v == std::trunc(v) && std::fabs(v) < 1e15
          ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
          : std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

std::string Number(double v) {
  std::string s;
  AppendNumber(s, v);
  return s;
}

// With `b` the values alternate: a0,b0,a1,b1. The length of `a` sets the number of pairs.
void AppendList(std::string& out, const std::vector<double>& a,
                const std::vector<double>* b = nullptr) {
  out.reserve(out.size() + a.size() * (b ? 28 : 14));
  for (size_t i = 0; i < a.size(); ++i) {
    if (i > 0) out += ',';
    AppendNumber(out, a[i]);
    if (b) {
      out += ',';
      // A missing partner is written as not-a-number, so the later pairs keep their places.
      AppendNumber(out, i < b->size() ? (*b)[i] : NAN);
    }
  }
}

Fault NoParams(const Unit& u) {
  if (!u.params.empty())
    return {Error::ParameterNotAllowed, u.params.front().text};
  return {};
}

using Range = Dispatcher::Range;
enum class Unitless : bool { No, Yes };

// The multiplier of a frequency suffix; 0 for one that is none.
double FrequencyScale(std::string_view suffix) {
  // The comparison is exact and in capitals. A bare number counts as hertz.
  if (suffix.empty() || suffix == "HZ") return 1;
  if (suffix == "KHZ") return 1e3;
  // "MHZ" is megahertz by SCPI's own exception to M for milli.
  if (suffix == "MHZ" || suffix == "MAHZ") return 1e6;
  if (suffix == "GHZ") return 1e9;
  return 0;
}

// MINimum, MAXimum or DEFault: the value it names.
bool Named(const Param& p, const Range& r, double& v) {
  if (IsWord(p, "MINimum")) {
    v = r.min;
  } else if (IsWord(p, "MAXimum")) {
    v = r.max;
  } else if (IsWord(p, "DEFault")) {
    v = r.def;
  } else {
    // `v` is left as it was, and the caller decides which error to report.
    return false;
  }
  return true;
}

// Reads the single parameter of a numeric setting: one of the three names, or a number that is
// scaled by its suffix or, for counts, rounded. "100 KHZ" becomes 100 * 1e3 = 100000. `value` is
// written only when everything has passed.
Fault ValueOf(const Unit& u, const Range& r, Unitless whole, double& value) {
  if (u.params.empty()) return {Error::MissingParameter, {}};
  if (u.params.size() > 1)
    return {Error::ParameterNotAllowed, u.params[1].text};
  const Param& p = u.params.front();
  double v = 0;
  // Kept for the range message, which shows the number as the client wrote it and not the scaled
  // one.
  std::string written = p.text;
  switch (p.kind) {
    case Param::Kind::String:
      return {Error::DataType, p.text};
    case Param::Kind::Character:
      if (!Named(p, r, v)) return {Error::InvalidCharacterData, p.text};
      break;
    case Param::Kind::Numeric:
      v = p.value;
      if (whole == Unitless::Yes) {
        if (!p.suffix.empty()) return {Error::SuffixNotAllowed, p.suffix};
        // Rounding comes before the range check, so the bounds apply to the value that will be
        // set. A number that is not finite is left for that check to refuse.
        if (std::isfinite(v)) v = RoundEven(v);
      } else {
        const double scale = FrequencyScale(p.suffix);
        if (scale == 0) return {Error::InvalidSuffix, p.suffix};
        v *= scale;
        if (!p.suffix.empty()) written += " " + p.suffix;
      }
      break;
  }
  // Written as a negated "inside" test because every comparison with NaN is false, so NaN is
  // refused as well. Both bounds are allowed values.
  if (!(v >= r.min && v <= r.max)) {
    return {Error::DataOutOfRange,
            written + " is outside " + Number(r.min) + " to " + Number(r.max)};
  }
  value = v;
  return {};
}

// A query's optional MINimum, MAXimum or DEFault.
Fault QueryValue(const Unit& u, const Range& r, double current,
                 std::string& out) {
  if (u.params.size() > 1)
    return {Error::ParameterNotAllowed, u.params[1].text};
  // Without a parameter the current setting is answered; "FREQ:STAR? MAX" answers the upper bound
  // instead. A number as the parameter is refused, as Named knows words only.
  double v = current;
  if (!u.params.empty() && !Named(u.params.front(), r, v))
    return {Error::IllegalParameterValue, u.params.front().text};
  out += Number(v);
  return {};
}

// Printable ASCII without the separators of an *IDN? answer.
std::string IdnField(std::string_view s) {
  std::string f;
  for (char c : s)
    if (c >= 0x20 && c <= 0x7e && c != ',' && c != ';' && c != '"' && c != '\'')
      f += c;
  // An empty field becomes "0", so the answer keeps its four fields.
  return f.empty() ? "0" : f;
}

}  // namespace

// The tables are static, so the span and the pointers Find takes from it stay valid. Common
// patterns stand without their '*' and are compared whole, not by short and long form.
std::span<const Dispatcher::Command> Dispatcher::Commands(bool common) {
  static const Command kCommon[] = {
      {"IDN", nullptr, &Dispatcher::Identify},
      {"RST", &Dispatcher::Reset, nullptr},
      {"CLS", &Dispatcher::Clear, nullptr},
      {"OPC", nullptr, &Dispatcher::Complete},
      {"WAI", &Dispatcher::Wait, nullptr},
  };

  // Find takes the first row that fits and has the wanted form. A new row needs a pattern that no
  // earlier one already matches.
  static const Command kTree[] = {
      {"SYSTem:ERRor:[NEXT]", nullptr, &Dispatcher::NextError},
      {"[SENSe]:FREQuency:STARt", &Dispatcher::SetStart, &Dispatcher::GetStart},
      {"[SENSe]:FREQuency:STOP", &Dispatcher::SetStop, &Dispatcher::GetStop},
      {"[SENSe]:FREQuency:DATA", nullptr, &Dispatcher::FrequencyData},
      {"[SENSe]:SWEep:POINts", &Dispatcher::SetPoints, &Dispatcher::GetPoints},
      {"[SENSe]:AVERage:COUNt", &Dispatcher::SetAverage,
       &Dispatcher::GetAverage},
      {"CALCulate:PARameter:DEFine", &Dispatcher::SetPath,
       &Dispatcher::GetPath},
      {"CALCulate:DATA:FDATa", nullptr, &Dispatcher::FormattedData},
      {"CALCulate:DATA:SDATa", nullptr, &Dispatcher::SignedData},
      {"INITiate:[IMMediate]", &Dispatcher::Initiate, nullptr},
  };
  if (common) return kCommon;
  return kTree;
}

Dispatcher::Dispatcher(Instrument& instrument) : inst_(instrument) {}

// Resets all the state of a line, so that headers start from the root again. `sweeping_` is left
// alone, as a sweep may outlast the line that started it.
void Dispatcher::Begin(std::string_view line) {
  // The units are views into this copy, so it must not change while the line is in hand.
  line_.assign(line);
  units_.clear();
  next_ = 0;
  answered_ = false;
  path_.clear();
  inLine_ = true;
  Fault fault;
  // If the line cannot be split, `units_` stays empty: none of it runs, and Next ends it without
  // an answer.
  if (auto units = SplitUnits(line_, fault)) {
    units_ = std::move(*units);
  } else {
    errors_.Push(fault.code, fault.detail);
  }
}

Dispatcher::Step Dispatcher::Next(std::string& out) {
  // The sweep is polled before the line is looked at. This holds back the units after INIT until
  // the data is there, and also lets a sweep finish after Abandon.
  if (sweeping_) {
    const SweepState s = inst_.PollSweep();
    if (s == SweepState::Running) return Step::Waiting;
    // From here the same call goes on to the next unit. A sweep without an answer queues its error
    // but does not drop the line.
    sweeping_ = false;
    if (s == SweepState::NoAnswer)
      errors_.Push(Error::Hardware, "the analyser does not answer");
  }
  if (!inLine_) return Step::Idle;
  // The end of the line takes a step of its own. A line in which no query answered sends nothing,
  // not even the '\n'.
  if (next_ >= units_.size()) {
    if (answered_) out += '\n';
    inLine_ = false;
    return Step::Ran;
  }
  // `next_` moves on before Run starts, because Run may set it to the end to drop the remaining
  // units.
  Run(units_[next_++], out);
  return Step::Ran;
}

// Neither the instrument nor `sweeping_` is touched. The members left as they are get their reset
// in Begin.
void Dispatcher::Abandon() {
  inLine_ = false;
  units_.clear();
  line_.clear();
  errors_.Clear();
}

// Takes one unit from text to effect. Parser, Find and handler report through the same `fault`,
// which is queued once at the end.
void Dispatcher::Run(std::string_view text, std::string& out) {
  Fault fault;
  std::optional<Unit> unit = ParseUnit(text, fault);
  const Command* c = unit ? Find(unit->header, fault) : nullptr;
  if (c) {
    // The answer is collected apart from `out`, so a query that fails leaves behind neither part
    // of an answer nor a stray ';'.
    std::string answer;
    fault = std::invoke(unit->header.query ? c->query : c->set, this, *unit,
                        answer);
    if (unit->header.query && fault.code == Error::None) {
      if (answered_) out += ';';
      out += answer;
      answered_ = true;
    }
  }
  if (fault.code == Error::None) return;
  errors_.Push(fault.code, fault.detail);
  // In "FREQ:STAR?;BAD;FREQ:STOP?" the unknown BAD drops the last query, yet the start already
  // answered is still sent with its '\n'.
  if (IsCommandError(fault.code)) next_ = units_.size();
}

// Returns the table row for a header, or null with `fault` set. A tree command that is found also
// moves `path_`, even if its handler then refuses the parameter.
const Dispatcher::Command* Dispatcher::Find(const Header& h, Fault& fault) {
  auto undefined = [&]() -> const Command* {
    std::string name = h.common ? "*" : "";
    for (size_t i = 0; i < h.nodes.size(); ++i) {
      name += (i ? ":" : "") + h.nodes[i].name;
      if (h.nodes[i].suffix != -1) name += std::to_string(h.nodes[i].suffix);
    }
    fault = {Error::UndefinedHeader, name + (h.query ? "?" : "")};
    return nullptr;
  };
  auto usable = [&](const Command& c) {
    return (h.query ? c.query : c.set) != nullptr;
  };
  // Common commands leave `path_` alone, so in "FREQ:STAR 1MHZ;*WAI;STOP 2MHZ" the STOP is still
  // found under SENS:FREQ.
  if (h.common) {
    for (const Command& c : Commands(true))
      if (h.nodes[0].name == c.pattern && usable(c)) return &c;
    return undefined();
  }
  // Answered before the table lookup with an execution error, so the rest of the line still runs.
  if (MnemonicMatches("MMEMory", h.nodes[0].name)) {
    fault = {Error::Execution, "no file access over the network"};
    return nullptr;
  }
  // A relative header is looked up under the current path first, then
  // from the root, as scripts often repeat the whole path after a ';'.
  std::vector<Node> full;
  // After "FREQ:STAR 1MHZ" the path is SENS:FREQ, and a following "STOP" becomes SENS:FREQ:STOP.
  // For a rooted header or an empty path `full` stays empty and is skipped below.
  if (!h.rooted && !path_.empty()) {
    full = path_;
    full.insert(full.end(), h.nodes.begin(), h.nodes.end());
  }
  for (const std::vector<Node>* nodes :
       {static_cast<const std::vector<Node>*>(&full), &h.nodes}) {
    if (nodes->empty()) continue;
    for (const Command& c : Commands(false)) {
      const std::vector<PatternNode> p = NodesOf(c.pattern);
      if (!Match(p, 0, *nodes, 0) || !usable(c)) continue;
      // One channel and one trace: a suffix, where written, is 1.
      for (const Node& n : h.nodes) {
        // Checked only after the match, so a known command with a wrong suffix gives its own error
        // and not an undefined header.
        if (n.suffix != -1 && n.suffix != 1) {
          fault = {Error::HeaderSuffixOutOfRange,
                   n.name + std::to_string(n.suffix)};
          return nullptr;
        }
      }
      // Taken from the pattern, not from the input, so optional nodes the client left out are in
      // the path as well. The last pattern node is dropped.
      path_.clear();
      for (size_t i = 0; i + 1 < p.size(); ++i)
        path_.push_back(ShortNode(p[i].longForm));
      return &c;
    }
  }
  return undefined();
}

double Dispatcher::LowestHz() const { return 1; }

// Asked of the instrument on each call, so the bound follows the synthesiser it reports at that
// moment.
double Dispatcher::HighestHz() const {
  const Synthesiser s = inst_.Synth();
  return SynthHighestHz(s.pll, s.clock);
}

// Null comes with `fault` set. Otherwise `fault` is untouched, which lets the data queries return
// it either way.
const Trace* Dispatcher::LastTrace(Fault& fault) const {
  const Trace* t = inst_.LastSweep();
  if (!t) fault = {Error::DataStale, "no sweep taken yet"};
  return t;
}

Fault Dispatcher::Identify(const Unit& u, std::string& out) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  out += std::string(kAppTitle) + "," + IdnField(inst_.Model()) + ",0," +
         VersionNumber();
  return {};
}

// Puts back the preset through the same setters the commands use. The error queue is not emptied;
// that is left to *CLS.
Fault Dispatcher::Reset(const Unit& u, std::string&) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  const Setup p = inst_.Preset();
  inst_.SetLimits(p.startHz, p.stopHz);
  inst_.SetPoints(p.points);
  inst_.SetAverage(p.average);
  inst_.SetPath(p.path);
  return {};
}

// Drops errors queued so far, those of earlier units in this line included. Settings stay.
Fault Dispatcher::Clear(const Unit& u, std::string&) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  errors_.Clear();
  return {};
}

// Every command runs to its end before the next one starts, so an
// operation is complete whenever these are reached.
Fault Dispatcher::Complete(const Unit& u, std::string& out) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  out += '1';
  return {};
}

// There is nothing to do but refuse parameters: in "INIT;*WAI" Next has already held this unit
// back until the sweep ended.
Fault Dispatcher::Wait(const Unit& u, std::string&) { return NoParams(u); }

// Each query takes one entry off the queue, so a client repeats it until the code is 0.
Fault Dispatcher::NextError(const Unit& u, std::string& out) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  out += errors_.Pop();
  return {};
}

// Start and stop share their bounds and differ only in what DEF names.
Dispatcher::Range Dispatcher::LimitRange(bool stop) const {
  const Setup preset = inst_.Preset();
  return {LowestHz(), HighestHz(), stop ? preset.stopHz : preset.startHz};
}

// Sets one limit and passes the other on as it stands. Their order is not checked, since a start
// above the stop is a downward sweep; equal limits are accepted here and refused by Initiate, so
// the two can be changed one after the other.
Fault Dispatcher::SetLimit(const Unit& u, bool stop) {
  double v = 0;
  if (Fault f = ValueOf(u, LimitRange(stop), Unitless::No, v);
      f.code != Error::None)
    return f;
  const Setup s = inst_.Current();
  inst_.SetLimits(stop ? s.startHz : v, stop ? v : s.stopHz);
  return {};
}

Fault Dispatcher::GetLimit(const Unit& u, bool stop, std::string& out) {
  const Setup s = inst_.Current();
  return QueryValue(u, LimitRange(stop), stop ? s.stopHz : s.startHz, out);
}

Fault Dispatcher::SetStart(const Unit& u, std::string&) {
  return SetLimit(u, false);
}
Fault Dispatcher::GetStart(const Unit& u, std::string& out) {
  return GetLimit(u, false, out);
}
Fault Dispatcher::SetStop(const Unit& u, std::string&) {
  return SetLimit(u, true);
}
Fault Dispatcher::GetStop(const Unit& u, std::string& out) {
  return GetLimit(u, true, out);
}

Fault Dispatcher::SetPoints(const Unit& u, std::string&) {
  double v = 0;
  const Range r{kMinPoints, kMaxPoints,
                static_cast<double>(inst_.Preset().points)};
  if (Fault f = ValueOf(u, r, Unitless::Yes, v); f.code != Error::None)
    return f;
  // The value is whole and within the bounds by now, so the cast loses nothing.
  inst_.SetPoints(static_cast<int>(v));
  return {};
}

Fault Dispatcher::GetPoints(const Unit& u, std::string& out) {
  const Range r{kMinPoints, kMaxPoints,
                static_cast<double>(inst_.Preset().points)};
  return QueryValue(u, r, inst_.Current().points, out);
}

Fault Dispatcher::SetAverage(const Unit& u, std::string&) {
  double v = 0;
  const Range r{1, kMaxAverage, static_cast<double>(inst_.Preset().average)};
  if (Fault f = ValueOf(u, r, Unitless::Yes, v); f.code != Error::None)
    return f;
  inst_.SetAverage(static_cast<int>(v));
  return {};
}

Fault Dispatcher::GetAverage(const Unit& u, std::string& out) {
  const Range r{1, kMaxAverage, static_cast<double>(inst_.Preset().average)};
  return QueryValue(u, r, inst_.Current().average, out);
}

// Does not use ValueOf, which refuses quoted strings.
Fault Dispatcher::SetPath(const Unit& u, std::string&) {
  if (u.params.empty()) return {Error::MissingParameter, {}};
  if (u.params.size() > 1)
    return {Error::ParameterNotAllowed, u.params[1].text};
  const Param& p = u.params.front();
  if (p.kind == Param::Kind::Numeric)
    return {Error::NumericDataNotAllowed, p.text};
  // A name in quotes, as other analysers take it, or bare.
  std::string name = p.text;
  // Only the copy is put in capitals; the error message below quotes the client's own spelling.
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (name == "S11") {
    inst_.SetPath(Path::Reflection);
  } else if (name == "S21") {
    inst_.SetPath(Path::Transmission);
  } else {
    return {Error::IllegalParameterValue, p.text + " is neither S11 nor S21"};
  }
  return {};
}

Fault Dispatcher::GetPath(const Unit& u, std::string& out) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  out += inst_.Current().path == Path::Transmission ? "S21" : "S11";
  return {};
}

// Only starts the sweep; the following calls of Next poll it. A refused start is an execution
// error, so a data query later in the line still runs and answers from the sweep before, if there
// is one.
Fault Dispatcher::Initiate(const Unit& u, std::string&) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  const Setup s = inst_.Current();
  // No step between the points: nothing to sweep.
  if (s.startHz == s.stopHz)
    return {Error::SettingsConflict, "start equals stop"};
  inst_.StartSweep();
  sweeping_ = true;
  return {};
}

// Answers level and phase in turn, two numbers a point.
Fault Dispatcher::FormattedData(const Unit& u, std::string& out) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  Fault fault;
  const Trace* t = LastTrace(fault);
  if (t) AppendList(out, t->levelDb, &t->phaseDeg);
  return fault;
}

Fault Dispatcher::SignedData(const Unit& u, std::string& out) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  Fault fault;
  const Trace* t = LastTrace(fault);
  if (!t) return fault;
  // Reported as an error, because an empty answer would look like a sweep without points.
  if (t->gamma.empty())
    return {Error::SettingsConflict, "the sign of X is not known"};
  out.reserve(out.size() + t->gamma.size() * 28);
  for (size_t i = 0; i < t->gamma.size(); ++i) {
    if (i > 0) out += ',';
    AppendNumber(out, t->gamma[i].real());
    out += ',';
    AppendNumber(out, t->gamma[i].imag());
  }
  return {};
}

Fault Dispatcher::FrequencyData(const Unit& u, std::string& out) {
  if (Fault f = NoParams(u); f.code != Error::None) return f;
  Fault fault;
  const Trace* t = LastTrace(fault);
  if (t) AppendList(out, t->freq);
  return fault;
}

}  // namespace kx::scpi
