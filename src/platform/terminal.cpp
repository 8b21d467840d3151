// Raw mode as termios(3) describes it, flag by flag; DEC private modes and
// character sets from xterm's "Control Sequences" document (DECTCEM ?25,
// DECAWM ?7, SCS "ESC ( B" for ASCII in G0).
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "calc/readout_text.h"
#include "console/key_decoder.h"
#include "console/render.h"

namespace glacialis {

namespace {

struct Terminal {
  int in = 0;
  int out = 1;
  bool inIsTty = false;
  int ttyFd = -1;   // the terminal whose settings were changed
  termios saved{};  // its settings as found
  int rows = kScreenRows;
  int cols = kScreenCols;
  int wake[2] = {-1, -1};    // self-pipe: a signal wakes the key wait
  bool layoutKnown = false;  // the picture's place on the terminal is decided
  bool lineMode = false;     // sentences instead of the screen
  std::string lastLine;      // the sentence last written, in line mode
  const char* lineEnd = "\n";
  Display display;     // what the terminal shows
  std::string output;  // bytes for the terminal, written once per frame
  KeyDecoder keys{TextMode::kUtf8};
};

Terminal gTerminal;

// The changes made to the terminal's modes, each with what undoes it.
struct ModeChange {
  const char* apply;
  const char* undo;
};
constexpr ModeChange kModeChanges[] = {
    {"\x1b[?25l", "\x1b[?25h"},  // cursor hidden (DECTCEM)
    {"\x1b[?7l", "\x1b[?7h"},    // auto-wrap off (DECAWM)
    {"", "\x1b[0m\x1b(B"},       // colours and the G0 set, as the renderer changes them
};
constexpr char kClearAll[] = "\x1b[0m\x1b[H\x1b[2J";

// The one guard over the terminal: every change is recorded with what undoes
// it, and RestoreTerminal undoes them newest first, exactly once. The undo
// bytes are composed when the changes are made, so that a signal handler
// only has to write them.
constexpr std::size_t UndoBytes() {
  std::size_t n = 0;
  for (const ModeChange& change : kModeChanges) n += std::char_traits<char>::length(change.undo);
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

// Puts the modes the program runs in into the output; `record` the first
// time, so that the guard knows how to undo them.
void ApplyModes(bool record) {
  if (gTerminal.lineMode) return;  // text only: the terminal's modes stay as they are
  for (const ModeChange& change : kModeChanges) {
    gTerminal.output += change.apply;
    if (record) RecordUndo(change.undo);
  }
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
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 1000);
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
  const bool drawnOn = gGuard.undoLength > 0;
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

// Sends the pending bytes; false when the terminal has gone away.
bool TryFlush() {
  Terminal& t = gTerminal;
  const bool sent = WriteAll(t.out, t.output.data(), t.output.size());
  t.output.clear();
  return sent;
}

void Flush() {
  if (!TryFlush()) Vanish();
}

void QuerySize() {
  winsize ws{};
  const int fd = isatty(gTerminal.out) ? gTerminal.out : gTerminal.ttyFd;
  if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    gTerminal.rows = ws.ws_row;
    gTerminal.cols = ws.ws_col;
  }
}

// The terminal's contents are unknown (start, resize, resume): the next
// frame decides afresh how the picture fits, and repaints it all.
void Repaint() { gTerminal.layoutKnown = false; }

// Decides how the model goes onto the terminal as it is now: whole; without
// the rows at its top that hold only blanks of one colour, as many as the
// terminal is short of 25; or, when a row with anything drawn on it would be
// lost, not at all, with a notice of the size needed instead. Whatever lies
// outside the picture is cleared when the layout changes.
void Fit(const Screen& screen) {
  Terminal& t = gTerminal;
  Display& d = t.display;
  const int missing = t.rows < kScreenRows ? kScreenRows - t.rows : 0;
  const int plain = missing == 0 && t.cols >= kScreenCols ? 0 : PlainTopRows(screen);
  const bool fits = t.cols >= kScreenCols && plain >= missing;
  if (t.layoutKnown && fits == !d.suppressed && (!fits || d.rowOffset == missing)) return;
  InvalidateDisplay(d);
  if (!fits || t.rows > kScreenRows || t.cols > kScreenCols || d.suppressed) t.output += kClearAll;
  d.suppressed = !fits;
  d.rowOffset = fits ? missing : 0;
  t.layoutKnown = true;
  if (!fits) {
    std::string& out = t.output;
    // The rows the screen needs: all but those the rule may leave out.
    const int needed = kScreenRows - (plain < kScreenRows ? plain : kScreenRows - 1);
    out += "Glacialis needs\r\nan 80x";
    AppendDecimal(out, needed);
    out += " terminal;\r\nthis one is ";
    AppendDecimal(out, t.cols);
    out.push_back('x');
    AppendDecimal(out, t.rows);
    out.push_back('.');
  }
}

// Brings the terminal to the model, fitted as above.
void Draw(Screen& screen) {
  Fit(screen);
  RenderFrame(screen, gTerminal.display, gTerminal.output);
}

// Line mode: the screen's sentence, once for each change.
void WriteSentence(const Screen& screen) {
  Terminal& t = gTerminal;
  const std::string sentence = ScreenSentence(screen);
  if (sentence.empty() || sentence == t.lastLine) return;
  t.lastLine = sentence;
  t.output += EncodePlainText(sentence, t.display.options.glyphMode);
  t.output += t.lineEnd;
}

void ShowFrame(Screen& screen) {
  if (gTerminal.lineMode) {
    WriteSentence(screen);
  } else {
    Draw(screen);
  }
  Flush();
}

void Suspend(const Screen& screen) {
  if (!gTerminal.lineMode) RenderCursor(screen, gTerminal.display, gTerminal.output);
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
  EnterRawMode();
  ApplyModes(false);
  QuerySize();
  Repaint();
}

void HandleSignals(Screen& screen) {
  if (gTerminateSignal != 0) {
    const int sig = gTerminateSignal;
    if (!gTerminal.lineMode) RenderCursor(screen, gTerminal.display, gTerminal.output);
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
  ShowFrame(screen);
}

// Waits for the next key: on a terminal through the key decoder, otherwise
// one byte per key. Reads one byte at a time, so nothing past the key that
// ends the program is taken from the input. False at the end of the input.
bool NextKey(Screen& screen, KeyPress& key) {
  Terminal& t = gTerminal;
  for (;;) {
    if (TakeKey(t.keys, key)) return true;
    if (gTerminateSignal != 0 || gSuspend != 0 || gContinued != 0 || gResized != 0)
      HandleSignals(screen);
    const auto wait = t.inIsTty ? DecoderWait(t.keys) : std::chrono::milliseconds{0};
    pollfd fds[2] = {{t.in, POLLIN, 0}, {t.wake[0], POLLIN, 0}};
    const int ready = poll(fds, 2, wait.count() > 0 ? static_cast<int>(wait.count()) : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal: the flags say which
      Fail("cannot wait for a key");
    }
    if (ready == 0) {
      DecodeIdle(t.keys, wait);
      continue;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      char drain[16];
      const ssize_t ignored = read(t.wake[0], drain, sizeof drain);
      (void)ignored;
    }
    if (fds[0].revents == 0) continue;
    unsigned char byte = 0;
    const ssize_t n = read(t.in, &byte, 1);
    if (n == 1) {
      if (!t.inIsTty) {
        key = CharKey(byte);
        return true;
      }
      DecodeByte(t.keys, byte);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      if (t.inIsTty) Vanish();  // the terminal has gone away
      return false;
    }
  }
}

}  // namespace

// The character set of the locale, read from LC_ALL, LC_CTYPE and LANG as
// setlocale(3) would choose among them, without loading the locale: the
// codeset after the '.', compared without case, '-' or '_'. A language
// without a codeset ("de_DE") has glibc's default, ISO 8859-1.
GlyphMode LocaleGlyphMode() {
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(var);
    if (name != nullptr && name[0] != 0) break;
  }
  if (name == nullptr || name[0] == 0 || std::strcmp(name, "C") == 0 ||
      std::strcmp(name, "POSIX") == 0) {
    return GlyphMode::kAscii;
  }
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return GlyphMode::kLatin1;
  char codeset[32];
  std::size_t n = 0;
  for (const char* c = dot + 1; *c != 0 && *c != '@' && n + 1 < sizeof codeset; ++c) {
    if (*c == '-' || *c == '_') continue;
    codeset[n++] = static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
  }
  codeset[n] = 0;
  if (std::strcmp(codeset, "utf8") == 0) return GlyphMode::kUtf8;
  if (std::strcmp(codeset, "iso88591") == 0 || std::strcmp(codeset, "iso885915") == 0 ||
      std::strcmp(codeset, "latin1") == 0) {
    return GlyphMode::kLatin1;
  }
  return GlyphMode::kAscii;
}

namespace {

ColorMode EnvironmentColorMode() {
  const char* colorterm = std::getenv("COLORTERM");
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    return ColorMode::kTrueColor;
  }
  return ColorMode::kAnsi16;
}

// The host's functions.
void HostPresent(void*, Screen& screen) { ShowFrame(screen); }

void HostBell(void*, Screen& screen) {
  if (!gTerminal.lineMode) Draw(screen);
  gTerminal.output.push_back('\a');
}

bool HostNextKey(void*, Screen& screen, KeyPress& key) { return NextKey(screen, key); }

// A terminal too narrow for the picture: blanks in light grey on black over
// all of it, so that no notice and no other colour is left behind.
void ClearInEndColours() {
  Terminal& t = gTerminal;
  std::string& out = t.output;
  if (t.display.options.colorMode == ColorMode::kMonochrome) {
    out += "\x1b[0m";
  } else if (t.display.options.colorMode == ColorMode::kTrueColor) {
    out += "\x1b[0;38;2;170;170;170;48;2;0;0;0m";
  } else {
    out += "\x1b[0;37;40m";
  }
  for (int row = 1; row <= t.rows; ++row) {
    out += "\x1b[";
    AppendDecimal(out, row);
    out += "H";
    out.append(static_cast<std::size_t>(t.cols), ' ');
  }
  out += "\x1b[H";
}

void HostEnd(void*, Screen& screen, int status, std::string_view message) {
  Terminal& t = gTerminal;
  if (t.lineMode) {
    WriteSentence(screen);
  } else {
    t.display.blanksExact = true;
    Draw(screen);
    if (t.display.suppressed) ClearInEndColours();
    RenderCursor(screen, t.display, t.output);
  }
  Flush();
  RestoreTerminal();
  if (!message.empty()) {
    // On a line of its own: in line mode the last sentence ended its line.
    std::string text = t.lineMode ? "" : "\r\n";
    text += message;
    text += t.lineMode ? "\n" : "\r\n";
    const bool ignored = WriteAll(t.out, text.data(), text.size());
    (void)ignored;
  }
  std::exit(status);
}

}  // namespace

Host StartTerminal(int inFd, int outFd, const TerminalOptions& terminalOptions) {
  Terminal& t = gTerminal;
  t.lineMode = terminalOptions.lineMode;
  t.in = inFd;
  t.out = outFd;
  t.inIsTty = isatty(inFd) != 0;
  const bool outIsTty = isatty(outFd) != 0;
  t.ttyFd = t.inIsTty ? inFd : outIsTty ? outFd : -1;
  if (t.ttyFd >= 0 && tcgetattr(t.ttyFd, &t.saved) != 0) t.ttyFd = -1;

  DisplayOptions options;
  options.colorMode = terminalOptions.monochrome ? ColorMode::kMonochrome : EnvironmentColorMode();
  options.glyphMode = LocaleGlyphMode();
  InitDisplay(t.display, options);
  t.output.reserve(16384);
  // Input beyond ASCII is taken as UTF-8 unless the locale says Latin-1: in
  // an ASCII locale a character typed still comes as one key, not several.
  t.keys =
      KeyDecoder(options.glyphMode == GlyphMode::kLatin1 ? TextMode::kLatin1 : TextMode::kUtf8);

  // Set up before the terminal is touched, so that a failure leaves it as
  // it was.
  if (pipe(t.wake) != 0) Fail("cannot start: pipe");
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
  return Host{.context = &t,
              .present = HostPresent,
              .bell = HostBell,
              .nextKey = HostNextKey,
              .end = HostEnd};
}

}  // namespace glacialis
