#include "system/console_text.h"

#include "console/cp437.h"

namespace glacialis {

namespace {

constexpr char kEsc = '\x1b';

// Where the bytes stop being whole: before a character whose lead says more
// bytes than are left, or an escape sequence without its final byte (ECMA-48:
// CSI, parameters and intermediates 0x20-0x3F, a final 0x40-0x7E).
std::size_t WholeEnd(std::string_view text) {
  // An escape near the end that is not finished.
  const std::size_t esc = text.rfind(kEsc);
  if (esc != std::string_view::npos) {
    std::size_t i = esc + 1;
    if (i == text.size()) return esc;
    if (text[i] == '[') {
      ++i;
      while (i < text.size() && text[i] >= 0x20 && text[i] <= 0x3F) ++i;
      if (i == text.size()) return esc;
    }
  }
  // A character cut short: its lead within the last three bytes.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation: look further back
    const std::size_t length = Utf8LeadOf(byte).length;
    return length > back ? text.size() - back : text.size();
  }
  return text.size();
}

// SGR's parameters as attributes: colours set, 0 (or none) the defaults.
void ApplySgr(ConsoleTextState& s, std::string_view parameters) {
  if (parameters.empty()) {
    s.attributes = s.defaults;
    return;
  }
  std::size_t at = 0;
  while (at <= parameters.size()) {
    std::size_t end = parameters.find(';', at);
    if (end == std::string_view::npos) end = parameters.size();
    int n = 0;
    for (std::size_t i = at; i < end; ++i) {
      if (parameters[i] < '0' || parameters[i] > '9' || n > 1000) {
        n = -1;
        break;
      }
      n = n * 10 + (parameters[i] - '0');
    }
    const std::uint16_t fg = s.attributes & 0x0F;
    const std::uint16_t bg = s.attributes & 0xF0;
    if (n == 0) {
      s.attributes = s.defaults;
    } else if (n >= 30 && n <= 37) {
      s.attributes = bg | ConsoleColorOfAnsi(n - 30);
    } else if (n >= 90 && n <= 97) {
      s.attributes = bg | ConsoleColorOfAnsi(n - 90 + 8);
    } else if (n >= 40 && n <= 47) {
      s.attributes = fg | static_cast<std::uint16_t>(ConsoleColorOfAnsi(n - 40) << 4);
    } else if (n >= 100 && n <= 107) {
      s.attributes = fg | static_cast<std::uint16_t>(ConsoleColorOfAnsi(n - 100 + 8) << 4);
    } else if (n == 39) {
      s.attributes = bg | (s.defaults & 0x0F);
    } else if (n == 49) {
      s.attributes = fg | (s.defaults & 0xF0);
    }
    at = end + 1;
  }
}

void Append(std::vector<ConsoleTextRun>& runs, std::string_view text, std::uint16_t attributes) {
  if (text.empty()) return;
  const std::u16string wide = Utf16FromUtf8(text);
  if (!runs.empty() && runs.back().attributes == attributes) {
    runs.back().text += wide;
  } else {
    runs.push_back(ConsoleTextRun{wide, attributes});
  }
}

}  // namespace

std::vector<ConsoleTextRun> ConsoleTextRuns(ConsoleTextState& state, std::string_view bytes) {
  std::string all = state.held;
  all.append(bytes);
  const std::string_view text(all);
  // A "sequence" past any real one's length is not held on: dropped.
  constexpr std::size_t kLongestHeld = 64;
  const std::size_t ends = WholeEnd(text);
  const std::size_t whole = text.size() - ends > kLongestHeld ? text.size() : ends;
  std::vector<ConsoleTextRun> runs;
  std::size_t at = 0;
  while (at < whole) {
    const std::size_t esc = text.find(kEsc, at);
    if (esc == std::string_view::npos || esc >= whole) {
      Append(runs, text.substr(at, whole - at), state.attributes);
      break;
    }
    Append(runs, text.substr(at, esc - at), state.attributes);
    std::size_t i = esc + 1;
    if (i < whole && text[i] == '[') {
      const std::size_t start = ++i;
      while (i < whole && text[i] >= 0x20 && text[i] <= 0x3F) ++i;
      if (i < whole && text[i] == 'm') ApplySgr(state, text.substr(start, i - start));
      at = i + 1;  // any other sequence is taken out unshown
    } else {
      at = i + 1;  // ESC and the byte after it
    }
  }
  state.held.assign(text.substr(whole));
  return runs;
}

bool ConsoleInputText(ConsoleInputState& state, std::u16string_view units, std::string& out) {
  constexpr char16_t kCtrlZ = 0x1A;
  if (state.lineStart && !units.empty() && units.front() == kCtrlZ) return false;
  for (const char16_t unit : units) AppendUtf16Unit(out, state.high, unit);
  if (!units.empty()) state.lineStart = units.back() == u'\n';
  return true;
}

}  // namespace glacialis
