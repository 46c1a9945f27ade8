// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/vec_file.h"

#include <bit>
#include <cstdint>

namespace kx {

namespace {

// Shifts the value instead of copying its memory, so the file is the same on a host of either byte
// order: 1.0f, bits 0x3F800000, is written 00 00 80 3F.
template <typename U>
void PutLE(std::string& out, U bits) {
  for (size_t k = 0; k < sizeof(U); ++k)
    out += static_cast<char>((bits >> (8 * k)) & 0xFF);
}

// Each byte is widened to U before the shift, as a double's top byte moves up by 56 bits, too far
// for an int. `p` needs no alignment.
template <typename U>
U GetLE(const unsigned char* p) {
  U bits = 0;
  for (size_t k = 0; k < sizeof(U); ++k)
    bits |= static_cast<U>(p[k]) << (8 * k);
  return bits;
}

void PutFloat(std::string& out, float v) {
  PutLE(out, std::bit_cast<uint32_t>(v));
}
void PutDouble(std::string& out, double v) {
  PutLE(out, std::bit_cast<uint64_t>(v));
}
float GetFloat(const unsigned char* p) {
  return std::bit_cast<float>(GetLE<uint32_t>(p));
}
double GetDouble(const unsigned char* p) {
  return std::bit_cast<double>(GetLE<uint64_t>(p));
}

}  // namespace

// A point takes 4 + 4 + 8 bytes and the two limits 8 together: 101 points make 1624 bytes.
size_t VecFileSize(size_t points) { return 16 * points + 8; }

std::string EncodeVec(std::span<const float> mag, std::span<const float> ph,
                      std::span<const double> words, float start, float stop) {
  const size_t n = mag.size();
  std::string bytes;
  bytes.reserve(VecFileSize(n));
  for (size_t i = 0; i < n; ++i) PutFloat(bytes, mag[i]);
  for (size_t i = 0; i < n; ++i) PutFloat(bytes, ph[i]);
  for (size_t i = 0; i < n; ++i) PutDouble(bytes, words[i]);
  PutFloat(bytes, start);
  PutFloat(bytes, stop);
  return bytes;
}

void DecodeVec(std::string_view bytes, std::span<float> mag,
               std::span<float> ph, std::span<double> words, float& start,
               float& stop) {
  const size_t n = mag.size();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < n; ++i) mag[i] = GetFloat(p + 4 * i);
  for (size_t i = 0; i < n; ++i) ph[i] = GetFloat(p + 4 * (n + i));
  // The two float blocks fill 8 * n bytes, so the doubles start there. With 101 points the phases
  // start at byte 404, the doubles at 808 and the limits at 1616.
  for (size_t i = 0; i < n; ++i) words[i] = GetDouble(p + 8 * (n + i));
  start = GetFloat(p + 16 * n);
  stop = GetFloat(p + 16 * n + 4);
}

}  // namespace kx
