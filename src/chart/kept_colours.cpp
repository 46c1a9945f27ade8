// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/kept_colours.h"

namespace kx {

int32_t HalfBright(int32_t colour) {
  const auto rgb = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  return static_cast<int32_t>((rgb >> 1) & 0x7F7F7Fu);
}

KeptColours KeptColoursOn(int32_t background) {
  // Chosen at least 40 CIELAB units from the six sample trace colours, the
  // built-in dark reds and the marker colours, and from each other.
  static constexpr KeptColours kOnDark = {
      0xE0E0E0,                                   // light grey
      {0xFFA000, 0xA060FF, 0x40A0A0, 0xFF80C0}};  // azure, rose, olive, lilac
  static constexpr KeptColours kOnLight = {
      0x606060,                                   // dark grey
      {0xC06000, 0x006040, 0x8000E0, 0x802080}};  // blue, moss, magenta, plum
  const auto rgb = static_cast<uint32_t>(background);
  const double luma = 0.299 * (rgb & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) +
                      0.114 * ((rgb >> 16) & 0xFF);
  return luma < 128 ? kOnDark : kOnLight;
}

}  // namespace kx
