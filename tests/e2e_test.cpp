// The real program in a real pty, read by a real terminal emulator: the
// screens, the keys of many terminals, the ways out, input that is not a
// terminal, and idling.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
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
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string GoldenPath(const std::string& name) {
  return std::string(GLACIALIS_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
}

// Compares the emulator's picture with a golden file kept in the repository;
// GLACIALIS_UPDATE_GOLDEN=1 writes the file instead.
// A golden picture without its top `rows` rows in each of its three grids:
// what a terminal that many rows short shows.
std::string WithoutTopRows(const std::string& picture, int rows) {
  std::istringstream in(picture);
  std::string out;
  std::string line;
  int inGrid = 0;
  while (std::getline(in, line)) {
    if (line.rfind("-- ", 0) == 0) {
      inGrid = 0;
      out += line + "\n";
      continue;
    }
    if (inGrid++ >= rows) out += line + "\n";
  }
  return out;
}

void ExpectGolden(const VtScreen& vt, const std::string& name) {
  const std::string picture = VtPicture(vt);
  const int shortBy = kScreenRows - vt.rows;
  if (shortBy == 0 && std::getenv("GLACIALIS_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(GoldenPath(name)) << picture;
    return;
  }
  std::ifstream in(GoldenPath(name));
  ASSERT_TRUE(in.good()) << "missing " << GoldenPath(name);
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(picture, WithoutTopRows(want.str(), shortBy)) << "screen differs from golden " << name;
}

TEST(Screens, TitleMainAndExitMatchTheGoldenPictures) {
  Session s;
  ASSERT_TRUE(s.Start()) << s.Diff();
  ExpectGolden(s.p.vt, "title");
  EXPECT_FALSE(s.p.vt.cursorVisible);
  EXPECT_FALSE(s.p.vt.altScreen);
  ASSERT_TRUE(s.ToMainScreen()) << s.Diff();
  ExpectGolden(s.p.vt, "main");
  for (const char* key : {"\x1b[A", "\x1b[A", "\x1b[C", "T", "W", "\x1b[D"}) {
    const auto form = std::find_if(KeyForms().begin(), KeyForms().end(), [key](const KeyForm& f) {
      return std::strcmp(f.bytes, key) == 0;
    });
    ASSERT_TRUE(s.Key(*form)) << s.Diff();
  }
  ExpectGolden(s.p.vt, "after_keys");
  EXPECT_EQ(s.p.vt.scrolledOff, 0);

  Send(s.p, "\x1b");
  ASSERT_TRUE(WaitExit(s.p));
  EXPECT_TRUE(WIFEXITED(s.p.status));
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
  ExpectGolden(s.p.vt, "exit");
  EXPECT_TRUE(s.p.vt.cursorVisible);
  int row = 0;
  int col = 0;
  VtCursor(s.p.vt, row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  termios after{};
  tcgetattr(s.p.slave, &after);
  EXPECT_TRUE(SameSettings(s.p.before, after));
  // Nothing is written after the clear but the terminal's own reset.
  const std::string tail = s.p.output.substr(s.p.output.rfind("\x1b[?25h") + 6);
  EXPECT_EQ(tail, "");
}

// After Esc every cell of the terminal is a blank in light grey on black,
// foreground included, with the cursor shown at the top left.
void ExpectEndScreen(const VtScreen& vt) {
  for (int r = 1; r <= vt.rows; ++r) {
    for (int c = 1; c <= vt.cols; ++c) {
      const VtCell cell = VtCellAt(vt, r, c);
      ASSERT_EQ(cell.code, ' ') << r << "," << c;
      ASSERT_EQ(cell.bg, kBlack) << r << "," << c;
      ASSERT_EQ(cell.fg, kLightGrey) << r << "," << c;
    }
  }
  int row = 0;
  int col = 0;
  VtCursor(vt, row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  EXPECT_TRUE(vt.cursorVisible);
}

// Esc ends the program with status 0 and leaves the end screen.
void ExpectEscEnds(PtyProgram& p) {
  Send(p, "\x1b");
  ASSERT_TRUE(WaitExit(p));
  PumpFor(p, milliseconds{50});
  EXPECT_EQ(WEXITSTATUS(p.status), 0);
  ExpectEndScreen(p.vt);
}

// At 80x24 the top row, grey blanks on both screens, is left out: the
// terminal shows rows 2-25, keys act, and the end clears all 24 rows.
TEST(Screens, EightyByTwentyFourShowsRowsTwoToTwentyFive) {
  Session s;
  PtyOptions options;
  options.rows = 24;
  ASSERT_TRUE(s.Start(options)) << s.Diff();
  ExpectGolden(s.p.vt, "title");
  ASSERT_TRUE(s.ToMainScreen()) << s.Diff();
  ExpectGolden(s.p.vt, "main");
  for (const char* key : {"\x1b[A", "\x1b[C", "T", "W", "x", "\x1b[D", "\x1b[B"}) {
    const KeyForm* form = nullptr;
    for (const KeyForm& f : KeyForms()) {
      if (std::string(f.bytes) == key) form = &f;
    }
    const KeyPress press = form != nullptr ? form->press : CharKey('x');
    ASSERT_TRUE(s.Key(key, press)) << key << "\n" << s.Diff();
  }
  EXPECT_EQ(s.p.vt.scrolledOff, 0);
  ExpectEscEnds(s.p);
}

// A terminal that says it has no size (0 rows, 0 columns) is drawn at
// 80x25, as if it had said so.
TEST(Screens, AnUnsizedTerminalIsDrawnAtEightyByTwentyFive) {
  Session s;
  PtyOptions options;
  options.unsized = true;
  ASSERT_TRUE(s.Start(options)) << s.Diff();
  ExpectGolden(s.p.vt, "title");
  ASSERT_TRUE(s.ToMainScreen()) << s.Diff();
  ExpectGolden(s.p.vt, "main");
  ExpectEscEnds(s.p);
}

// 23 rows would lose row 2, the frames' top: the notice instead. Growing to
// 24 and 25 rows and back repaints each time; Esc at the notice clears it.
TEST(Screens, ShorterThanTwentyFourGivesTheNoticeAndResizingRepaints) {
  Session s;
  PtyOptions options;
  options.rows = 23;
  ASSERT_TRUE(StartProgram(s.p, options));
  ASSERT_TRUE(PumpUntil(s.p, [&] { return VtCellAt(s.p.vt, 1, 1).code == 'G'; }));
  EXPECT_NE(s.p.output.find("Glacialis needs\r\nan 80x24 terminal;\r\nthis one is 80x23."),
            std::string::npos);
  Send(s.p, "x");  // keys still act while the notice shows
  s.model.ToMainScreen();
  PumpFor(s.p, milliseconds{30});
  for (int rows : {24, 25, 24, 25, 24}) {
    ResizePty(s.p, rows, 80);
    ASSERT_TRUE(s.ShowsModel()) << rows << "\n" << s.Diff();
    ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(kKeyUp))) << rows << "\n" << s.Diff();
  }
  ResizePty(s.p, 23, 80);
  ASSERT_TRUE(PumpUntil(s.p, [&] { return VtCellAt(s.p.vt, 1, 1).code == 'G'; }));
  ExpectEscEnds(s.p);
}

// Esc while a terminal too narrow for the picture shows the notice: the
// notice goes, and what is left is the end's grey on black.
// In either colour mode the end's colours are written as that mode writes
// colours.
TEST(Screens, EscAtTheNoticeOfANarrowTerminalClearsIt) {
  for (bool truecolor : {false, true}) {
    Session s;
    PtyOptions options;
    options.rows = 30;
    options.cols = 60;
    if (truecolor) options.env.push_back("COLORTERM=truecolor");
    ASSERT_TRUE(StartProgram(s.p, options));
    ASSERT_TRUE(PumpUntil(s.p, [&] { return VtCellAt(s.p.vt, 1, 1).code == 'G'; }));
    Send(s.p, "x");
    PumpFor(s.p, milliseconds{30});
    const std::size_t before = s.p.output.size();
    ExpectEscEnds(s.p);
    const std::string end = s.p.output.substr(before);
    EXPECT_EQ(end.find("38;2;170;170;170") != std::string::npos, truecolor) << truecolor;
    EXPECT_EQ(end.find(";37;40m") != std::string::npos, !truecolor) << truecolor;
  }
}

TEST(Screens, AnyTitleKeyShowsTheMainScreenAndIsNotActedOn) {
  for (const char* key : {"\x1b[A", "\x1b", "T", "w", "\x1bOP", "\x03", "\r"}) {
    Session s;
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.ToMainScreen(key)) << "title key " << key << "\n" << s.Diff();
    EXPECT_EQ(s.p.vt.bells, 0);
    EXPECT_FALSE(s.p.exited);
  }
}

TEST(Keys, EveryFormOfEveryKeyHasItsEffect) {
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  for (std::size_t i = 0; i < KeyForms().size(); ++i) {
    ASSERT_TRUE(s.Key(KeyForms()[i])) << "key form " << i << "\n" << s.Diff();
  }
}

TEST(Keys, SequencesSplitAcrossWritesAreStillOneKey) {
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  for (int i = 0; i < 4; ++i) {
    Send(s.p, "\x1b");
    std::this_thread::sleep_for(milliseconds{4});
    Send(s.p, "[");
    std::this_thread::sleep_for(milliseconds{4});
    ASSERT_TRUE(s.Key("A", ExtendedKey(72))) << s.Diff();
  }
  EXPECT_FALSE(s.p.exited);
}

TEST(Keys, RandomSequencesKeepTheScreenEqualToTheModel) {
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  std::mt19937 rng(42);
  std::uniform_int_distribution<std::size_t> pick(0, KeyForms().size() - 1);
  for (int i = 0; i < 600; ++i) {
    const KeyForm& f = KeyForms()[pick(rng)];
    ASSERT_TRUE(s.Key(f)) << "key " << i << "\n" << s.Diff();
  }
}

TEST(Exit, LoneEscEndsPromptlyWithTheTerminalAsFound) {
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  const auto start = std::chrono::steady_clock::now();
  Send(s.p, "\x1b");
  ASSERT_TRUE(WaitExit(s.p));
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds{1000});
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
  termios after{};
  tcgetattr(s.p.slave, &after);
  EXPECT_TRUE(SameSettings(s.p.before, after));
  PumpFor(s.p, milliseconds{30});
  ExpectEndScreen(s.p.vt);  // no red foreground left under the cursor
}

TEST(Exit, KeysTypedBeforeTheStartAreKept) {
  Session s;
  ASSERT_TRUE(StartProgram(s.p));
  Send(s.p, "x\x1b[A");  // typed while the program is starting
  s.model.ToMainScreen();
  s.ModelKey(ExtendedKey(72));
  EXPECT_TRUE(s.ShowsModel()) << s.Diff();
}

// A failure after the screen was drawn (here a read of keys from a folder,
// the output a terminal) puts the terminal back and says so on a line of
// its own, with status 1.
TEST(Exit, AFailureAfterDrawingIsSaidOnALineOfItsOwn) {
  PtyProgram p;
  PtyOptions options;
  options.wrapper = {"/bin/sh", "-c", "exec \"$0\" \"$@\" </"};
  ASSERT_TRUE(StartProgram(p, options));
  ASSERT_TRUE(WaitExit(p));
  PumpFor(p, milliseconds{30});
  EXPECT_EQ(WEXITSTATUS(p.status), 1);
  const std::string said = "\r\nglacialis: cannot read keys: Is a directory";
  ASSERT_GE(p.output.size(), said.size() + 2) << Printable(p.output);
  EXPECT_NE(p.output.find(said), std::string::npos) << Printable(p.output);
  EXPECT_NE(p.output.find("\x1b[?25h"), std::string::npos) << "the cursor is shown again";
  StopProgram(p);
}

// The line view into a file while the keys come from the terminal: the
// terminal is in raw mode, but the file's lines end as files' do, with no
// carriage return.
TEST(Exit, TheLineViewIntoAFileEndsItsLinesPlainly) {
  char file[] = "/tmp/glacialis-lines-XXXXXX";
  close(mkstemp(file));
  PtyProgram p;
  PtyOptions options;
  options.wrapper = {"/bin/sh", "-c", std::string("exec \"$0\" \"$@\" >") + file};
  options.args = {"--plain"};
  ASSERT_TRUE(StartProgram(p, options));
  PumpFor(p, milliseconds{200});
  Send(p, " ");
  PumpFor(p, milliseconds{100});
  Send(p, "\x1b");
  ASSERT_TRUE(WaitExit(p));
  StopProgram(p);
  std::ifstream in(file);
  const std::string lines{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  unlink(file);
  EXPECT_NE(lines.find("30 \xC2\xB0"
                       "F, wind 10 MPH: feels like 16 \xC2\xB0"
                       "F\n"),
            std::string::npos)
      << Printable(lines);
  EXPECT_EQ(lines.find('\r'), std::string::npos) << Printable(lines);
}

// Runs the program with a file as standard input; returns what it wrote.
// Runs a shell command; returns what it wrote.
std::string RunCommand(const std::string& command, int& status) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  status = pclose(pipe);
  return out;
}

// Runs the program with a file as standard input, followed by `then` in a
// subshell that shares that input; returns what they wrote.
std::string RunWithInput(const std::string& input, int& status, const std::string& then = "") {
  char path[] = "/tmp/glacialis-input-XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fd);
  const std::string program = ProgramPath();
  const std::string out = RunCommand(
      then.empty() ? program + " < " + path + " 2>&1" : "(" + program + "; " + then + ") < " + path,
      status);
  unlink(path);
  return out;
}

TEST(Input, FilesAndPipesAreRawBytesOneKeyEach) {
  int status = 0;
  std::string out = RunWithInput("", status);
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_NE(out.find("\r\nInput past end of file"), std::string::npos);

  out = RunWithInput("x\x1b", status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(out.find("Input past end of file"), std::string::npos);

  // Bytes 0 and 72 are two presses, not an arrow: two bells, then the end.
  out = RunWithInput(std::string("x\0\x48", 3), status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 2);

  // Nothing past the Esc is read: the next reader gets the rest, from a
  // file and from a pipe.
  out = RunWithInput(
      "x\x1b"
      "after the end\n",
      status, "cat");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GE(out.size(), 14U);
  EXPECT_EQ(out.substr(out.size() - 14), "after the end\n");
  out = RunCommand("printf 'x\\033after the end\\n' | (" + std::string(ProgramPath()) + "; cat)",
                   status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GE(out.size(), 14U);
  EXPECT_EQ(out.substr(out.size() - 14), "after the end\n");
}

TEST(Idle, WaitingForAKeyUsesNoCpuAndNeverWakes) {
  GLACIALIS_NEEDS_PROC();
  Session s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ToMainScreen());
  ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72)));
  EXPECT_TRUE(StaysIdle(s.p.pid, milliseconds{2000})) << "CPU used, or woken, while no key came";
}

#ifdef GLACIALIS_POLL_NVAL_SHIM
// The program with poll(2) as macOS has it, preloaded; not under a checker,
// which would take the preload.
PtyOptions WithPollShim() {
  PtyOptions options;
  options.env = {std::string("LD_PRELOAD=") + GLACIALIS_POLL_NVAL_SHIM};
  options.wrapper = {"/usr/bin/env"};
  return options;
}
#endif

// Where poll(2) refuses terminals (POLLNVAL at once, as on macOS), the
// program waits for keys and for a full terminal all the same: the title
// key, Up, and Esc within a second, and no CPU while it waits.
TEST(Portability, KeysEscAndIdleWherePollRefusesTerminals) {
#ifndef GLACIALIS_POLL_NVAL_SHIM
  GTEST_SKIP() << "the poll shim needs Linux's LD_PRELOAD and a build without sanitizers";
#else
  GLACIALIS_NEEDS_PROC();
  Session s;
  ASSERT_TRUE(s.Start(WithPollShim()));
  {
    std::ifstream maps("/proc/" + std::to_string(s.p.programPid) + "/maps");
    const std::string all{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    ASSERT_NE(all.find("poll_nval_shim"), std::string::npos) << "the shim is not loaded";
  }
  ASSERT_TRUE(s.ToMainScreen());
  ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72))) << s.Diff();
  EXPECT_EQ(VtCellAt(s.p.vt, 6, 38).code, '3');
  EXPECT_EQ(VtCellAt(s.p.vt, 6, 39).code, '1');
  EXPECT_TRUE(StaysIdle(s.p.programPid, milliseconds{1000}))
      << "CPU used, or woken, while no key came";
  Send(s.p, "\x1b");
  ASSERT_TRUE(WaitExit(s.p, milliseconds{1000}));
  EXPECT_TRUE(WIFEXITED(s.p.status));
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
#endif
}

// On the same path (select, not poll), signals end the wait as they do
// with poll: a resize repaints and the program goes on answering keys; a
// SIGTERM that comes while it is stopped ends it as soon as it continues,
// with no key.
TEST(Portability, SignalsEndTheWaitWherePollRefusesTerminals) {
#ifndef GLACIALIS_POLL_NVAL_SHIM
  GTEST_SKIP() << "the poll shim needs Linux's LD_PRELOAD and a build without sanitizers";
#else
  GLACIALIS_NEEDS_PROC();
  Session s;
  ASSERT_TRUE(s.Start(WithPollShim()));
  ASSERT_TRUE(s.ToMainScreen());
  const std::size_t before = s.p.output.size();
  ResizePty(s.p, 30, 100);  // SIGWINCH to the program
  ASSERT_TRUE(PumpUntil(
      s.p, [&] { return s.p.output.size() > before + 1000; }, milliseconds{1000}))
      << "no repaint after the resize";
  EXPECT_FALSE(s.p.exited);
  const std::size_t painted = s.p.output.size();
  Send(s.p, "\x1b[A");
  ASSERT_TRUE(PumpUntil(
      s.p, [&] { return s.p.output.size() > painted; }, milliseconds{1000}))
      << "no answer to a key after the resize";
  kill(s.p.programPid, SIGSTOP);
  ASSERT_TRUE(PumpUntil(s.p, [&] { return ProcessState(s.p.programPid) == 'T'; }));
  kill(s.p.programPid, SIGTERM);
  kill(s.p.programPid, SIGCONT);
  ASSERT_TRUE(WaitExit(s.p, milliseconds{1000})) << "the SIGTERM waited for a key";
  EXPECT_TRUE(WIFSIGNALED(s.p.status) && WTERMSIG(s.p.status) == SIGTERM) << s.p.status;
#endif
}

}  // namespace
