// SPDX-License-Identifier: GPL-3.0-or-later
// LoadSettings: the keys of Korvex.ini in their fixed order.
//
// Values no field can hold, and values that would make the per-point loops
// divide by zero or run past 16-bit indexes, fall back to the key's default
// with one warning line each:
// - a 16-bit key outside -32768..32767;
// - a text key that is empty, no number, or beyond a float;
// - Champ below 1, Step below 1;
// - Champ + Step above 32767: a Champ above 32766 takes its default; if
//   Champ + Step is still above 32767, Step takes its default.
// - values no analyser can work with: Port_type not 1 or 2, VNA_type not 0
//   or 1, DDS_PLL or DDS_CLOCK of 0 or less, InputVelFactor outside 0..1
//   (0 excluded), FMax or FMin below 0, Z_value below 0, START_PAUSE or
//   STEP_PAUSE above 10 s;
// - a full range the synthesiser cannot make: FMax or FMin at or above its
//   highest frequency takes that frequency (whole kHz).
// An integer key whose value is more than a whole number ("1e9", "888abc")
// keeps the leading number the classic reader takes, with a warning line.
// Everything else is taken as it stands. A file that exists but cannot be
// read says so once; its keys then take their defaults, as for no file.
//
// The text keys are a file's contents, not a text this user typed: "." and
// "," both mark the fraction, whatever the locale, and no grouping character
// is taken, so one file reads the same under every locale.
#include "model/settings.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/ini.h"
#include "core/numbers.h"
#include "core/shown_text.h"
#include "core/synth_range.h"
#include "core/tr.h"

namespace kx {

namespace {

constexpr int32_t kMaxPoints = 32767;
constexpr int32_t kLongestPauseMs = 10000;

// A settings number: "." or "," as the decimal point in every locale, no
// grouping; nullopt for anything else.
std::optional<double> SettingNumber(std::string_view text) {
  std::string t(text);
  for (char& c : t)
    if (c == ',') c = '.';
  // A grouping mark equal to the decimal point is never taken as grouping.
  return ParseLocale(t, Locale{'.', '.'});
}

// An optional sign and digits, nothing else.
bool WholeNumber(std::string_view t) {
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
  return !t.empty() &&
         t.find_first_not_of("0123456789") == std::string_view::npos;
}

class Reader {
 public:
  Reader(const IniContent& content, const Locale& locale, std::string* warnings)
      : content_(content), locale_(locale), warnings_(warnings) {}

  // The leading whole number of the value, as the classic reader takes
  // it; a value that is more than that ("1e9", "888abc", "") says so.
  int32_t Int(const char* section, const char* key, int32_t def,
              bool* found = nullptr) {
    bool there = false;
    const int32_t v = ReadIniInt(section, key, def, content_, &there);
    if (found) *found = there;
    if (there) {
      const std::string text = ReadIniTextWhole(section, key, "", content_);
      if (!WholeNumber(text))
        Warn(key, "\"" + ShownText(text) + "\"",
             Tr("Settings", "is no whole number"), std::to_string(v));
    }
    return v;
  }

  int16_t Int16(const char* section, const char* key, int16_t def) {
    const int32_t v = Int(section, key, def);
    if (v < INT16_MIN || v > INT16_MAX) {
      Warn(key, std::to_string(v), Tr("Settings", "is outside -32768..32767"),
           std::to_string(def));
      return def;
    }
    return static_cast<int16_t>(v);
  }

  float Float(const char* section, const char* key, int32_t def,
              bool* found = nullptr) {
    return static_cast<float>(Int(section, key, def, found));
  }

  // A text key read as a settings number. `def` is the default as a number,
  // so that a missing key gives the same value under every locale.
  float Text(const char* section, const char* key, float def) {
    bool found = false;
    const std::string text = ReadIniText(section, key, "", content_, &found);
    if (!found) return def;
    const std::optional<double> v = SettingNumber(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) {
      Warn(key, "\"" + ShownText(text) + "\"",
           v ? Tr("Settings", "is too large") : Tr("Settings", "is no number"),
           FormatLocale(def, locale_));
      return def;
    }
    return static_cast<float>(*v);
  }

  // A text value as the file gives it, in double precision, where Text has
  // taken it; `def` (Text's result) otherwise. Warns nothing of its own.
  double Exact(const char* section, const char* key, float def) {
    bool found = false;
    const std::string text = ReadIniText(section, key, "", content_, &found);
    const std::optional<double> v = found ? SettingNumber(text) : std::nullopt;
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return def;
    return *v;
  }

  // A 16-bit key that must be one of two values.
  int16_t Either(const char* section, const char* key, int16_t a, int16_t b,
                 int16_t def) {
    const int16_t v = Int16(section, key, def);
    if (v == a || v == b) return v;
    Warn(key, std::to_string(v),
         Fill(Tr("Settings", "is neither %1 nor %2"),
              {std::to_string(a), std::to_string(b)}),
         std::to_string(def));
    return def;
  }

  void Line(const std::string& text) {
    if (warnings_) *warnings_ += text + "\n";
  }

  void Warn(const std::string& key, const std::string& found,
            const std::string& why, const std::string& used) {
    if (!warnings_) return;
    *warnings_ += Fill(Tr("Settings", "Setting %1 = %2 %3; using %4."),
                       {key, found, why, used}) +
                  "\n";
  }

 private:
  const IniContent& content_;
  Locale locale_;
  std::string* warnings_;
};

std::string WholeHz(double v) {
  return std::to_string(static_cast<long long>(v));
}

}  // namespace

void LoadSettings(const std::string& iniPath, const Locale& locale,
                  Settings& settings, SweepLimits& limits,
                  std::string* warnings) {
  IniContent content;
  std::string reason;
  const IniFileState state = ReadIniFile(iniPath, content, reason);
  Reader r(content, locale, warnings);
  if (state == IniFileState::Unreadable)
    r.Line(Fill(Tr("Settings", "Korvex.ini cannot be read: %1"), {reason}));
  Settings& s = settings;
  s = Settings{};
  limits = SweepLimits{};

  s.RS_Address = r.Int16("SERIALPORTSETTING", "RS_Address", 1);
  s.DDS_PLL = r.Int16("DDSPARAMETERS", "DDS_PLL", 1);
  // No tuning word exists without a positive factor and clock.
  if (s.DDS_PLL < 1) {
    r.Warn("DDS_PLL", std::to_string(s.DDS_PLL), Tr("Settings", "is below 1"),
           "1");
    s.DDS_PLL = 1;
  }
  s.RL_OFFSET_Transmission =
      r.Text("CALIBRATION", "RL_OFFSET_Transmission", 10.0f);
  s.RL_OFFSET_Reflection = r.Text("CALIBRATION", "RL_OFFSET_Reflection", 0.0f);
  s.DDS_CLOCK = r.Float("CALIBRATION", "DDS_CLOCK", 180);
  if (!(s.DDS_CLOCK > 0)) {
    r.Warn("DDS_CLOCK", WholeHz(s.DDS_CLOCK), Tr("Settings", "is not above 0"),
           "180");
    s.DDS_CLOCK = 180;
  }
  // With any other port nothing is measured; with any other detector
  // variant no level is drawn.
  s.Port_type = r.Either("PORTSETTING", "Port_type", 1, 2, 2);
  s.LPT_Address = r.Int16("PORTSETTING", "LPT_Address", 888);
  s.VNA_type = r.Either("PORTSETTING", "VNA_type", 0, 1, 1);
  bool stopFound = false, startFound = false;
  limits.SweepStop = limits.FullStop =
      r.Float("PARAMETERS", "FMax", 180, &stopFound);
  limits.SweepStart = limits.FullStart =
      r.Float("PARAMETERS", "FMin", 1, &startFound);
  // Above its highest frequency the synthesiser's word folds back and the
  // analyser measures a mirror frequency: the full range stops below. The
  // defaults of a missing key are left alone, like every other default.
  // No synthesiser makes a frequency below 0; the default then stands as
  // for a missing key.
  auto positive = [&](const char* key, bool& found, float& sweep, float& full,
                      float def) {
    if (full >= 0) return;
    r.Warn(key, WholeHz(full), Tr("Settings", "is below 0"), WholeHz(def));
    sweep = full = def;
    found = false;
  };
  positive("FMax", stopFound, limits.SweepStop, limits.FullStop, 180);
  positive("FMin", startFound, limits.SweepStart, limits.FullStart, 1);
  const double highest = SynthHighestHz(s.DDS_PLL, s.DDS_CLOCK);
  const double ceiling = SynthCeilingHz(s.DDS_PLL, s.DDS_CLOCK);
  auto clip = [&](const char* key, bool found, float& sweep, float& full) {
    if (!found || full < ceiling) return;
    r.Warn(key, WholeHz(full),
           Tr("Settings", "is at or above the synthesiser's highest frequency"),
           WholeHz(highest));
    sweep = full = static_cast<float>(highest);
  };
  clip("FMax", stopFound, limits.SweepStop, limits.FullStop);
  clip("FMin", startFound, limits.SweepStart, limits.FullStart);

  s.Champ = r.Int("PARAMETERS", "Champ", 500);
  if (s.Champ < 1) {
    r.Warn("Champ", std::to_string(s.Champ), Tr("Settings", "is below 1"),
           "500");
    s.Champ = 500;
  }
  s.Step = r.Int16("PARAMETERS", "Step", 1);
  if (s.Step < 1) {
    r.Warn("Step", std::to_string(s.Step), Tr("Settings", "is below 1"), "1");
    s.Step = 1;
  }
  // The per-point loops count to Champ + Step in 16 bits. A Champ that
  // leaves no room even for Step 1 takes its default; a Step that is still
  // too large for the Champ then in force takes its own.
  if (s.Champ > kMaxPoints - 1) {
    r.Warn("Champ", std::to_string(s.Champ), Tr("Settings", "exceeds 32766"),
           "500");
    s.Champ = 500;
  }
  if (s.Champ + s.Step > kMaxPoints) {
    r.Warn("Step", std::to_string(s.Step),
           Fill(Tr("Settings", "with Champ %1 exceeds 32767"),
                {std::to_string(s.Champ)}),
           "1");
    s.Step = 1;
  }
  // A pause settles the analyser; one beyond kLongestPauseMs holds a sweep
  // at its start for good.
  auto pause = [&](const char* key, int32_t def) {
    const int32_t v = r.Int("PARAMETERS", key, def);
    if (v <= kLongestPauseMs) return v;
    r.Warn(key, std::to_string(v),
           Fill(Tr("Settings", "is above %1 ms"),
                {std::to_string(kLongestPauseMs)}),
           std::to_string(def));
    return def;
  };
  s.START_PAUSE = pause("START_PAUSE", 10);
  s.STEP_PAUSE = pause("STEP_PAUSE", 0);
  // The classic default is the text "0,66", which a '.' locale would read
  // as 66; the number itself is the default here.
  s.InputVelFactor = r.Text("PARAMETERS", "InputVelFactor", 0.66f);
  if (!(s.InputVelFactor > 0 && s.InputVelFactor <= 1)) {
    r.Warn("InputVelFactor", FormatLocale(s.InputVelFactor, locale),
           Tr("Settings", "is outside 0..1 (0 excluded)"),
           FormatLocale(0.66f, locale));
    s.InputVelFactor = 0.66f;
  }

  // Frequency extension by the PLL factor.
  if (s.DDS_PLL > 1) limits.SweepStart = 160000000.0f;
  if (s.DDS_PLL == 8) limits.SweepStop = 1440000000.0f;
  if (s.DDS_PLL == 16) limits.SweepStop = 2880000000.0f;
  // The same limit for the limits these rules set, where the clock given
  // cannot reach them.
  auto clipRule = [&](bool set, float& limit) {
    if (!set || limit < ceiling) return;
    r.Warn("DDS_PLL", std::to_string(s.DDS_PLL),
           Fill(Tr("Settings",
                   "sweeps from or to %1 Hz, at or above the synthesiser's "
                   "highest frequency"),
                {WholeHz(limit)}),
           WholeHz(highest));
    limit = static_cast<float>(highest);
  };
  clipRule(s.DDS_PLL > 1, limits.SweepStart);
  clipRule(s.DDS_PLL == 8 || s.DDS_PLL == 16, limits.SweepStop);
  static const char* const kMemoryKeys[10] = {"F_M0", "F_M1", "F_M2", "F_M3",
                                              "F_M4", "F_M5", "F_M6", "F_M7",
                                              "F_M8", "F_M9"};
  if (s.DDS_PLL > 1) {
    for (int k = 0; k < 10; ++k) s.F_M[k] = r.Int("MEMORY2", kMemoryKeys[k], 0);
  } else if (s.DDS_PLL == 1) {
    for (int k = 0; k < 10; ++k) s.F_M[k] = r.Int("MEMORY", kMemoryKeys[k], k);
  }

  s.colorS1 = r.Float("GRAF_PROP", "colorS1", 1);
  s.colorS2 = r.Float("GRAF_PROP", "colorS2", 16);
  s.colorS3 = r.Float("GRAF_PROP", "colorS3", 32);
  s.colorS4 = r.Float("GRAF_PROP", "colorS4", 64);
  s.colorS5 = r.Float("GRAF_PROP", "colorS5", 128);
  s.colorS6 = r.Float("GRAF_PROP", "colorS6", 196);
  s.BackGround = r.Float("GRAF_PROP", "BackGround", 255);
  s.RL_a = r.Text("SPECIAL_CAL", "RL_a", 1.0f);
  s.RL_b = r.Text("SPECIAL_CAL", "RL_b", 0.0f);
  s.PH_a = r.Text("SPECIAL_CAL", "PH_a", 1.0f);
  s.PH_b = r.Text("SPECIAL_CAL", "PH_b", 0.0f);
  s.Z_value = r.Text("SPECIAL_CAL", "Z_value", 0.0f);
  s.Z_valueExact = r.Exact("SPECIAL_CAL", "Z_value", s.Z_value);
  // A reference impedance is a resistance: none is below 0.
  if (s.Z_value < 0) {
    r.Warn("Z_value", FormatLocale(s.Z_value, locale),
           Tr("Settings", "is below 0"), FormatLocale(0.0f, locale));
    s.Z_value = 0;
    s.Z_valueExact = 0;
  }
  s.Adc_phres = r.Text("SPECIAL_CAL", "Adc_phres", 0.0f);
  s.Adc_magres = r.Text("SPECIAL_CAL", "Adc_magres", 0.0f);
  s.R2d = r.Text("SPECIAL_CAL", "R2d", 0.0f);

  // Platform keys of our own; device paths may be longer than 50 characters.
  s.RS_Device = ReadIniTextWhole("SERIALPORTSETTING", "RS_Device", "", content);
  s.LPT_Device = ReadIniTextWhole("PORTSETTING", "LPT_Device", "", content);
}

PortPath PathOf(const Settings& settings) {
  switch (settings.Port_type) {
    case 1:
      return PortPath::Parallel;
    case 2:
      return PortPath::Serial;
    default:
      return PortPath::None;
  }
}

}  // namespace kx
