// The terminal host: raw mode, the bytes in and out, signals, window size,
// and the one guard that puts everything back on every way out. This is the
// only part of the program that touches termios, signals, poll and write.
#pragma once

#include "console/host.h"
#include "console/render.h"

namespace glacialis {

struct TerminalOptions {
  // The flow as lines of text, one sentence for each change, with no
  // cursor movement, colour or line drawing: for screen readers, braille
  // displays and dumb terminals. Keys are read as in the full screen.
  bool lineMode = false;
  // No colour: the screen in the attributes of a monochrome display.
  bool monochrome = false;
};

// The character set of the locale (LC_ALL, LC_CTYPE, LANG), without loading
// the locale.
GlyphMode LocaleGlyphMode();

// Takes the terminal on `inFd` and `outFd`: raw input, hidden cursor,
// auto-wrap off, signal handlers. Nothing is flushed: keys typed before the
// start stay for the first key wait. A setup step that fails ends the
// process with a message on standard error and status 1, the terminal as it
// was found.
Host StartTerminal(int inFd, int outFd, const TerminalOptions& options);

}  // namespace glacialis
