// The few letter and blank rules the readers of readings share: ASCII
// only, as the units and the CSV headers are read, whatever the locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glacialis {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Without the blanks at either end.
constexpr std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

inline std::string LowerText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// The same letters, whatever their case.
constexpr bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace glacialis
