// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep as set up in the window, kept from one run to the next in
// state.ini: the limits, the point count, the mode, the generator's memories
// as typed, and the marker choices of the View menu. Korvex.ini is never
// written; a value it gives that was edited since the window's was
// remembered wins, as with the port.
#pragma once

#include <map>
#include <string>

namespace kx {

struct App;
class UserState;

class SweepMemory {
 public:
  SweepMemory(App& app, UserState& state) : app_(app), state_(state) {}
  // Puts back what the last run set up, once the Load event has run, and
  // notes the settings file's keys as this run read them.
  void Restore();
  // Stores what changed since it was last stored (after every tick, and at
  // the end of the run).
  void Remember();

 private:
  // Stores `value` under `key` when it changed, with `keys` (the file's
  // keys it was set up under) beside it, unless empty.
  void Keep(const std::string& key, const std::string& value,
            const std::string& keysKey = {}, const std::string& keys = {});
  // The remembered value of `key`, or empty where the file's keys it was
  // set up under (`keysKey`) no longer hold `keys`: then it is forgotten.
  std::string Valid(const std::string& key, const std::string& keysKey,
                    const std::string& keys);

  App& app_;
  UserState& state_;
  // The file's keys as this run read them.
  std::string limitKeys_, pointKeys_, memoryKeys_;
  std::map<std::string, std::string> kept_;  // last value stored, by key
};

}  // namespace kx
