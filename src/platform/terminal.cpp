// Raw mode as termios(3) describes it, flag by flag; DEC private modes and
// character sets from xterm's "Control Sequences" document (DECTCEM ?25,
// DECAWM ?7, SCS "ESC ( B" for ASCII in G0).
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "terminal/fit.h"
#include "terminal/key_decoder.h"
#include "terminal/render.h"

namespace glacialis {

namespace {

struct View;

// The terminal's state. There is one per process, gTerminal: the signal
// handlers and the restore guard below reach it without an argument.
struct Terminal {
  const View* view = nullptr;
  std::string (*describe)(const Screen&) = nullptr;  // the line view's words
  int in = 0;
  int out = 1;
  bool inIsTty = false;
  int ttyFd = -1;          // the terminal whose settings were changed
  termios saved{};         // its settings as found
  int wake[2] = {-1, -1};  // self-pipe: a signal wakes the key wait
  int pending = 0;         // input bytes known to be there, read without a wait
  std::string lastLine;    // the sentence last written, in the line view
  const char* lineEnd = "\n";
  Display display;     // what the terminal shows
  std::string output;  // bytes for the terminal, written once per frame
  KeyDecoder keys = NewKeyDecoder(GlyphMode::kUtf8);
};

Terminal gTerminal;

// The changes made to the terminal's modes, each with what undoes it.
struct ModeChange {
  const char* apply;
  const char* undo;
};
constexpr ModeChange kScreenModes[] = {
    {"\x1b[?25l", "\x1b[?25h"},  // cursor hidden (DECTCEM)
    {"\x1b[?7l", "\x1b[?7h"},    // auto-wrap off (DECAWM)
    {"", "\x1b[0m\x1b(B"},       // colours and the G0 set, as the renderer changes them
};

// The one guard over the terminal: every change is recorded with what undoes
// it, and RestoreTerminal undoes them newest first, exactly once. The undo
// bytes are composed when the changes are made, so that a signal handler
// only has to write them.
constexpr std::size_t UndoBytes() {
  std::size_t n = 0;
  for (const ModeChange& change : kScreenModes) n += std::char_traits<char>::length(change.undo);
  return n;
}

struct Guard {
  bool settingsChanged = false;  // termios: the first change, undone last
  char undo[UndoBytes()] = {};   // control sequences, newest change first
  std::size_t undoLength = 0;
  std::atomic<bool> restored{false};
};
Guard gGuard;

// Each change is recorded once (a resume applies them again without
// recording), so the buffer holds exactly their undo bytes.
void RecordUndo(const char* undo) {
  const std::size_t n = std::strlen(undo);
  std::memmove(gGuard.undo + n, gGuard.undo, gGuard.undoLength);
  std::memcpy(gGuard.undo, undo, n);
  gGuard.undoLength += n;
}

// One way of showing the model on the terminal, chosen at start-up: the
// modes it runs the terminal in, and what it writes for each event.
struct View {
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

// Puts the modes the view runs in into the output; `record` the first
// time, so that the guard knows how to undo them.
void ApplyModes(bool record) {
  const View& view = *gTerminal.view;
  for (std::size_t i = 0; i < view.modeCount; ++i) {
    gTerminal.output += view.modes[i].apply;
    if (record) RecordUndo(view.modes[i].undo);
  }
}

// The waits: poll(2), and select(2) from the first time poll answers
// POLLNVAL. On macOS poll "does not support devices" (its manual's BUGS
// section) and answers POLLNVAL at once for a terminal, so a poll loop there
// would spin and never see a key; select waits on terminals, pipes and files
// on every Unix. poll stays first where it works: it costs a seventh of
// select's instructions in glibc, and the key wait is on every key's path.
// The program's descriptors are its first few, far below FD_SETSIZE
// (checked at start).
enum class Ready : std::uint8_t { kTimedOut, kReady, kInterrupted, kFailed };
bool gPollRefused = false;

// select's half of WaitFor, below.
Ready SelectFor(int fd, bool forWriting, int wakeFd, int timeoutMs, bool& fdReady, bool& woken) {
  fd_set fds;
  FD_ZERO(&fds);
  FD_SET(fd, &fds);
  if (wakeFd >= 0) FD_SET(wakeFd, &fds);
  timeval limit{};
  limit.tv_sec = timeoutMs / 1000;
  limit.tv_usec = static_cast<decltype(limit.tv_usec)>((timeoutMs % 1000) * 1000);
  const int highest = wakeFd > fd ? wakeFd : fd;
  const int n = select(highest + 1, forWriting ? nullptr : &fds, forWriting ? &fds : nullptr,
                       nullptr, timeoutMs < 0 ? nullptr : &limit);
  if (n < 0) return errno == EINTR ? Ready::kInterrupted : Ready::kFailed;
  if (n == 0) return Ready::kTimedOut;
  // Writing waits for `fd` alone, so the one set serves both.
  fdReady = FD_ISSET(fd, &fds) != 0;
  woken = wakeFd >= 0 && FD_ISSET(wakeFd, &fds) != 0;
  return Ready::kReady;
}

// Waits until `fd` can be read (or written, `forWriting`) or `wakeFd` has a
// byte, for at most `timeoutMs`; below zero without a limit, and then only a
// byte or a signal ends the wait. `fdReady` and `woken` say which came.
inline Ready WaitFor(int fd, bool forWriting, int wakeFd, int timeoutMs, bool& fdReady,
                     bool& woken) {
  fdReady = false;
  woken = false;
  if (gPollRefused) return SelectFor(fd, forWriting, wakeFd, timeoutMs, fdReady, woken);
  pollfd fds[2] = {{fd, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0}, {wakeFd, POLLIN, 0}};
  const int n = poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
  if (n < 0) return errno == EINTR ? Ready::kInterrupted : Ready::kFailed;
  if (n == 0) return Ready::kTimedOut;
  if (((fds[0].revents | fds[1].revents) & POLLNVAL) != 0) {
    gPollRefused = true;  // as on macOS, for a terminal: select from now on
    return SelectFor(fd, forWriting, wakeFd, timeoutMs, fdReady, woken);
  }
  fdReady = fds[0].revents != 0;
  woken = wakeFd >= 0 && (fds[1].revents & POLLIN) != 0;
  return Ready::kReady;
}

volatile std::sig_atomic_t gTerminateSignal = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gContinued = 0;
volatile std::sig_atomic_t gResized = 0;

// Writes all of `len` bytes: resumes after a signal or a short write, waits
// on a full non-blocking descriptor. Returns false once the terminal is gone.
bool WriteAll(int fd, const char* data, std::size_t len) {
  while (len > 0) {
    const ssize_t n = write(fd, data, len);
    if (n > 0) {
      data += n;
      len -= static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A full non-blocking terminal: wait until it takes bytes again (a
      // signal ends the wait too, and is looked at below).
      bool writable = false;
      bool woken = false;
      (void)WaitFor(fd, true, -1, 1000, writable, woken);
    } else if (!(n < 0 && errno == EINTR)) {
      return false;
    }
    // A terminating signal cut the write short (EINTR, or fewer bytes on a
    // full terminal): the program is ending, and the rest of this frame is
    // not worth blocking for.
    if (len > 0 && gTerminateSignal != 0) return true;
  }
  return true;
}

// Async-signal-safe: write(2) and tcsetattr(3) only. Runs once (again only
// after a resume has made the changes anew).
void RestoreTerminal() {
  if (gGuard.restored.exchange(true)) return;
  if (gGuard.undoLength > 0) {
    const ssize_t ignored = write(gTerminal.out, gGuard.undo, gGuard.undoLength);
    (void)ignored;
  }
  if (gGuard.settingsChanged) tcsetattr(gTerminal.ttyFd, TCSANOW, &gTerminal.saved);
}

void Wake() {
  const int saved = errno;
  const char byte = 0;
  const ssize_t ignored = write(gTerminal.wake[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void OnTerminate(int sig) {
  gTerminateSignal = sig;
  Wake();
}
void OnSuspend(int) {
  gSuspend = 1;
  Wake();
}
void OnContinue(int) {
  gContinued = 1;
  Wake();
}
void OnResize(int) {
  gResized = 1;
  Wake();
}
// A crash: put the terminal back as well as can be done from here, then die
// of the same signal.
void OnFatal(int sig) {
  RestoreTerminal();
  (void)signal(sig, SIG_DFL);
  (void)raise(sig);
}

void OnTerminateException() {
  RestoreTerminal();
  std::abort();
}

bool Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;  // no SA_RESTART: a signal ends the key wait
  return sigaction(sig, &sa, nullptr) == 0;
}

bool InstallHandlers() {
  bool ok = true;
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ok = Handle(sig, OnTerminate, 0) && ok;
  ok = Handle(SIGTSTP, OnSuspend, 0) && ok;
  ok = Handle(SIGCONT, OnContinue, 0) && ok;
  ok = Handle(SIGWINCH, OnResize, 0) && ok;
  ok = Handle(SIGPIPE, SIG_IGN, 0) && ok;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL})
    ok = Handle(sig, OnFatal, static_cast<int>(SA_RESETHAND | SA_NODEFER)) && ok;
  std::set_terminate(OnTerminateException);
  return ok;
}

// Every byte at once, unechoed, no line editing, no key acting by itself:
// ICANON and ECHO off; ISIG off (Ctrl+C, Ctrl+Z, Ctrl+\ are keys); IEXTEN
// off (Ctrl+V, Ctrl+O); IXON off (Ctrl+S, Ctrl+Q); ICRNL off (Enter is 13);
// OPOST off (a line feed only moves down). Applied with TCSANOW, which
// keeps the keys already typed.
void EnterRawMode() {
  Terminal& t = gTerminal;
  if (t.ttyFd < 0) return;
  termios raw = t.saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(t.ttyFd, TCSANOW, &raw) == 0) gGuard.settingsChanged = true;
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
  const bool ignored = WriteAll(2, text.data(), text.size());
  (void)ignored;
  _exit(1);
}

// Sends the pending bytes; false, with errno, when they cannot be written.
bool TryFlush() {
  Terminal& t = gTerminal;
  const bool sent = WriteAll(t.out, t.output.data(), t.output.size());
  const int error = errno;
  t.output.clear();
  errno = error;
  return sent;
}

// Output that cannot be written ends the program with status 1: quietly
// where its reader has gone (EPIPE, as a program killed by SIGPIPE would
// end), else saying why, as coreutils do ("write error: No space left on
// device").
void Flush() {
  if (TryFlush()) return;
  if (errno == EPIPE) Vanish();
  Fail("write error");
}

void QuerySize() {
  winsize ws{};
  const int fd = isatty(gTerminal.out) ? gTerminal.out : gTerminal.ttyFd;
  if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    gTerminal.display.termRows = ws.ws_row;
    gTerminal.display.termCols = ws.ws_col;
  }
}

// The terminal's contents are unknown (start, resize, resume): the next
// frame decides afresh how the picture fits, and repaints it all.
void Repaint() { gTerminal.display.placed = false; }

// The screen view: the picture, fitted to the terminal.
void DrawPicture(Terminal& t, const Screen& screen) { RenderFitted(screen, t.display, t.output); }

void PlaceCursor(Terminal& t, const Screen& screen) { RenderCursor(screen, t.display, t.output); }

void DrawLastPicture(Terminal& t, const Screen& screen) {
  t.display.blanksExact = true;
  RenderFitted(screen, t.display, t.output);
  if (t.display.suppressed) ClearInEndColours(t.display, t.output);
  RenderCursor(screen, t.display, t.output);
}

// The line view: the screen's sentence, once for each change; a sentence
// of several lines ends each of them as the terminal needs.
void WriteSentence(Terminal& t, const Screen& screen) {
  const std::string sentence = t.describe(screen);
  if (sentence.empty() || sentence == t.lastLine) return;
  t.lastLine = sentence;
  for (char c : EncodePlainText(sentence, t.display.options.glyphMode)) {
    if (c == '\n') {
      t.output += t.lineEnd;
    } else {
      t.output.push_back(c);
    }
  }
  t.output += t.lineEnd;
}

void Nothing(Terminal&, const Screen&) {}

constexpr View kScreenView = {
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
constexpr View kLineView = {
    .modes = nullptr,
    .modeCount = 0,
    .frame = WriteSentence,
    .beforeBell = Nothing,
    .leave = Nothing,
    .last = WriteSentence,
    .messageBefore = "",
    .messageAfter = "\n",
};

void ShowFrame(const Screen& screen) {
  gTerminal.view->frame(gTerminal, screen);
  Flush();
}

void Suspend(const Screen& screen) {
  gTerminal.view->leave(gTerminal, screen);
  Flush();
  RestoreTerminal();
  (void)signal(SIGTSTP, SIG_DFL);
  (void)raise(SIGTSTP);  // stops here until SIGCONT
  (void)Handle(SIGTSTP, OnSuspend, 0);
  gSuspend = 0;
  gContinued = 1;
}

void Resume() {
  gGuard.restored.store(false);
  gTerminal.pending = 0;  // what was there may have been read while stopped
  EnterRawMode();
  ApplyModes(false);
  QuerySize();
  Repaint();
}

bool SignalPending() {
  return gTerminateSignal != 0 || gSuspend != 0 || gContinued != 0 || gResized != 0;
}

// Acts on the signals that have come: a terminating one ends the process by
// that signal, the terminal put back; a suspend stops it; after a resume or
// a resize the next frame repaints the terminal.
void ActOnSignals(const Screen& screen) {
  if (gTerminateSignal != 0) {
    const int sig = gTerminateSignal;
    gTerminal.view->leave(gTerminal, screen);
    (void)TryFlush();  // the terminal may be gone already (SIGHUP)
    RestoreTerminal();
    (void)signal(sig, SIG_DFL);
    (void)raise(sig);
    _exit(128 + sig);
  }
  if (gSuspend != 0) Suspend(screen);
  if (gContinued != 0) {
    gContinued = 0;
    gResized = 0;
    Resume();
  }
  if (gResized != 0) {
    gResized = 0;
    QuerySize();
    Repaint();
  }
}

// Waits for the next key: on a terminal through the key decoder, otherwise
// one byte per key. Reads one byte at a time, so nothing past the key that
// ends the program is taken from the input. False at the end of the input.
bool NextKey(const Screen& screen, KeyPress& key) {
  Terminal& t = gTerminal;
  for (;;) {
    if (TakeKey(t.keys, key)) return true;
    if (SignalPending()) {
      ActOnSignals(screen);
      ShowFrame(screen);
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
      if (!inputReady) continue;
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
      if (t.inIsTty) Vanish();  // the terminal has gone away
      return false;
    } else {
      t.pending = 0;  // interrupted, or nothing after all: wait again
    }
  }
}

// The host's functions. Their context is unused: the terminal is gTerminal.
void HostPresent(void*, const Screen& screen) { ShowFrame(screen); }

void HostBell(void*, const Screen& screen) {
  gTerminal.view->beforeBell(gTerminal, screen);
  gTerminal.output.push_back('\a');
}

bool HostNextKey(void*, const Screen& screen, KeyPress& key) { return NextKey(screen, key); }

// The last frame, the terminal put back, the message; the status goes back
// to the caller through the console.
void HostEnd(void*, const Screen& screen, int, std::string_view message) {
  Terminal& t = gTerminal;
  t.view->last(t, screen);
  Flush();
  RestoreTerminal();
  if (!message.empty()) {
    std::string text = t.view->messageBefore;
    text += message;
    text += t.view->messageAfter;
    const bool ignored = WriteAll(t.out, text.data(), text.size());
    (void)ignored;
  }
}

}  // namespace

Host StartTerminal(int inFd, int outFd, const TerminalOptions& terminalOptions) {
  Terminal& t = gTerminal;
  t.view = terminalOptions.view == TerminalView::kLines ? &kLineView : &kScreenView;
  t.describe = terminalOptions.describe;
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
  // it was.
  if (pipe(t.wake) != 0) Fail("cannot start: pipe");
  for (int fd : {t.in, t.out, t.wake[0], t.wake[1]}) {
    if (fd < 0 || fd >= FD_SETSIZE) {
      errno = EBADF;
      Fail("cannot start: descriptor out of select's range");
    }
  }
  for (int fd : t.wake) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 ||
        fcntl(fd, F_SETFD, FD_CLOEXEC) != 0)
      Fail("cannot start: fcntl");
  }
  if (!InstallHandlers()) Fail("cannot start: sigaction");
  EnterRawMode();
  // Line feeds move straight down only where output processing is off on
  // the terminal being written to.
  t.display.options.rawLineFeed =
      gGuard.settingsChanged && outIsTty && (t.ttyFd == outFd || t.inIsTty);
  // With output processing off a line end needs its carriage return.
  t.lineEnd = t.display.options.rawLineFeed ? "\r\n" : "\n";
  ApplyModes(true);
  QuerySize();
  Repaint();
  return Host{.context = nullptr,
              .present = HostPresent,
              .bell = HostBell,
              .nextKey = HostNextKey,
              .end = HostEnd};
}

}  // namespace glacialis
