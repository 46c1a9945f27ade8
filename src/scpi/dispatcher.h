// SPDX-License-Identifier: GPL-3.0-or-later
// The SCPI commands on an instrument: one line at a time, one unit at a
// step, so that a sweep in progress or a full output can hold the line
// where it is. Queries of one line answer in one line, joined with ';'.
//
// A command error (-1xx) drops the rest of its line; an execution error
// (-2xx) drops only its own unit, as the standard has it. Either way the
// error waits in the queue for SYST:ERR?.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scpi/errors.h"
#include "scpi/instrument.h"
#include "scpi/parser.h"

namespace kx::scpi {

class Dispatcher {
 public:
  explicit Dispatcher(Instrument& instrument);

  // Takes the next line, without its terminator. The line before must be
  // done (Next gave Idle).
  void Begin(std::string_view line);

  enum class Step : uint8_t {
    Idle,     // no line in hand, no sweep running
    Ran,      // one unit ran (or the line ended): call again
    Waiting,  // a sweep is running: call again later
  };
  // Runs the next unit of the line; what it answers is added to `out`,
  // and the line's answer ends with '\n'.
  Step Next(std::string& out);

  // The client went: its line is dropped and its queue emptied. A sweep
  // that runs goes on to its end (Next still polls it).
  void Abandon();

  bool Sweeping() const { return sweeping_; }
  ErrorQueue& errors() { return errors_; }

  struct Command;
  // A setting's bounds and its *RST value, which MIN, MAX and DEF name.
  struct Range {
    double min, max, def;
  };

 private:
  static std::span<const Command> Commands(bool common);
  void Run(std::string_view text, std::string& out);
  const Command* Find(const Header& h, Fault& fault);

  Fault Identify(const Unit&, std::string&);
  Fault Reset(const Unit&, std::string&);
  Fault Clear(const Unit&, std::string&);
  Fault Complete(const Unit&, std::string&);
  Fault Wait(const Unit&, std::string&);
  Fault NextError(const Unit&, std::string&);
  Fault SetStart(const Unit&, std::string&);
  Fault GetStart(const Unit&, std::string&);
  Fault SetStop(const Unit&, std::string&);
  Fault GetStop(const Unit&, std::string&);
  Fault SetPoints(const Unit&, std::string&);
  Fault GetPoints(const Unit&, std::string&);
  Fault SetAverage(const Unit&, std::string&);
  Fault GetAverage(const Unit&, std::string&);
  Fault SetPath(const Unit&, std::string&);
  Fault GetPath(const Unit&, std::string&);
  Fault Initiate(const Unit&, std::string&);
  Fault FormattedData(const Unit&, std::string&);
  Fault SignedData(const Unit&, std::string&);
  Fault FrequencyData(const Unit&, std::string&);

  Range LimitRange(bool stop) const;
  Fault SetLimit(const Unit& u, bool stop);
  Fault GetLimit(const Unit& u, bool stop, std::string& out);
  double LowestHz() const;
  double HighestHz() const;
  const Trace* LastTrace(Fault& fault) const;

  Instrument& inst_;
  ErrorQueue errors_;
  std::string line_;
  std::vector<std::string_view> units_;  // into line_
  size_t next_ = 0;
  bool inLine_ = false, answered_ = false, sweeping_ = false;
  // Where a relative header starts: the nodes of the last command but its
  // leaf.
  std::vector<Node> path_;
};

}  // namespace kx::scpi
