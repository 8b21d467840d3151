// The terminal host: raw mode, the bytes in and out, signals, window size,
// and the one guard that puts everything back on every way out. This is the
// only part of the program that touches termios and signals; its writes go
// through the system seam (system/system.h). It knows nothing of the
// calculator: what it shows is the screen model it is handed, and the line
// view's words come from its caller.
#pragma once

#include <termios.h>

#include <chrono>
#include <string>

#include "console/host.h"
#include "terminal/display.h"
#include "terminal/key_decoder.h"
#include "terminal/line_view.h"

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
  // The line view's sentence for a screen (a code page 437 text), and what
  // it is passed back (LineView); an empty one writes nothing. Needed by
  // the line view only.
  std::string (*describe)(const Screen& screen, const void* context) = nullptr;
  const void* describeContext = nullptr;
  // How long a lone Esc waits for the rest of a sequence.
  std::chrono::milliseconds escWait = kEscWait;
};

struct ViewTable;  // how a view shows the model (terminal.cpp)

// The terminal host's state: the host's context, owned by the caller for
// the whole run. Only the restore guard and the signals' flags are the
// process's own (platform/signal_guard.h).
struct Terminal {
  const ViewTable* view = nullptr;
  int in = 0;
  int out = 1;
  bool inIsTty = false;
  int ttyFd = -1;          // the terminal whose settings were changed
  termios saved{};         // its settings as found
  int wake[2] = {-1, -1};  // self-pipe: a signal wakes the key wait
  int pending = 0;         // input bytes known to be there, read without a wait
  LineView lines;          // the line view's words, and the last written
  Display display;         // what the terminal shows
  std::string output;      // bytes for the terminal, written once per frame
  KeyDecoder keys = NewKeyDecoder(GlyphMode::kUtf8);
};

// Takes the terminal on `inFd` and `outFd`: raw input, hidden cursor,
// auto-wrap off, signal handlers. Nothing is flushed: keys typed before the
// start stay for the first key wait. A setup step that fails ends the
// process with a message on standard error and status 1, the terminal as it
// was found. There is one terminal per process (its signal handlers are the
// process's): call this once. `t` is the host's state from here on.
Host StartTerminal(Terminal& t, int inFd, int outFd, const TerminalOptions& options);

}  // namespace glacialis
