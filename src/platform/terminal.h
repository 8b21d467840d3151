// The terminal host: raw mode, the bytes in and out, signals, window size,
// and the one guard that puts everything back on every way out. This is the
// only part of the program that touches termios, signals, poll and write.
// It knows nothing of the calculator: what it shows is the screen model it
// is handed, and the line view's words come from its caller.
#pragma once

#include <chrono>
#include <string>

#include "console/host.h"
#include "terminal/display.h"
#include "terminal/key_decoder.h"

namespace glacialis {

enum class TerminalView : std::uint8_t {
  kScreen,  // the picture, kept in step with the model cell by cell
  // The flow as lines of text, one sentence for each change, with no cursor
  // movement, colour or line drawing: for screen readers, braille displays
  // and dumb terminals. Keys are read as in the screen view.
  kLines,
};

struct TerminalOptions {
  TerminalView view = TerminalView::kScreen;
  ColorMode colorMode = ColorMode::kAnsi16;
  GlyphMode glyphMode = GlyphMode::kUtf8;
  // The line view's sentence for a screen (a code page 437 text); an empty
  // one writes nothing. Needed by the line view only.
  std::string (*describe)(const Screen& screen) = nullptr;
  // How long a lone Esc waits for the rest of a sequence.
  std::chrono::milliseconds escWait = kEscWait;
};

// Takes the terminal on `inFd` and `outFd`: raw input, hidden cursor,
// auto-wrap off, signal handlers. Nothing is flushed: keys typed before the
// start stay for the first key wait. A setup step that fails ends the
// process with a message on standard error and status 1, the terminal as it
// was found. There is one terminal per process (its signal handlers are the
// process's): call this once.
Host StartTerminal(int inFd, int outFd, const TerminalOptions& options);

}  // namespace glacialis
