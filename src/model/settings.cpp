// LoadSettings: the keys of Korvex.ini in their fixed order.
//
// Values no field can hold, and values that would make the per-point loops
// divide by zero or run past 16-bit indexes, fall back to the key's default
// with one warning line each:
// - a 16-bit key outside -32768..32767;
// - a text key that is empty, no number in the locale, or beyond a float;
// - Champ below 1, Step below 1;
// - Champ + Step above 32767: a Champ above 32766 takes its default; if
//   Champ + Step is still above 32767, Step takes its default.
// Everything else is taken as it stands.
#include "model/settings.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/ini.h"
#include "core/numbers.h"

namespace kx {

namespace {

constexpr int32_t kMaxPoints = 32767;

class Reader {
 public:
  Reader(const std::string& path, const Locale& locale, std::string* warnings)
      : path_(path), locale_(locale), warnings_(warnings) {}

  int32_t Int(const char* section, const char* key, int32_t def) {
    return ReadIniInt(section, key, def, path_);
  }

  int16_t Int16(const char* section, const char* key, int16_t def) {
    const int32_t v = ReadIniInt(section, key, def, path_);
    if (v < INT16_MIN || v > INT16_MAX) {
      Warn(key, std::to_string(v), "is outside -32768..32767",
           std::to_string(def));
      return def;
    }
    return static_cast<int16_t>(v);
  }

  float Float(const char* section, const char* key, int32_t def) {
    return static_cast<float>(ReadIniInt(section, key, def, path_));
  }

  // A text key read through ParseLocale. `def` is the default as a number,
  // so that a missing key gives the same value under every locale.
  float Text(const char* section, const char* key, float def) {
    bool found = false;
    const std::string text = ReadIniText(section, key, "", path_, &found);
    if (!found) return def;
    const std::optional<double> v = ParseLocale(text, locale_);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) {
      Warn(key, "\"" + text + "\"", v ? "is too large" : "is no number",
           FormatLocale(def, locale_));
      return def;
    }
    return static_cast<float>(*v);
  }

  void Warn(const std::string& key, const std::string& found,
            const std::string& why, const std::string& used) {
    if (!warnings_) return;
    *warnings_ += "Setting " + key + " = " + found + " " + why + "; using " +
                  used + ".\n";
  }

 private:
  std::string path_;
  Locale locale_;
  std::string* warnings_;
};

}  // namespace

void LoadSettings(const std::string& iniPath, const Locale& locale,
                  Settings& settings, SweepLimits& limits,
                  std::string* warnings) {
  Reader r(iniPath, locale, warnings);
  Settings& s = settings;
  s = Settings{};
  limits = SweepLimits{};

  s.RS_Address = r.Int16("SERIALPORTSETTING", "RS_Address", 1);
  s.DDS_PLL = r.Int16("DDSPARAMETERS", "DDS_PLL", 1);
  s.RL_OFFSET_Transmission =
      r.Text("CALIBRATION", "RL_OFFSET_Transmission", 10.0f);
  s.RL_OFFSET_Reflection = r.Text("CALIBRATION", "RL_OFFSET_Reflection", 0.0f);
  s.DDS_CLOCK = r.Float("CALIBRATION", "DDS_CLOCK", 180);
  s.Port_type = r.Int16("PORTSETTING", "Port_type", 2);
  s.LPT_Address = r.Int16("PORTSETTING", "LPT_Address", 888);
  s.VNA_type = r.Int16("PORTSETTING", "VNA_type", 1);
  limits.SweepStop = limits.FullStop = r.Float("PARAMETERS", "FMax", 180);
  limits.SweepStart = limits.FullStart = r.Float("PARAMETERS", "FMin", 1);

  s.Champ = r.Int("PARAMETERS", "Champ", 500);
  if (s.Champ < 1) {
    r.Warn("Champ", std::to_string(s.Champ), "is below 1", "500");
    s.Champ = 500;
  }
  s.Step = r.Int16("PARAMETERS", "Step", 1);
  if (s.Step < 1) {
    r.Warn("Step", std::to_string(s.Step), "is below 1", "1");
    s.Step = 1;
  }
  // The per-point loops count to Champ + Step in 16 bits. A Champ that
  // leaves no room even for Step 1 takes its default; a Step that is still
  // too large for the Champ then in force takes its own.
  if (s.Champ > kMaxPoints - 1) {
    r.Warn("Champ", std::to_string(s.Champ), "exceeds 32766", "500");
    s.Champ = 500;
  }
  if (s.Champ + s.Step > kMaxPoints) {
    r.Warn("Step", std::to_string(s.Step),
           "with Champ " + std::to_string(s.Champ) + " exceeds 32767", "1");
    s.Step = 1;
  }
  s.START_PAUSE = r.Int("PARAMETERS", "START_PAUSE", 10);
  s.STEP_PAUSE = r.Int("PARAMETERS", "STEP_PAUSE", 0);
  // The classic default is the text "0,66", which a '.' locale would read
  // as 66; the number itself is the default here.
  s.InputVelFactor = r.Text("PARAMETERS", "InputVelFactor", 0.66f);

  // Frequency extension by the PLL factor.
  if (s.DDS_PLL > 1) limits.SweepStart = 160000000.0f;
  if (s.DDS_PLL == 8) limits.SweepStop = 1440000000.0f;
  if (s.DDS_PLL == 16) limits.SweepStop = 2880000000.0f;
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
  s.Adc_phres = r.Text("SPECIAL_CAL", "Adc_phres", 0.0f);
  s.Adc_magres = r.Text("SPECIAL_CAL", "Adc_magres", 0.0f);
  s.R2d = r.Text("SPECIAL_CAL", "R2d", 0.0f);

  // Platform keys of our own; device paths may be longer than 50 characters.
  s.RS_Device = ReadIniTextWhole("SERIALPORTSETTING", "RS_Device", "", iniPath);
  s.LPT_Device = ReadIniTextWhole("PORTSETTING", "LPT_Device", "", iniPath);
}

}  // namespace kx
