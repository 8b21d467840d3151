// The modes an ANSI terminal is run in while it shows the picture, each
// with what undoes it: one table for every host that writes to one (the
// POSIX terminal, and the Windows host where output is no console). DEC
// private modes and character sets from xterm's "Control Sequences"
// (DECTCEM ?25, DECAWM ?7, SCS "ESC ( B" for ASCII in G0).
#pragma once

#include <cstddef>
#include <string>

namespace glacialis {

struct ModeChange {
  const char* apply;
  const char* undo;
};
inline constexpr ModeChange kScreenModes[] = {
    {"\x1b[?25l", "\x1b[?25h"},  // cursor hidden (DECTCEM)
    {"\x1b[?7l", "\x1b[?7h"},    // auto-wrap off (DECAWM)
    {"", "\x1b[0m\x1b(B"},       // colours and the G0 set, as the renderer changes them
};

// Every mode applied, in the table's order.
std::string ScreenModesOn();
// Every mode undone, newest first.
std::string ScreenModesOff();
// The bytes of ScreenModesOff, for a fixed buffer's room.
constexpr std::size_t ScreenModesOffBytes() {
  std::size_t n = 0;
  for (const ModeChange& change : kScreenModes) n += std::char_traits<char>::length(change.undo);
  return n;
}

}  // namespace glacialis
