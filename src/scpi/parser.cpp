// SPDX-License-Identifier: GPL-3.0-or-later
#include "scpi/parser.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kx::scpi {

namespace {

// Breaks a line of program text into units, parses each unit into a header and typed parameters,
// and tests a written node against a long-form mnemonic. SplitUnits works first, on quotes and
// semicolons alone; ParseUnit then runs one Scanner over a single unit, and ReadHeader and the
// parameter readers leave it just past what they took. A failure travels up as false or nullopt,
// with the Fault filled in where the trouble was found. Character tests are plain ASCII, so the
// process locale has no effect.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsAlpha(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperOf(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = Upper(c);
  return u;
}

// What a fault names: the text around it, a little of it.
std::string Near(std::string_view text) {
  return std::string(text.substr(0, 20));
}

// A cursor over text it does not own, so those characters must outlive it and the slices taken
// from it. Peek past the end gives '\0', which is in no character class, so loops on IsAlpha or
// IsDigit stop there without a bounds test.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  char Peek(size_t ahead = 0) const {
    return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0';
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(s_[i_])) ++i_;
  }
  // substr throws when its start lies beyond the size, and Advance does not check, hence the
  // clamp.
  std::string_view Rest() const { return s_.substr(std::min(i_, s_.size())); }
  size_t pos() const { return i_; }
  void Advance(size_t n = 1) { i_ += n; }
  std::string_view Slice(size_t from) const {
    return s_.substr(from, i_ - from);
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

bool Fail(Fault& fault, Error code, std::string_view near) {
  fault = {code, Near(near)};
  return false;
}

// A mnemonic with an optional numeric suffix.
bool ReadNode(Scanner& in, Node& node, Fault& fault) {
  const size_t from = in.pos();
  // Where a mnemonic is simply absent, as at the end of "FREQ:", the fault is Syntax; a wrong
  // character in its place, as in "FREQ:1", is InvalidCharacter.
  if (!IsAlpha(in.Peek())) {
    return Fail(
        fault,
        in.AtEnd() || in.Peek() == ':' || in.Peek() == '?' || IsSpace(in.Peek())
            ? Error::Syntax
            : Error::InvalidCharacter,
        in.Rest());
  }
  while (IsAlpha(in.Peek()) || in.Peek() == '_' || IsDigit(in.Peek()))
    in.Advance();
  std::string_view word = in.Slice(from);
  // Counted from the end, so only the trailing run of digits is the suffix: "OUT12" gives OUT and
  // 12, "A1B2" gives A1B and 2. The leading letter keeps the name from being empty.
  size_t digits = 0;
  while (digits < word.size() && IsDigit(word[word.size() - 1 - digits]))
    ++digits;
  std::string_view name = word.substr(0, word.size() - digits);
  if (name.size() > kMaxMnemonic)
    return Fail(fault, Error::MnemonicTooLong, word);
  node.name = UpperOf(name);
  node.suffix = -1;
  if (digits > 0) {
    // Beyond nine digits it is out of any range anyway.
    std::string_view num = word.substr(name.size());
    node.suffix = num.size() > 9 ? std::numeric_limits<long>::max() : 0;
    if (num.size() <= 9)
      std::from_chars(num.data(), num.data() + num.size(), node.suffix);
  }
  return true;
}

bool ReadHeader(Scanner& in, Header& h, Fault& fault) {
  if (in.Peek() == '*') {
    in.Advance();
    h.common = true;
    const size_t from = in.pos();
    while (IsAlpha(in.Peek())) in.Advance();
    std::string_view name = in.Slice(from);
    if (name.empty()) return Fail(fault, Error::Syntax, in.Rest());
    if (name.size() > kMaxMnemonic)
      return Fail(fault, Error::MnemonicTooLong, name);
    h.nodes.push_back({UpperOf(name), -1});
  } else {
    if (in.Peek() == ':') {
      h.rooted = true;
      in.Advance();
    }
    for (;;) {
      Node node;
      if (!ReadNode(in, node, fault)) return false;
      h.nodes.push_back(std::move(node));
      if (in.Peek() != ':') break;
      in.Advance();
    }
  }
  if (in.Peek() == '?') {
    h.query = true;
    in.Advance();
  }
  // Only whitespace or the end may follow a header: "*IDN2" is Syntax, since a common name takes
  // letters alone, while "FREQ,1" is HeaderSeparator.
  if (!in.AtEnd() && !IsSpace(in.Peek())) {
    return Fail(fault,
                IsAlpha(in.Peek()) || IsDigit(in.Peek()) || in.Peek() == '?' ||
                        in.Peek() == ':' || in.Peek() == '*'
                    ? Error::Syntax
                    : Error::HeaderSeparator,
                in.Rest());
  }
  return true;
}

bool ReadString(Scanner& in, Param& p, Fault& fault) {
  const char quote = in.Peek();
  in.Advance();
  p.kind = Param::Kind::String;
  for (;;) {
    if (in.AtEnd()) return Fail(fault, Error::StringData, p.text);
    const char c = in.Peek();
    in.Advance();
    // A lone quote ends the string; of a doubled one the second is consumed here and one is kept,
    // so "a""b" yields a"b.
    if (c == quote) {
      if (in.Peek() != quote) return true;
      in.Advance();
    }
    p.text += c;
  }
}

// Decimal numeric data: [+-] mantissa [E [+-] digits], then an optional
// suffix of letters, with or without a space before it.
bool ReadNumber(Scanner& in, Param& p, Fault& fault) {
  const size_t from = in.pos();
  if (in.Peek() == '+' || in.Peek() == '-') in.Advance();
  size_t digits = 0;
  while (IsDigit(in.Peek())) in.Advance(), ++digits;
  if (in.Peek() == '.') {
    in.Advance();
    while (IsDigit(in.Peek())) in.Advance(), ++digits;
  }
  if (digits == 0)
    return Fail(fault, Error::InvalidCharacterInNumber, in.Slice(from));
  bool negativeExponent = false;
  // The E counts as an exponent only when digits follow it, with or without a sign. "1E3HZ" is
  // thus 1E3 with suffix HZ, while in "1EX" the E is left for the suffix EX.
  if ((in.Peek() == 'E' || in.Peek() == 'e') &&
      (IsDigit(in.Peek(1)) ||
       ((in.Peek(1) == '+' || in.Peek(1) == '-') && IsDigit(in.Peek(2))))) {
    in.Advance();
    if (in.Peek() == '+' || in.Peek() == '-') {
      negativeExponent = in.Peek() == '-';
      in.Advance();
    }
    while (IsDigit(in.Peek())) in.Advance();
  }
  std::string_view number = in.Slice(from);
  p.kind = Param::Kind::Numeric;
  p.text = std::string(number);
  // from_chars takes a leading '-' but not a '+'.
  std::string_view plain = number[0] == '+' ? number.substr(1) : number;
  const auto r =
      std::from_chars(plain.data(), plain.data() + plain.size(), p.value);
  // from_chars leaves its target untouched when out of range, so the value is set here: 1E400
  // becomes infinity, 1E-400 zero.
  if (r.ec == std::errc::result_out_of_range) {
    p.value = negativeExponent ? 0 : std::numeric_limits<double>::infinity();
    if (plain[0] == '-') p.value = -p.value;
  } else if (r.ec != std::errc() || r.ptr != plain.data() + plain.size()) {
    return Fail(fault, Error::InvalidCharacterInNumber, number);
  }
  const char next = in.Peek();
  if (!in.AtEnd() && !IsSpace(next) && next != ',' && !IsAlpha(next))
    return Fail(fault, Error::InvalidCharacterInNumber, in.Slice(from));
  in.SkipSpace();
  const size_t unitFrom = in.pos();
  while (IsAlpha(in.Peek())) in.Advance();
  p.suffix = UpperOf(in.Slice(unitFrom));
  if (!p.suffix.empty() && !in.AtEnd() && !IsSpace(in.Peek()) &&
      in.Peek() != ',')
    return Fail(fault, Error::InvalidSuffix, in.Slice(unitFrom));
  return true;
}

bool ReadParam(Scanner& in, Param& p, Fault& fault) {
  const char c = in.Peek();
  if (c == '"' || c == '\'') return ReadString(in, p, fault);
  if (IsDigit(c) || c == '+' || c == '-' || c == '.')
    return ReadNumber(in, p, fault);
  if (IsAlpha(c)) {
    const size_t from = in.pos();
    while (IsAlpha(in.Peek()) || IsDigit(in.Peek()) || in.Peek() == '_')
      in.Advance();
    std::string_view word = in.Slice(from);
    if (word.size() > kMaxMnemonic)
      return Fail(fault, Error::InvalidCharacterData, word);
    p.kind = Param::Kind::Character;
    p.text = UpperOf(word);
    return true;
  }
  // An empty place, as after the last comma of "1,", is Syntax. The end is tested apart from c
  // because Peek gives '\0' there.
  if (c == ',' || in.AtEnd()) return Fail(fault, Error::Syntax, in.Rest());
  // Block data, non-decimal numbers and expressions are not served.
  if (c == '#' || c == '(') return Fail(fault, Error::DataType, in.Rest());
  return Fail(fault, Error::InvalidCharacter, in.Rest());
}

}  // namespace

std::optional<std::vector<std::string_view>> SplitUnits(std::string_view line,
                                                        Fault& fault) {
  std::vector<std::string_view> units;
  size_t start = 0;
  char quote = 0;
  // Keeps the text from start to end only if it holds something besides whitespace. The units are
  // views into line, so they are valid only as long as its characters are.
  auto add = [&](size_t end) {
    std::string_view u = line.substr(start, end - start);
    for (char c : u)
      if (!IsSpace(c)) {
        units.push_back(u);
        break;
      }
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;  // a doubled quote reopens at once
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      add(i);
      start = i + 1;
    }
  }
  if (quote) {
    fault = {Error::StringData, Near(line.substr(start))};
    return std::nullopt;
  }
  add(line.size());
  return units;
}

std::optional<Unit> ParseUnit(std::string_view text, Fault& fault) {
  Scanner in(text);
  in.SkipSpace();
  Unit u;
  if (!ReadHeader(in, u.header, fault)) return std::nullopt;
  in.SkipSpace();
  if (in.AtEnd()) return u;
  for (;;) {
    in.SkipSpace();
    Param p;
    if (!ReadParam(in, p, fault)) return std::nullopt;
    u.params.push_back(std::move(p));
    in.SkipSpace();
    if (in.AtEnd()) return u;
    // ReadNumber stops after "1 " in "1 2" with no suffix, so the missing comma comes to light
    // here.
    if (in.Peek() != ',') {
      fault = {Error::InvalidSeparator, Near(in.Rest())};
      return std::nullopt;
    }
    in.Advance();
  }
}

// The short form is what precedes the first lower-case letter. For "FREQuency" shortLen is 4, so a
// node must have exactly 4 or 9 characters and match without regard to case; "FREQU" fails on
// length.
bool MnemonicMatches(std::string_view longForm, std::string_view node) {
  size_t shortLen = 0;
  while (shortLen < longForm.size() &&
         !(longForm[shortLen] >= 'a' && longForm[shortLen] <= 'z'))
    ++shortLen;
  auto same = [&](size_t n) {
    if (node.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
      if (Upper(longForm[i]) != Upper(node[i])) return false;
    return true;
  };
  return same(shortLen) || same(longForm.size());
}

}  // namespace kx::scpi
