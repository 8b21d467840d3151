// The terminal host: its two views and the host's functions, the key wait
// with the signals it acts on, suspend and resume, and the start. Its state
// is the caller's Terminal, handed back as the host's context; the signal
// handlers reach only the guard and its flags (signal_guard). The waits
// (key_wait), raw mode (raw_mode), the writes (system/system.h) and the
// modes' table (terminal/screen_modes.h) are rooms of their own.
#include "platform/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/key_wait.h"
#include "platform/raw_mode.h"
#include "platform/signal_guard.h"
#include "system/system.h"
#include "terminal/fit.h"
#include "terminal/key_decoder.h"
#include "terminal/line_view.h"
#include "terminal/render.h"
#include "terminal/screen_modes.h"

namespace glacialis {

// ==== The views =============================================================

// One way of showing the model on the terminal, chosen at start-up: the
// modes it runs the terminal in, and what it writes for each event.
struct ViewTable {
  const ModeChange* modes;
  std::size_t modeCount;
  void (*frame)(Terminal& t, const Screen& screen);       // what changed, shown
  void (*beforeBell)(Terminal& t, const Screen& screen);  // what is drawn so far
  // Before the terminal is handed back (suspend, a terminating signal): the
  // terminal's cursor where the program's is.
  void (*leave)(Terminal& t, const Screen& screen);
  void (*last)(Terminal& t, const Screen& screen);  // the end's last frame
  // An end message goes on a line of its own, after the terminal is put back.
  const char* messageBefore;
  const char* messageAfter;
};

namespace {

static_assert(ScreenModesOffBytes() <= kUndoCapacity,
              "the guard holds every undo of the screen view");

// Puts the modes the view runs in into the output; `record` the first
// time, so that the guard knows how to undo them.
void ApplyModes(Terminal& t, bool record) {
  const ViewTable& view = *t.view;
  for (std::size_t i = 0; i < view.modeCount; ++i) {
    t.output += view.modes[i].apply;
    if (record) RecordUndo(view.modes[i].undo);
  }
}

// ==== Writes and failures ===================================================

// A full non-blocking terminal: wait until it takes bytes again (a signal
// ends the wait too, and is looked at below).
void WaitWritable(int fd) {
  bool writable = false;
  bool woken = false;
  (void)WaitFor(fd, true, -1, 1000, writable, woken);
}

// A terminating signal cut the write short (EINTR, or fewer bytes on a full
// terminal): the program is ending, and the rest of this frame is not worth
// blocking for; nor is anything once the way out's time is up.
bool Ending() { return gTerminateSignal != 0 || gTimeUp != 0; }

constexpr WriteWaits kTerminalWaits = {.wait = WaitWritable, .abandon = Ending};

// Writes all of `len` bytes; false, with errno, once the terminal is gone.
bool WriteBytes(int fd, const char* data, std::size_t len) {
  int error = 0;
  const bool written = glacialis::WriteAll(fd, std::string_view(data, len), error, kTerminalWaits);
  if (!written) errno = error;
  return written;
}

[[noreturn]] void Vanish() {
  RestoreTerminal();
  _exit(1);
}

// A step that failed (at start, or the wait for a key): the terminal put
// back, "glacialis: WHAT: reason" on standard error, status 1. The message
// starts on a line of its own once the terminal has been drawn on.
[[noreturn]] void Fail(const char* what) {
  const int error = errno;
  // Standard error on the terminal that was drawn on: a line of its own.
  const bool drawnOn = gGuard.undoLength > 0 && isatty(2) != 0;
  RestoreTerminal();
  std::string text = drawnOn ? "\r\nglacialis: " : "glacialis: ";
  text += what;
  text += ": ";
  text += std::strerror(error);
  text += "\n";
  const bool ignored = WriteBytes(kStandardError, text.data(), text.size());
  (void)ignored;
  _exit(1);
}

// Sends the pending bytes; false, with errno, when they cannot be written.
bool TryFlush(Terminal& t) {
  const bool sent = WriteBytes(t.out, t.output.data(), t.output.size());
  const int error = errno;
  t.output.clear();
  errno = error;
  return sent;
}

// Output that cannot be written ends the program with status 1: quietly
// where its reader has gone (EPIPE, as a program killed by SIGPIPE would
// end), else saying why, as coreutils do ("write error: No space left on
// device").
void Flush(Terminal& t) {
  if (TryFlush(t)) return;
  if (errno == EPIPE) Vanish();
  Fail("write error");
}

// ==== Size and repaint ======================================================

void QuerySize(Terminal& t) {
  winsize ws{};
  const int fd = isatty(t.out) ? t.out : t.ttyFd;
  if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    t.display.termRows = ws.ws_row;
    t.display.termCols = ws.ws_col;
  }
}

// The terminal's contents are unknown (start, resize, resume): the next
// frame decides afresh how the picture fits, and repaints it all.
void Repaint(Terminal& t) { t.display.placed = false; }

// ==== What each view writes =================================================

// The screen view: the picture, fitted to the terminal.
void DrawPicture(Terminal& t, const Screen& screen) { RenderFitted(screen, t.display, t.output); }

void PlaceCursor(Terminal& t, const Screen& screen) { RenderCursor(screen, t.display, t.output); }

void DrawLastPicture(Terminal& t, const Screen& screen) {
  RenderLastFrame(screen, t.display, t.output);
}

// The line view: the screen's sentence, once for each change.
void ShowSentence(Terminal& t, const Screen& screen) {
  (void)AppendChangedSentence(t.lines, screen, t.output);
}

void Nothing(Terminal&, const Screen&) {}

constexpr ViewTable kScreenView = {
    .modes = kScreenModes,
    .modeCount = std::size(kScreenModes),
    .frame = DrawPicture,
    .beforeBell = DrawPicture,
    .leave = PlaceCursor,
    .last = DrawLastPicture,
    .messageBefore = "\r\n",
    .messageAfter = "\r\n",
};
// Text only: the terminal's modes stay as they are, and the last sentence
// has ended its line.
constexpr ViewTable kLineView = {
    .modes = nullptr,
    .modeCount = 0,
    .frame = ShowSentence,
    .beforeBell = Nothing,
    .leave = Nothing,
    .last = ShowSentence,
    .messageBefore = "",
    .messageAfter = "\n",
};

// ==== Signals: suspend, resume, resize, the end =============================

void ShowFrame(Terminal& t, const Screen& screen) {
  t.view->frame(t, screen);
  Flush(t);
}

void Suspend(Terminal& t, const Screen& screen) {
  t.view->leave(t, screen);
  Flush(t);
  RestoreTerminal();
  (void)signal(SIGTSTP, SIG_DFL);
  (void)raise(SIGTSTP);  // stops here until SIGCONT
  (void)HandleSuspend();
  gSuspend = 0;
  gContinued = 1;
}

void Resume(Terminal& t) {
  gGuard.restored.store(false);
  t.pending = 0;  // what was there may have been read while stopped
  if (EnterRawMode(t.ttyFd, t.saved)) gGuard.settingsChanged = true;
  ApplyModes(t, false);
  QuerySize(t);
  Repaint(t);
}

bool SignalPending() {
  return gTerminateSignal != 0 || gSuspend != 0 || gContinued != 0 || gResized != 0;
}

// Acts on the signals that have come: a terminating one ends the process by
// that signal, the terminal put back; a suspend stops it; after a resume or
// a resize the next frame repaints the terminal.
// The end by a terminating signal: the view left and the terminal put back
// (within a second: a terminal that has stopped reading holds nothing up),
// unless `restored` already (a stop put it back), then that signal.
[[noreturn]] void EndBySignal(Terminal& t, const Screen& screen, bool restored) {
  const int sig = gTerminateSignal;
  if (!restored) {
    LimitTheWayOut(1000);
    t.view->leave(t, screen);
    (void)TryFlush(t);  // the terminal may be gone already (SIGHUP)
    RestoreTerminal();
  }
  (void)signal(sig, SIG_DFL);
  (void)raise(sig);
  _exit(128 + sig);
}

void ActOnSignals(Terminal& t, const Screen& screen) {
  if (gTerminateSignal != 0) EndBySignal(t, screen, false);
  if (gSuspend != 0) {
    Suspend(t, screen);
    // Terminated while stopped (a shell's kill %1 sends SIGTERM, then
    // SIGCONT, to the job in the background): the terminal was put back at
    // the stop, and taking it again from the background would only stop
    // the program once more (SIGTTOU) until fg.
    if (gTerminateSignal != 0) EndBySignal(t, screen, true);
  }
  if (gContinued != 0) {
    gContinued = 0;
    gResized = 0;
    Resume(t);
  }
  if (gResized != 0) {
    gResized = 0;
    QuerySize(t);
    Repaint(t);
  }
}

// ==== The key wait ==========================================================

// Whether a signal comes within 100 ms of the terminal's end of input.
bool HangUpComing() {
  for (int waited = 0; waited < 100 && !SignalPending(); waited += 10) {
    const timespec tenMs{0, 10'000'000};
    (void)nanosleep(&tenMs, nullptr);  // a signal ends it early
  }
  return SignalPending();
}

// Waits for the next key: on a terminal through the key decoder, otherwise
// one byte per key. Reads one byte at a time, so nothing past the key that
// ends the program is taken from the input. False at the end of the input.
bool NextKey(Terminal& t, const Screen& screen, KeyPress& key) {
  for (;;) {
    if (TakeKey(t.keys, key)) return true;
    if (SignalPending()) {
      ActOnSignals(t, screen);
      ShowFrame(t, screen);
    }
    if (t.pending == 0) {
      const auto wait = t.inIsTty ? DecoderWait(t.keys) : std::chrono::milliseconds{0};
      bool inputReady = false;
      bool woken = false;
      const Ready ready =
          WaitFor(t.in, false, t.wake[0], wait.count() > 0 ? static_cast<int>(wait.count()) : -1,
                  inputReady, woken);
      if (ready == Ready::kInterrupted) continue;  // a signal: the flags say which
      if (ready == Ready::kFailed) Fail("cannot wait for a key");
      if (ready == Ready::kTimedOut) {
        DecodeIdle(t.keys, wait);
        continue;
      }
      if (woken) {
        char drain[16];
        const ssize_t ignored = read(t.wake[0], drain, sizeof drain);
        (void)ignored;
      }
      // A signal that came with the input (the terminal closed: its SIGHUP
      // and its end of input at once) is acted on first.
      if (!inputReady || SignalPending()) continue;
      // The bytes there now (a key's sequence comes whole): read one by one
      // with no wait between them.
      int available = 0;
      t.pending = ioctl(t.in, FIONREAD, &available) == 0 && available > 0 ? available : 1;
    }
    unsigned char byte = 0;
    const ssize_t n = read(t.in, &byte, 1);
    --t.pending;
    if (n == 1) {
      if (!t.inIsTty) {
        key = CharKey(byte);
        return true;
      }
      DecodeByte(t.keys, byte);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone away: its SIGHUP, where it sends one, may be
      // a moment behind the end of its input.
      if (t.inIsTty && HangUpComing()) continue;
      if (t.inIsTty) Vanish();
      // The end of a file or a pipe is the end of the keys; a read that
      // fails (a folder, a device's error) is a failure, not an end.
      if (n < 0) Fail("cannot read keys");
      return false;
    } else {
      t.pending = 0;  // interrupted, or nothing after all: wait again
    }
  }
}

// ==== The host's functions and the start ====================================

// The host's functions; their context is the Terminal.
Terminal& Of(void* context) { return *static_cast<Terminal*>(context); }

void HostPresent(void* context, const Screen& screen) { ShowFrame(Of(context), screen); }

void HostBell(void* context, const Screen& screen) {
  Terminal& t = Of(context);
  t.view->beforeBell(t, screen);
  t.output.push_back('\a');
}

bool HostNextKey(void* context, const Screen& screen, KeyPress& key) {
  return NextKey(Of(context), screen, key);
}

// The last frame, the terminal put back, the message; the status goes back
// to the caller through the console.
void HostEnd(void* context, const Screen& screen, int, std::string_view message) {
  Terminal& t = Of(context);
  // The last frame and the terminal's modes put back within a second (a
  // terminal that has stopped reading holds nothing up), then no limit.
  LimitTheWayOut(1000);
  t.view->last(t, screen);
  if (!TryFlush(t) && gTimeUp == 0) {
    if (errno == EPIPE) Vanish();
    Fail("write error");
  }
  RestoreTerminal();
  OpenTheWayOut();
  if (!message.empty()) {
    std::string text = t.view->messageBefore;
    text += message;
    text += t.view->messageAfter;
    const bool ignored = WriteBytes(t.out, text.data(), text.size());
    (void)ignored;
  }
}

constexpr HostFunctions kTerminalHost = {
    .present = HostPresent, .bell = HostBell, .nextKey = HostNextKey, .end = HostEnd};

}  // namespace

Host StartTerminal(Terminal& t, int inFd, int outFd, const TerminalOptions& terminalOptions) {
  t.view = terminalOptions.view == TerminalView::kLines ? &kLineView : &kScreenView;
  t.lines.describe = terminalOptions.describe;
  t.lines.context = terminalOptions.describeContext;
  t.lines.glyphs = terminalOptions.glyphMode;
  t.in = inFd;
  t.out = outFd;
  t.inIsTty = isatty(inFd) != 0;
  const bool outIsTty = isatty(outFd) != 0;
  t.ttyFd = t.inIsTty ? inFd : outIsTty ? outFd : -1;
  if (t.ttyFd >= 0 && tcgetattr(t.ttyFd, &t.saved) != 0) t.ttyFd = -1;

  DisplayOptions options;
  options.colorMode = terminalOptions.colorMode;
  options.glyphMode = terminalOptions.glyphMode;
  InitDisplay(t.display, options);
  t.output.reserve(16384);
  // Input beyond ASCII is taken as UTF-8 unless the locale says Latin-1: in
  // an ASCII locale a character typed still comes as one key, not several.
  t.keys =
      NewKeyDecoder(options.glyphMode == GlyphMode::kLatin1 ? GlyphMode::kLatin1 : GlyphMode::kUtf8,
                    terminalOptions.escWait);

  // Set up before the terminal is touched, so that a failure leaves it as
  // it was. A closed input has no keys to give; the self-pipe never takes
  // a standard descriptor's number, which would make the program read its
  // own pipe as keys, or write its screen into it.
  if (!IsOpen(inFd)) Fail("cannot read keys");
  if (PipeAboveStandard(t.wake) != 0) Fail("cannot start: pipe");
  gGuard.out = t.out;
  gGuard.ttyFd = t.ttyFd;
  gGuard.saved = t.saved;
  gGuard.wake = t.wake[1];
  for (int fd : {t.in, t.out, t.wake[0], t.wake[1]}) {
    if (fd < 0 || fd >= FD_SETSIZE) {
      errno = EBADF;
      Fail("cannot start: descriptor out of select's range");
    }
  }
  for (int fd : t.wake) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) Fail("cannot start: fcntl");
  }
  if (!InstallHandlers()) Fail("cannot start: sigaction");
  if (EnterRawMode(t.ttyFd, t.saved)) gGuard.settingsChanged = true;
  // Line feeds move straight down only where output processing is off on
  // the terminal being written to.
  t.display.options.rawLineFeed =
      gGuard.settingsChanged && outIsTty && (t.ttyFd == outFd || t.inIsTty);
  // With output processing off a line end needs its carriage return.
  t.lines.lineEnd = t.display.options.rawLineFeed ? "\r\n" : "\n";
  ApplyModes(t, true);
  QuerySize(t);
  Repaint(t);
  return Host{.functions = &kTerminalHost, .context = &t};
}

}  // namespace glacialis
