// The terminal's colours from its compiled terminfo entry (term(5)), read
// without the curses library.
#pragma once

namespace glacialis {

// The terminal's "colors" in its terminfo entry (TERM): -1 where the entry
// has none (a monochrome terminal: vt100, vt220, xterm-mono), and
// kNoTerminfo where there is no entry or no terminfo at all.
inline constexpr int kNoTerminfo = -2;
int TerminfoColors();
// The same for the terminal named `name`.
int TerminfoColorsOf(const char* name);

}  // namespace glacialis
