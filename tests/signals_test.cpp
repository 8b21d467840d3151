// Every way out leaves the terminal as it was found: signals sent by other
// processes, crashes, suspend and resume, resizing, and a terminal that
// goes away.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "calc/key_loop.h"
#include "calc/screens.h"
#include "process_facts.h"
#include "session.h"

using namespace glacialis;

namespace {

using std::chrono::milliseconds;

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The program started as a shell starts a foreground job, on its main
// screen.
bool StartAsJob(Session& s) {
  PtyOptions options;
  options.jobControl = true;
  return s.Start(options) && s.ToMainScreen();
}

bool SettingsRestored(const PtyProgram& p) {
  termios now{};
  tcgetattr(p.slave, &now);
  return SameSettings(p.before, now);
}

TEST(Signals, EachSignalRestoresTheTerminalAndEndsByThatSignal) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) {
    Session s;
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.ToMainScreen());
    ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72)));
    kill(s.p.pid, sig);
    ASSERT_TRUE(WaitExit(s.p)) << strsignal(sig);
    EXPECT_TRUE(WIFSIGNALED(s.p.status)) << strsignal(sig);
    EXPECT_EQ(WTERMSIG(s.p.status), sig) << strsignal(sig);
    EXPECT_TRUE(SettingsRestored(s.p)) << strsignal(sig);
    EXPECT_TRUE(s.p.vt.cursorVisible) << strsignal(sig);
  }
}

TEST(Signals, SuspendRestoresAndResumeRepaintsTheWholeScreen) {
  Session s;
  ASSERT_TRUE(StartAsJob(s));
  ASSERT_TRUE(s.Key("T", CharKey('T')));
  kill(s.p.programPid, SIGTSTP);
  // Stopped, with the terminal put back and the cursor shown first, where
  // the program's cursor is (after the readout's last field).
  EXPECT_TRUE(PumpUntil(s.p, [&] {
    return ProcessState(s.p.programPid) == 'T' && s.p.vt.cursorVisible && SettingsRestored(s.p);
  }));
  int row = 0;
  int col = 0;
  VtCursor(s.p.vt, row, col);
  EXPECT_EQ(row, s.model.screen().cursorRow);
  EXPECT_EQ(col, s.model.screen().cursorCol);
  // While it is stopped, the screen is scribbled over (as a shell would).
  VtFeed(s.p.vt, "\x1b[0m\x1b[2J\x1b[Hsuspended");
  kill(s.p.programPid, SIGCONT);
  ASSERT_TRUE(s.ShowsModel()) << s.Diff();
  EXPECT_FALSE(s.p.vt.cursorVisible);
  EXPECT_FALSE(SettingsRestored(s.p));  // raw mode again
  ASSERT_TRUE(s.Key("\x1b[B", ExtendedKey(80))) << s.Diff();
  Send(s.p, "\x1b");
  ASSERT_TRUE(WaitExit(s.p));
  EXPECT_TRUE(WIFEXITED(s.p.status));
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
  EXPECT_TRUE(SettingsRestored(s.p));
}

// Stopped and continued by another process (not by its own Ctrl+Z): while
// it was stopped the shell put the terminal back in its own modes and drew
// on it; the continue alone brings raw mode and the whole picture back,
// before any key, and the keys after it send only their changes.
TEST(Signals, AStopFromOutsideAndAContinueRepaintAtOnceInRawMode) {
  Session s;
  ASSERT_TRUE(StartAsJob(s));
  kill(s.p.programPid, SIGSTOP);
  ASSERT_TRUE(PumpUntil(s.p, [&] { return ProcessState(s.p.programPid) == 'T'; }));
  tcsetattr(s.p.slave, TCSANOW, &s.p.before);  // the shell's own modes
  VtFeed(s.p.vt, "\x1b[0m\x1b[2J\x1b[?25h\x1b[Hstopped");
  kill(s.p.programPid, SIGCONT);
  ASSERT_TRUE(s.ShowsModel()) << s.Diff();
  EXPECT_FALSE(s.p.vt.cursorVisible);
  EXPECT_TRUE(PumpUntil(s.p, [&] { return !SettingsRestored(s.p); })) << "not raw again";
  PumpFor(s.p, milliseconds{50});
  const std::size_t before = s.p.output.size();
  ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72))) << s.Diff();
  PumpFor(s.p, milliseconds{20});
  EXPECT_LT(s.p.output.size() - before, 100U) << "the key after the continue repainted all";
}

// A stop and a continue right after a key, again and again, the stop 0 to
// 3 ms after the key: each continue brings the picture back with no key.
// (A continue between the flags' check and the wait itself is a window of
// microseconds that a stop from outside does not hit on purpose: the shim's
// test below raises it there.)
TEST(Signals, AContinueAfterEveryKeyRepaintsWithoutAKey) {
  Session s;
  ASSERT_TRUE(StartAsJob(s));
  const KeyForm arrows[] = {{"\x1b[A", ExtendedKey(kKeyUp)},
                            {"\x1b[B", ExtendedKey(kKeyDown)},
                            {"\x1b[C", ExtendedKey(kKeyRight)},
                            {"\x1b[D", ExtendedKey(kKeyLeft)}};
  for (int i = 0; i < 24; ++i) {
    // The stop follows the key by 0 to 3 ms: the key is read, being
    // answered, or answered and the wait begun again.
    Send(s.p, arrows[i % 4].bytes);
    s.ModelKey(arrows[i % 4].press);
    std::this_thread::sleep_for(std::chrono::microseconds((i % 8) * 400));
    kill(s.p.programPid, SIGSTOP);
    ASSERT_TRUE(PumpUntil(s.p, [&] { return ProcessState(s.p.programPid) == 'T'; })) << i;
    VtFeed(s.p.vt, "\x1b[0m\x1b[2J\x1b[Hstopped");
    kill(s.p.programPid, SIGCONT);
    ASSERT_TRUE(s.ShowsModel(milliseconds{5000})) << "continue " << i << "\n" << s.Diff();
  }
  Send(s.p, "\x1b");
  ASSERT_TRUE(WaitExit(s.p));
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
}

#ifdef GLACIALIS_SIGNAL_RACE_SHIM
constexpr const char* kRaceShim = GLACIALIS_SIGNAL_RACE_SHIM;
#else
constexpr const char* kRaceShim = nullptr;
#endif

std::string TriggerFile(const char* name) {
  return ::testing::TempDir() + "glacialis-" + name + "-" + std::to_string(getpid());
}

// The program with tests/signal_race_shim.cpp preloaded (not under a
// checker, which would take the preload), at the main screen; then the
// shim is armed through `variable` by creating `file`.
bool StartArmed(Session& s, const char* variable, const std::string& file) {
  PtyOptions options;
  options.env = {std::string("LD_PRELOAD=") + kRaceShim, std::string(variable) + "=" + file};
  options.wrapper = {"/usr/bin/env"};
  return s.Start(options) && s.ToMainScreen() && std::ofstream(file).good();
}

#define GLACIALIS_NEEDS_RACE_SHIM() \
  if (kRaceShim == nullptr)         \
  GTEST_SKIP() << "the signal shim needs Linux's LD_PRELOAD and a build without sanitizers"

// A SIGCONT that comes after the key loop looked for signals and just
// before its wait begins (raised there by the shim): the self-pipe ends the
// wait at once and the terminal is painted anew with no key. The terminal
// is cleared first, so that only a whole repaint shows the screen again.
TEST(Signals, AContinueJustBeforeTheWaitRepaintsWithoutAKey) {
  GLACIALIS_NEEDS_RACE_SHIM();
  const std::string file = TriggerFile("cont");
  Session s;
  ASSERT_TRUE(StartArmed(s, "GLACIALIS_CONT_BEFORE_WAIT", file));
  VtFeed(s.p.vt, "\x1b[0m\x1b[2J\x1b[H");
  // The key's answer, then the wait after it, where the shim raises SIGCONT.
  Send(s.p, "\x1b[A");
  s.ModelKey(ExtendedKey(kKeyUp));
  EXPECT_TRUE(s.ShowsModel(milliseconds{2000})) << "no repaint after the continue\n" << s.Diff();
  EXPECT_NE(access(file.c_str(), F_OK), 0) << "the shim did not fire";
  (void)unlink(file.c_str());
  Send(s.p, "\x1b");
  ASSERT_TRUE(WaitExit(s.p));
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
}

// Stopped between the bytes of a key (the shim stops the process after the
// first, with more behind it), the bytes are taken away while it is stopped
// (another reader of the terminal, or a flush). At the resume the count of
// waiting bytes is forgotten: the program waits again instead of reading
// bytes that are gone, so the lone Esc it holds ends it after the usual
// pause, with no further byte.
TEST(Signals, BytesCountedAsWaitingAreForgottenAtAResume) {
  GLACIALIS_NEEDS_RACE_SHIM();
  const std::string file = TriggerFile("stop");
  Session s;
  ASSERT_TRUE(StartArmed(s, "GLACIALIS_STOP_AFTER_BYTE", file));
  Send(s.p, "\x1b[A\x1b[B");
  ASSERT_TRUE(PumpUntil(s.p, [&] { return ProcessState(s.p.programPid) == 'T'; }))
      << "the shim did not stop the program";
  ASSERT_EQ(tcflush(s.p.slave, TCIFLUSH), 0);
  kill(s.p.programPid, SIGCONT);
  ASSERT_TRUE(WaitExit(s.p, milliseconds{3000})) << "the program read bytes that were gone";
  EXPECT_TRUE(WIFEXITED(s.p.status));
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
}

// A terminating signal: in the line view nothing but text reaches the
// terminal; in the screen view the colours, character set, wrapping and
// cursor are put back after the last frame.
TEST(Signals, TerminatingPutsBackOnlyWhatTheViewChanged) {
  {
    PtyProgram p;
    PtyOptions options;
    options.args = {"--plain"};
    ASSERT_TRUE(StartProgram(p, options));
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output.find("Continue.") != std::string::npos; }));
    Send(p, "x");
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output.find("feels like") != std::string::npos; }));
    kill(p.pid, SIGTERM);
    ASSERT_TRUE(WaitExit(p));
    PumpFor(p, milliseconds{30});
    EXPECT_TRUE(WIFSIGNALED(p.status) && WTERMSIG(p.status) == SIGTERM);
    EXPECT_EQ(p.output.find('\x1b'), std::string::npos) << p.output;
    EXPECT_TRUE(SettingsRestored(p));
    StopProgram(p);
  }
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  ASSERT_TRUE(s.Key("T", CharKey('T')));
  kill(s.p.pid, SIGTERM);
  ASSERT_TRUE(WaitExit(s.p));
  PumpFor(s.p, milliseconds{30});
  const std::string restore = "\x1b[0m\x1b(B\x1b[?7h\x1b[?25h";
  ASSERT_GE(s.p.output.size(), restore.size());
  EXPECT_EQ(s.p.output.substr(s.p.output.size() - restore.size()), restore);
  EXPECT_TRUE(s.p.vt.cursorVisible);
}

TEST(Signals, ResizeSmallerShowsANoticeAndBackShowsTheScreen) {
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  const int sizes[][2] = {{30, 100}, {20, 60}, {25, 80}, {23, 80}, {25, 79}, {40, 132}, {25, 80}};
  for (const auto& size : sizes) {
    const int rows = size[0];
    const int cols = size[1];
    ResizePty(s.p, rows, cols);
    const bool fits = rows >= 24 && cols >= 80;
    if (fits) {
      ASSERT_TRUE(s.ShowsModel()) << rows << "x" << cols << "\n" << s.Diff();
      // Outside the 80x25 picture the terminal is cleared.
      if (cols > 80) {
        EXPECT_EQ(VtCellAt(s.p.vt, 1, cols).code, ' ');
      }
    } else {
      ASSERT_TRUE(PumpUntil(s.p, [&] { return VtCellAt(s.p.vt, 1, 1).code == 'G'; }))
          << rows << "x" << cols;
      // Keys still act while the notice is shown.
      Send(s.p, "\x1b[A");
      s.ModelKey(ExtendedKey(72));
      PumpFor(s.p, milliseconds{50});
    }
  }
  ASSERT_TRUE(s.Key("\x1b[C", ExtendedKey(77))) << s.Diff();
  EXPECT_EQ(s.state().temperature, 33);  // three Ups while the notice was shown
}

// A resize repaints once; the keys after it send only what they change.
TEST(Signals, KeysAfterAResizeSendOnlyTheirChanges) {
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  ResizePty(s.p, 30, 100);
  ASSERT_TRUE(s.ShowsModel()) << s.Diff();
  ResizePty(s.p, 25, 80);
  ASSERT_TRUE(s.ShowsModel()) << s.Diff();
  PumpFor(s.p, milliseconds{50});
  for (int i = 0; i < 4; ++i) {
    const std::size_t before = s.p.output.size();
    ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72))) << s.Diff();
    PumpFor(s.p, milliseconds{20});
    EXPECT_LT(s.p.output.size() - before, 100U) << "key " << i << " after the resize";
  }
}

// With the terminal not reading (a write blocked on a full pty), SIGTERM
// still ends the program by that signal once the output drains.
TEST(Signals, TerminateWhileAWriteIsBlockedEndsByTheSignal) {
  GLACIALIS_NEEDS_PROC();
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  // Each resize repaints the whole screen; nobody reads, so the pty fills
  // and the program blocks in write(2), as /proc/PID/syscall shows.
  const auto inWrite = [&s] { return InWrite(s.p.programPid); };
  bool blocked = false;
  for (int i = 0; i < 400 && !blocked; ++i) {
    ResizePty(s.p, i % 2 == 0 ? 26 : 25, 80);
    std::this_thread::sleep_for(milliseconds{5});
    blocked = inWrite() && ProcessState(s.p.programPid) == 'S';
  }
  ASSERT_TRUE(blocked) << "the program never blocked writing";
  kill(s.p.programPid, SIGTERM);
  ASSERT_TRUE(WaitExit(s.p));
  EXPECT_TRUE(WIFSIGNALED(s.p.status));
  EXPECT_EQ(WTERMSIG(s.p.status), SIGTERM);
  EXPECT_TRUE(SettingsRestored(s.p));
}

// A setup step that fails (here pipe(2), with no descriptor left) stops the
// program at once with a message and status 1, the terminal untouched.
TEST(Signals, FailedSetupSaysSoAndLeavesTheTerminalAlone) {
  PtyProgram p;
  PtyOptions options;
  options.program = "/bin/sh";
  // Not under a checker (GLACIALIS_TEST_WRAPPER): valgrind keeps descriptors
  // of its own and will not let the limit be lowered.
  options.wrapper = {"/usr/bin/env"};
  // Descriptors 3-9 closed first, as the test runner may pass some on: the
  // loader then has descriptor 3 for its libraries, and pipe(2) finds no
  // second one below the limit.
  options.args = {
      "-c",
      std::string("exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 4 && exec ") + ProgramPath()};
  ASSERT_TRUE(StartProgram(p, options));
  ASSERT_TRUE(WaitExit(p));
  PumpFor(p, milliseconds{50});
  EXPECT_TRUE(WIFEXITED(p.status));
  EXPECT_EQ(WEXITSTATUS(p.status), 1);
  EXPECT_NE(p.output.find("glacialis: cannot start: pipe"), std::string::npos) << p.output;
  EXPECT_EQ(p.output.find('\x1b'), std::string::npos) << "no control sequence before the failure";
  EXPECT_TRUE(SettingsRestored(p));
  StopProgram(p);
}

// The terminal closed under it (a window or a pane killed): the program
// ends within a second by the SIGHUP the terminal sends, as the manual
// says, never by reading the end of its input first (status 1).
TEST(Signals, ClosingTheTerminalEndsTheProgramBySigHup) {
  for (int round = 0; round < 5; ++round) {
    Session s;
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.ToMainScreen());
    close(s.p.slave);
    s.p.slave = -1;
    close(s.p.master);
    s.p.master = -1;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() - start < milliseconds{1000}) {
      if (waitpid(s.p.pid, &status, WNOHANG) == s.p.pid) {
        ended = true;
        break;
      }
      std::this_thread::sleep_for(milliseconds{5});
    }
    ASSERT_TRUE(ended);
    s.p.exited = true;
    EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round << ": status " << status;
    EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, SIGHUP) << "round " << round;
  }
}

// A shell's kill %1 on the stopped program: SIGTERM, then SIGCONT, to the
// job in the background (the shell took the terminal back at the stop).
// The program ends by SIGTERM at once, its terminal already put back; it
// never stops again for taking the terminal from the background.
TEST(Signals, SuspendedThenKilledEndsAtOnce) {
  Session s;
  PtyOptions options;
  options.jobControl = true;
  options.backgroundWhenStopped = true;
  ASSERT_TRUE(s.Start(options));
  ASSERT_TRUE(s.ToMainScreen());
  ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72)));
  kill(s.p.programPid, SIGTSTP);
  ASSERT_TRUE(
      PumpUntil(s.p, [&] { return ProcessState(s.p.programPid) == 'T' && SettingsRestored(s.p); }));
  kill(s.p.programPid, SIGTERM);
  kill(s.p.programPid, SIGCONT);
  ASSERT_TRUE(WaitExit(s.p, milliseconds{2000})) << "state " << ProcessState(s.p.programPid);
  EXPECT_TRUE(WIFSIGNALED(s.p.status));
  EXPECT_EQ(WIFSIGNALED(s.p.status) ? WTERMSIG(s.p.status) : 0, SIGTERM);
  EXPECT_TRUE(SettingsRestored(s.p));
}

// A terminal that has stopped reading (flow-controlled, a hung ssh): one
// SIGTERM ends the program within a second or so, by that signal, though
// neither its last frame nor its restore can be written.
TEST(Signals, ATerminalThatStoppedReadingHoldsUpTheEndAtMostASecond) {
  GLACIALIS_NEEDS_PROC();
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  bool blocked = false;
  for (int i = 0; i < 400 && !blocked; ++i) {
    ResizePty(s.p, i % 2 == 0 ? 26 : 25, 80);
    std::this_thread::sleep_for(milliseconds{5});
    blocked = InWrite(s.p.programPid) && ProcessState(s.p.programPid) == 'S';
  }
  ASSERT_TRUE(blocked) << "the program never blocked writing";
  kill(s.p.programPid, SIGTERM);
  // Nothing read meanwhile: the terminal stays full.
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  bool ended = false;
  while (std::chrono::steady_clock::now() - start < milliseconds{3000}) {
    if (waitpid(s.p.pid, &status, WNOHANG) == s.p.pid) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(milliseconds{10});
  }
  ASSERT_TRUE(ended) << "still writing after 3 s";
  s.p.exited = true;
  s.p.status = status;
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, SIGTERM);
}

TEST(Signals, MixedWellFormedAndMalformedStreamsRingOnceForEachUnknown) {
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  const KeyForm forms[] = {
      {"\x1b[?1049h", ExtendedKey(255)},  {"\x1b[>1;2;3c", ExtendedKey(255)},
      {"\x1b[38;5;1m", ExtendedKey(255)}, {"\x1b[[Q", ExtendedKey(255)},
      {"\x1bO;A", ExtendedKey(255)},      {"\x1b[1;2;3~", ExtendedKey(255)},
      {"\x1b[A", ExtendedKey(72)},        {"\x1bOD", ExtendedKey(75)},
      {"\x1b[1;2:3B", ExtendedKey(255)},  {"\x1b[ q", ExtendedKey(255)},
  };
  std::string stream;
  for (int round = 0; round < 5; ++round) {
    for (const KeyForm& f : forms) {
      stream += f.bytes;
      s.ModelKey(f.press);
    }
  }
  Send(s.p, stream);
  ASSERT_TRUE(s.ShowsModel()) << s.Diff() << " bells " << s.p.vt.bells << " of " << s.bells();
  EXPECT_EQ(s.bells(), 40);
  EXPECT_FALSE(s.p.exited);
}

// Output into a pipe whose reader has gone: the write fails with EPIPE and
// the program ends at once, quietly, with status 1 (not killed by SIGPIPE).
TEST(Signals, OutputThatFailsEndsTheProgramPromptly) {
  int in = -1;
  int out = -1;
  const pid_t pid = StartPiped(nullptr, in, out);
  ASSERT_GT(pid, 0);
  char title[256];
  ASSERT_GT(read(out, title, sizeof title), 0);  // the title screen is being written
  close(out);                                    // and nobody reads any more
  ASSERT_EQ(write(in, "x", 1), 1);               // the main screen must be written now
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  bool ended = false;
  while (std::chrono::steady_clock::now() - start < milliseconds{1000}) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(milliseconds{5});
  }
  close(in);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Where raise cannot end the process (the first process of a PID
// namespace ignores a signal it has no handler for), a terminating signal
// still ends it, with the status a shell would give it: 128 + the signal.
TEST(Signals, WhereRaiseCannotKillTheStatusIs128PlusTheSignal) {
  if (access("/proc/self/task", R_OK) != 0) GTEST_SKIP() << "no /proc here (Linux only)";
  if (std::system("unshare --pid --fork --kill-child true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no PID namespace here (unshare refused)";
  }
  PtyProgram p;
  PtyOptions options;
  options.wrapper = {"/usr/bin/unshare", "--pid", "--fork", "--kill-child"};
  ASSERT_TRUE(StartProgram(p, options));
  ASSERT_TRUE(PumpUntil(p, [&] { return p.output.find("Continue") != std::string::npos; }));
  // The program is unshare's one child: PID 1 inside, this number outside.
  std::ifstream children("/proc/" + std::to_string(p.pid) + "/task/" + std::to_string(p.pid) +
                         "/children");
  pid_t program = 0;
  ASSERT_TRUE(children >> program);
  kill(program, SIGTERM);
  ASSERT_TRUE(WaitExit(p));
  EXPECT_TRUE(WIFEXITED(p.status) && WEXITSTATUS(p.status) == 128 + SIGTERM) << p.status;
  EXPECT_TRUE(SettingsRestored(p));
  StopProgram(p);
}

}  // namespace
