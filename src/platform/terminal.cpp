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

#include "console/console.h"

namespace {

struct Terminal {
  int in = 0;
  int out = 1;
  bool inIsTty = false;
  int ttyFd = -1;   // the terminal whose settings were changed
  termios saved{};  // its settings as found
  int rows = kScreenRows;
  int cols = kScreenCols;
  int wake[2] = {-1, -1};  // self-pipe: a signal wakes the key wait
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
struct Guard {
  bool settingsChanged = false;  // termios: the first change, undone last
  char undo[64] = {};            // control sequences, newest change first
  std::size_t undoLength = 0;
  std::atomic<bool> restored{false};
};
Guard gGuard;

void RecordUndo(const char* undo) {
  const std::size_t n = std::strlen(undo);
  if (gGuard.undoLength + n > sizeof gGuard.undo) return;
  std::memmove(gGuard.undo + n, gGuard.undo, gGuard.undoLength);
  std::memcpy(gGuard.undo, undo, n);
  gGuard.undoLength += n;
}

// Puts the modes the program runs in into the output; `record` the first
// time, so that the guard knows how to undo them.
void ApplyModes(Console& con, bool record) {
  for (const ModeChange& change : kModeChanges) {
    con.output += change.apply;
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
    } else if (n < 0 && errno == EINTR) {
      if (gTerminateSignal != 0) return true;  // dying anyway: do not block here
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 1000);
    } else {
      return false;
    }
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

void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;  // no SA_RESTART: a signal ends the key wait
  sigaction(sig, &sa, nullptr);
}

void InstallHandlers() {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) Handle(sig, OnTerminate, 0);
  Handle(SIGTSTP, OnSuspend, 0);
  Handle(SIGCONT, OnContinue, 0);
  Handle(SIGWINCH, OnResize, 0);
  Handle(SIGPIPE, SIG_IGN, 0);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL})
    Handle(sig, OnFatal, static_cast<int>(SA_RESETHAND | SA_NODEFER));
  std::set_terminate(OnTerminateException);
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

// Sends the pending bytes; false when the terminal has gone away.
bool TryFlush(Console& con) {
  const bool sent = WriteAll(gTerminal.out, con.output.data(), con.output.size());
  con.output.clear();
  return sent;
}

void Flush(Console& con) {
  if (!TryFlush(con)) Vanish();
}

void QuerySize() {
  winsize ws{};
  const int fd = isatty(gTerminal.out) ? gTerminal.out : gTerminal.ttyFd;
  if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    gTerminal.rows = ws.ws_row;
    gTerminal.cols = ws.ws_col;
  }
}

// The terminal's contents are unknown (start, resize, resume): clear what
// lies outside the 80x25 picture and repaint it all, or, in a terminal too
// small for it, say so instead.
void Repaint(Console& con) {
  Terminal& t = gTerminal;
  Display& d = con.display;
  InvalidateDisplay(d);
  const bool fits = t.rows >= kScreenRows && t.cols >= kScreenCols;
  if (!fits || t.rows > kScreenRows || t.cols > kScreenCols || d.suppressed)
    con.output += kClearAll;
  d.suppressed = !fits;
  if (!fits) {
    std::string& out = con.output;
    out += "Glacialis needs\r\nan 80x25 terminal;\r\nthis one is ";
    AppendDecimal(out, t.cols);
    out.push_back('x');
    AppendDecimal(out, t.rows);
    out.push_back('.');
  }
}

void Suspend(Console& con) {
  RenderCursor(con);
  Flush(con);
  RestoreTerminal();
  (void)signal(SIGTSTP, SIG_DFL);
  (void)raise(SIGTSTP);  // stops here until SIGCONT
  Handle(SIGTSTP, OnSuspend, 0);
  gSuspend = 0;
  gContinued = 1;
}

void Resume(Console& con) {
  gGuard.restored.store(false);
  EnterRawMode();
  ApplyModes(con, false);
  QuerySize();
  Repaint(con);
}

void HandleSignals(Console& con) {
  if (gTerminateSignal != 0) {
    const int sig = gTerminateSignal;
    RenderCursor(con);
    (void)TryFlush(con);  // the terminal may be gone already (SIGHUP)
    RestoreTerminal();
    (void)signal(sig, SIG_DFL);
    (void)raise(sig);
    _exit(128 + sig);
  }
  if (gSuspend != 0) Suspend(con);
  if (gContinued != 0) {
    gContinued = 0;
    gResized = 0;
    Resume(con);
  }
  if (gResized != 0) {
    gResized = 0;
    QuerySize();
    Repaint(con);
  }
  PresentFrame(con);
}

enum class ReadResult : std::uint8_t { kKey, kEnd };

// Waits for the next key: on a terminal through the key decoder, otherwise
// one byte per key. Reads one byte at a time, so nothing past the key that
// ends the program is taken from the input.
ReadResult NextKey(Console& con, KeyPress& key) {
  Terminal& t = gTerminal;
  PresentFrame(con);
  for (;;) {
    if (TakeKey(con.keys, key)) return ReadResult::kKey;
    if (gTerminateSignal != 0 || gSuspend != 0 || gContinued != 0 || gResized != 0)
      HandleSignals(con);
    const auto wait = t.inIsTty ? DecoderWait(con.keys) : std::chrono::milliseconds{0};
    pollfd fds[2] = {{t.in, POLLIN, 0}, {t.wake[0], POLLIN, 0}};
    const int ready = poll(fds, 2, wait.count() > 0 ? static_cast<int>(wait.count()) : -1);
    if (ready < 0) continue;  // EINTR: the flags say why
    if (ready == 0) {
      DecodeIdle(con.keys, wait);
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
      if (t.inIsTty) {
        DecodeByte(con.keys, byte);
      } else {
        key = CharKey(byte);
        return ReadResult::kKey;
      }
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      if (t.inIsTty) Vanish();  // the terminal has gone away
      return ReadResult::kEnd;
    }
  }
}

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

ColorMode EnvironmentColorMode() {
  const char* colorterm = std::getenv("COLORTERM");
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    return ColorMode::kTrueColor;
  }
  return ColorMode::kAnsi16;
}

}  // namespace

void StartTerminal(Console& con, int inFd, int outFd) {
  Terminal& t = gTerminal;
  t.in = inFd;
  t.out = outFd;
  t.inIsTty = isatty(inFd) != 0;
  const bool outIsTty = isatty(outFd) != 0;
  t.ttyFd = t.inIsTty ? inFd : outIsTty ? outFd : -1;
  if (t.ttyFd >= 0 && tcgetattr(t.ttyFd, &t.saved) != 0) t.ttyFd = -1;

  DisplayOptions options;
  options.colorMode = EnvironmentColorMode();
  options.glyphMode = LocaleGlyphMode();
  InitConsole(con, options);
  // Input beyond ASCII is taken as UTF-8 unless the locale says Latin-1: in
  // an ASCII locale a character typed still comes as one key, not several.
  con.keys.utf8 = options.glyphMode != GlyphMode::kLatin1;
  con.keys.latin1 = options.glyphMode == GlyphMode::kLatin1;

  if (pipe(t.wake) == 0) {
    for (int fd : t.wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  InstallHandlers();
  EnterRawMode();
  // Line feeds move straight down only where output processing is off on
  // the terminal being written to.
  con.display.options.rawLineFeed =
      gGuard.settingsChanged && outIsTty && (t.ttyFd == outFd || t.inIsTty);
  ApplyModes(con, true);
  QuerySize();
  Repaint(con);
}

void PresentFrame(Console& con) {
  RenderFrame(con);
  Flush(con);
}

KeyPress PollKey(Console& con) {
  KeyPress key;
  if (NextKey(con, key) == ReadResult::kEnd) EndProgram(con);
  return key;
}

KeyPress WaitKey(Console& con) {
  KeyPress key;
  if (NextKey(con, key) == ReadResult::kEnd) EndWithError(con, "Input past end of file", 255);
  return CharKey(key.codes[0]);
}

void EndProgram(Console& con) {
  RenderFrame(con);
  RenderCursor(con);
  Flush(con);
  RestoreTerminal();
  std::exit(0);
}

void EndWithError(Console& con, std::string_view message, int status) {
  RenderFrame(con);
  RenderCursor(con);
  Flush(con);
  RestoreTerminal();
  std::string text = "\r\n";
  text += message;
  text += "\r\n";
  const bool ignored = WriteAll(gTerminal.out, text.data(), text.size());
  (void)ignored;
  std::exit(status);
}
