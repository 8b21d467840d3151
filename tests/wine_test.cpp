// The Windows build under wine, driven as the Unix program is: in a pty,
// keys in, and the console's cells read back (tests/console_probe.cpp) to
// compare with the golden screens and with the model after every key; the
// exit status and the console's state after the end; input from a pipe;
// the command line's answers against the Linux build's, byte for byte.
// GLACIALIS_WINDOWS_BUILD names the Windows build's folder (CI's Windows
// step sets it); without it, or without wine, these are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pty_program.h"
#include "script_host.h"
#include "session.h"
#include "vt_screen.h"

using namespace glacialis;

namespace {

std::string WindowsBuild() {
  const char* dir = std::getenv("GLACIALIS_WINDOWS_BUILD");
  return dir != nullptr ? dir : "";
}

std::string Wine() {
  for (const char* path : {"/usr/bin/wine", "/usr/local/bin/wine"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return "";
}

#define NEED_WINE()                                                               \
  if (WindowsBuild().empty() || Wine().empty()) {                                 \
    GTEST_SKIP() << "no Windows build (GLACIALIS_WINDOWS_BUILD) or no wine here"; \
  }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Golden(const std::string& name) {
  return ReadAll(std::string(GLACIALIS_SOURCE_DIR) + "/tests/golden/" + name + ".txt");
}

// wine's own settings: its prefix under HOME, no debug output; LANG and
// TERM cleared (wine passes them through to the program).
std::vector<std::string> WineEnv() {
  std::vector<std::string> env = {"-TERM", "-LANG", "WINEDEBUG=-all"};
  for (const char* name : {"HOME", "WINEPREFIX"}) {
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  }
  return env;
}

struct WineSession {
  PtyProgram p;
  ScriptedCalculator model;
  std::string dump;

  WineSession() {
    char dir[] = "/tmp/glacialis-wine-XXXXXX";
    dump = std::string(mkdtemp(dir)) + "/screen.txt";
  }
  ~WineSession() {
    StopProgram(p);
    const std::string folder = dump.substr(0, dump.rfind('/'));
    (void)std::system(("rm -rf '" + folder + "'").c_str());
  }
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  // The program on the probe's console: `probe` the probe's own options
  // before its dump (--keys=...), `args` the program's.
  bool Start(const std::vector<std::string>& args = {},
             const std::vector<std::string>& probe = {}) {
    PtyOptions options;
    options.program = Wine();
    options.args = {WindowsBuild() + "/tests/console_probe.exe"};
    options.args.insert(options.args.end(), probe.begin(), probe.end());
    options.args.push_back(dump);
    options.args.push_back(WindowsBuild() + "/glacialis.exe");
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.env = WineEnv();
    return StartProgram(p, options);
  }
  std::string Shown() const { return ReadAll(dump); }
  // Until the console shows `want` (wine's first start takes seconds).
  bool Shows(const std::string& want) {
    return PumpUntil(
        p, [&] { return Shown() == want; }, std::chrono::milliseconds{30000});
  }
  bool ShowsModel() { return Shows(ModelPicture(model.screen())); }
  // One key to the program and the model; whether the console came to show
  // the model.
  bool Key(const KeyForm& k) {
    Send(p, k.bytes);
    model.Press({k.press});
    return ShowsModel();
  }
};

TEST(Wine, KeysBringTheConsoleToTheModelAndEscPutsItBack) {
  NEED_WINE();
  WineSession s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ShowsModel()) << s.Shown();
  EXPECT_EQ(s.Shown(), Golden("title"));
  Send(s.p, "x");
  s.model.ToMainScreen();
  ASSERT_TRUE(s.ShowsModel()) << s.Shown();
  EXPECT_EQ(s.Shown(), Golden("main"));
  const KeyForm golden[] = {{"\x1b[A", ExtendedKey(kKeyUp)},
                            {"\x1b[A", ExtendedKey(kKeyUp)},
                            {"\x1b[C", ExtendedKey(kKeyRight)},
                            {"T", CharKey('T')},
                            {"W", CharKey('W')},
                            {"\x1b[D", ExtendedKey(kKeyLeft)}};
  for (const KeyForm& k : golden) ASSERT_TRUE(s.Key(k)) << Printable(k.bytes) << "\n" << s.Shown();
  EXPECT_EQ(s.Shown(), Golden("after_keys"));
  // More of the rules: to the limits and back, the units both ways, keys
  // that only ring.
  const KeyForm more[] = {{"\x1b[B", ExtendedKey(kKeyDown)},
                          {"t", CharKey('t')},
                          {"w", CharKey('w')},
                          {"\x1b[C", ExtendedKey(kKeyRight)},
                          {"\x1b[D", ExtendedKey(kKeyLeft)},
                          {"\x1b[D", ExtendedKey(kKeyLeft)},
                          {"q", CharKey('q')},
                          {"\x1b[B", ExtendedKey(kKeyDown)}};
  for (const KeyForm& k : more) ASSERT_TRUE(s.Key(k)) << Printable(k.bytes) << "\n" << s.Shown();
  Send(s.p, "\x1b");
  s.model.Press({CharKey(kKeyEsc)});
  ASSERT_TRUE(WaitExit(s.p, std::chrono::milliseconds{30000}));
  ASSERT_TRUE(WIFEXITED(s.p.status));
  EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
  EXPECT_EQ(s.Shown(), ModelPicture(s.model.screen()));
  EXPECT_EQ(s.Shown(), Golden("exit"));
  // The console as it was found: input mode, cursor, colour table, code page.
  std::istringstream end(ReadAll(s.dump + ".end"));
  std::string statusLine;
  std::string before;
  std::string after;
  std::getline(end, statusLine);
  std::getline(end, before);
  std::getline(end, after);
  EXPECT_EQ(statusLine, "status 0");
  ASSERT_EQ(before.rfind("before ", 0), 0U) << before;
  ASSERT_EQ(after.rfind("after ", 0), 0U) << after;
  EXPECT_EQ(before.substr(7), after.substr(6));
  // The cursor where the program's is, as a terminal is left.
  std::string cursorAt;
  std::getline(end, cursorAt);
  EXPECT_EQ(cursorAt, "cursor-at " + std::to_string(s.model.screen().cursorRow) + " " +
                          std::to_string(s.model.screen().cursorCol));
  // Hidden at every picture the program drew before its end (the first is
  // the console before it started).
  std::string byPicture;
  std::getline(end, byPicture);
  const std::string prefix = "cursor-by-picture ";
  ASSERT_EQ(byPicture.rfind(prefix, 0), 0U) << byPicture;
  const std::string seen = byPicture.substr(prefix.size());
  ASSERT_GE(seen.size(), 3U) << byPicture;
  EXPECT_EQ(seen.substr(1, seen.size() - 2).find('1'), std::string::npos) << byPicture;
}

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// A program with its arguments (quoted for sh), `input` on its standard
// input, its standard output and error to files; run in `folder`, or in a
// folder of its own.
Outcome RunWith(const std::string& command, const std::string& input = "",
                const std::string& folder = "") {
  char dir[] = "/tmp/glacialis-run-XXXXXX";
  const std::string d = mkdtemp(dir);
  std::ofstream(d + "/in", std::ios::binary) << input;
  const int raw = std::system(("cd '" + (folder.empty() ? d : folder) + "' && " + command + " <'" +
                               d + "/in' >'" + d + "/out' 2>'" + d + "/err'")
                                  .c_str());
  Outcome r;
  r.out = ReadAll(d + "/out");
  r.err = ReadAll(d + "/err");
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  (void)std::system(("rm -rf '" + d + "'").c_str());
  return r;
}

// Both programs without the variables that would make their answers differ.
constexpr const char* kSameEnvironment = "env -u NO_COLOR -u CLICOLOR_FORCE -u LC_ALL -u LC_CTYPE";

std::string WineCommand() {
  return std::string(kSameEnvironment) + " -u TERM -u LANG WINEDEBUG=-all " + Wine() + " '" +
         WindowsBuild() + "/glacialis.exe'";
}

TEST(Wine, InputFromAPipeIsOneKeyAByte) {
  NEED_WINE();
  // The title key, then Esc: the screen's bytes to a file, status 0.
  const Outcome ended = RunWith(WineCommand(), "x\x1b");
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_NE(ended.out.find("When the actual temperature is"), std::string::npos);
  // The input ends at the title screen: status 255 and the message.
  const Outcome cut = RunWith(WineCommand(), "");
  EXPECT_EQ(cut.status, 255);
  EXPECT_NE(cut.out.find("Input past end of file"), std::string::npos) << Printable(cut.out);
}

TEST(Wine, AnswersAreLinuxsByteForByte) {
  NEED_WINE();
  const std::vector<std::string> cases = {
      "-- -40 40",
      "30 10",
      "--celsius -- -5 20kph",
      "--json --index=2001 -- -30 40",
      "--chart --celsius --kph",
      "--index=2001 --chart",
      "--json=1",
      "--help=x",
      "--jsn 30 10",
      "30",
      "thirty 10",
      "-- -45 10",
      "--color=always -- -10 20",
      "--mps 0 5",
      "--batch --csv",
  };
  for (const std::string& args : cases) {
    const std::string input = "temperature,wind\n30,10\n-5C,20kph\nbad\n";
    const Outcome onLinux = RunWith(
        std::string(kSameEnvironment) + " LANG=C.UTF-8 '" + ProgramPath() + "' " + args, input);
    const Outcome onWindows = RunWith(WineCommand() + " " + args, input);
    EXPECT_EQ(Printable(onWindows.out), Printable(onLinux.out)) << args;
    EXPECT_EQ(Printable(onWindows.err), Printable(onLinux.err)) << args;
    EXPECT_EQ(onWindows.status, onLinux.status) << args;
  }
  // The line view, keys from a pipe: one sentence for each change, none
  // for the keys that change nothing (q rings the bell), as on Linux.
  const std::string keys = "xqqTqqWqq";
  const Outcome onLinux = RunWith(
      std::string(kSameEnvironment) + " LANG=C.UTF-8 '" + ProgramPath() + "' --plain", keys);
  const Outcome onWindows = RunWith(WineCommand() + " --plain", keys);
  EXPECT_EQ(Printable(onWindows.out), Printable(onLinux.out));
  EXPECT_EQ(onWindows.status, onLinux.status);
}

// An answer that cannot be written (a full disk) is a failure said as on
// Linux, never a write tried again and again.
TEST(Wine, AnAnswerThatCannotBeWrittenFails) {
  NEED_WINE();
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  char errors[] = "/tmp/glacialis-wine-full-XXXXXX";
  close(mkstemp(errors));
  for (const std::string args : {"30 10", "--batch --fahrenheit --mph"}) {
    const std::string command =
        "printf '30 10\\n' | timeout 60 " + WineCommand() + " " + args + " >/dev/full 2>" + errors;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 1) << args;
    EXPECT_EQ(ReadAll(errors), "glacialis: write error: No space left on device\n") << args;
  }
  unlink(errors);
}

// On the command line Ctrl+C ends the program as it ends Windows programs
// (STATUS_CONTROL_C_EXIT), the console's code page put back; an answer in
// a console reads right; a file's name in a message is as cmd and
// PowerShell write it.
TEST(Wine, CtrlCEndsTheCommandLineAndAnswersReadRightInAConsole) {
  NEED_WINE();
  WineSession s;
  ASSERT_TRUE(s.Start({"--batch", "--fahrenheit", "--mph"}));
  // Once the console is up (the probe's first picture): before, the pty's
  // own line discipline would turn the Enter into a line feed.
  ASSERT_TRUE(PumpUntil(
      s.p, [&] { return !s.Shown().empty(); }, std::chrono::milliseconds{30000}));
  PumpFor(s.p, std::chrono::milliseconds{500});
  Send(s.p, "-30 10\r");
  ASSERT_TRUE(PumpUntil(
      s.p,
      [&] {
        return s.Shown().find("-30 \u00B0F, wind 10 MPH: feels like -58 \u00B0F") !=
               std::string::npos;
      },
      std::chrono::milliseconds{30000}))
      << s.Shown();
  // Its chill in the screen's colours, bright yellow on red (as the
  // console's attributes: no escape shown).
  {
    std::istringstream lines(s.Shown());
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(),
              77u);  // the glyphs, "-- foreground", its grid, "-- background", its grid
    EXPECT_EQ(rows[25 + 1 + 1].substr(32, 3), "eee")
        << rows[25 + 1 + 1];  // the foreground of "-58"
    EXPECT_EQ(rows[51 + 1 + 1].substr(32, 3), "444") << rows[51 + 1 + 1];  // its background
  }
  Send(s.p, "\x03");
  ASSERT_TRUE(WaitExit(s.p, std::chrono::milliseconds{15000})) << "--batch goes on after Ctrl+C";
  const std::string end = ReadAll(s.dump + ".end");
  EXPECT_EQ(end.substr(0, end.find('\n')), "status 3221225786") << end;  // 0xC000013A
  const auto codePage = [&end](const char* when) {
    const std::size_t at = end.find(std::string(when) + " input-mode");
    const std::size_t page = end.find("code-page ", at);
    return end.substr(page, end.find(' ', page + 10) - page);
  };
  EXPECT_EQ(codePage("after"), codePage("before")) << end;
  const Outcome missing =
      RunWith(WineCommand() + " --batch 'C:\\nosuch.csv' 'C:\\my readings.csv'");
  EXPECT_EQ(missing.err,
            "glacialis: C:\\nosuch.csv: No such file or directory\n"
            "glacialis: \"C:\\my readings.csv\": No such file or directory\n");
}

// Ctrl+Z, then Enter, at the start of a line ends what is typed at the
// console, as it does for every Windows program that reads it. Typed as the
// console's key events (wine's console on a terminal drops the byte).
TEST(Wine, CtrlZThenEnterEndsTheConsolesInput) {
  NEED_WINE();
  WineSession s;
  ASSERT_TRUE(s.Start({"--batch", "--celsius", "--kph"}, {"--keys=-5 20|^Z|"}));
  ASSERT_TRUE(WaitExit(s.p, std::chrono::milliseconds{30000}))
      << "--batch goes on reading after Ctrl+Z and Enter\n"
      << s.Shown();
  const std::string end = ReadAll(s.dump + ".end");
  EXPECT_EQ(end.substr(0, end.find('\n')), "status 0") << end << s.Shown();
  EXPECT_NE(s.Shown().find("-5 \u00B0C, wind 20 KPH: feels like -16 \u00B0C"), std::string::npos)
      << s.Shown();
}

TEST(Wine, HelpAndVersionSayWhatAppliesOnWindows) {
  NEED_WINE();
  const Outcome help = RunWith(WineCommand() + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(RunWith(WineCommand() + " '/?'").out, help.out);
  EXPECT_EQ(RunWith(WineCommand() + " -- '/?' 10").status, 2);  // an operand there
  for (const char* posixOnly : {"TERM", "TERMINFO", "ESCDELAY", "LC_CTYPE", "COLORTERM"}) {
    EXPECT_EQ(help.out.find(posixOnly), std::string::npos) << posixOnly;
  }
  for (const char* said : {"NO_COLOR", "LANGUAGE", "Ctrl+Z"}) {
    EXPECT_NE(help.out.find(said), std::string::npos) << said;
  }
  EXPECT_EQ(help.out.find('\r'), std::string::npos);
  // The language: a French locale's LANG as on Linux; with none, the display
  // language's (wine's is the Unix locale's, LANG then cleared in cmd); and
  // LANGUAGE over either, as `set LANGUAGE=en` is said to do.
  const std::string french =
      "30 \u00B0F, vent de 10 mi/h\u00A0: refroidissement \u00E9olien de 16 \u00B0F\n";
  const std::string english = "30 \u00B0F, wind 10 MPH: feels like 16 \u00B0F\n";
  const std::string inCmd = std::string(kSameEnvironment) + " -u TERM -u LANGUAGE WINEDEBUG=-all ";
  const std::pair<std::string, const std::string*> languages[] = {
      {"LANG=fr_CA.UTF-8 " + Wine() + " '" + WindowsBuild() + "/glacialis.exe' 30 10", &french},
      {"LANG=fr_CA.UTF-8 " + Wine() + " cmd /c 'set LANG=&& glacialis.exe 30 10'", &french},
      {"LANG=fr_CA.UTF-8 " + Wine() + " cmd /c 'set LANG=&& set LANGUAGE=en&& glacialis.exe 30 10'",
       &english},
      {"LANG=C.UTF-8 " + Wine() + " cmd /c 'set LANG=&& set LANGUAGE=fr&& glacialis.exe 30 10'",
       &french},
  };
  for (const auto& [command, expected] : languages) {
    EXPECT_EQ(RunWith(inCmd + command, "", WindowsBuild()).out, *expected) << command;
  }
  const Outcome version = RunWith(WineCommand() + " --version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_NE(version.out.find("\\LICENSE.txt."), std::string::npos)
      << Printable(version.out) << " / " << Printable(version.err);
}

// Neither cmd nor PowerShell expands a wildcard: the program expands each
// given outside quotes, in name order as Windows compares names (case
// aside); one that matches nothing, or quoted, is said to match no file; a
// folder is named one.
TEST(Wine, WildcardsAreExpandedInNameOrder) {
  NEED_WINE();
  char dir[] = "/tmp/glacialis-wild-XXXXXX";
  const std::string d = mkdtemp(dir);
  const std::pair<const char*, const char*> files[] = {
      {"b.csv", "30"}, {"A.csv", "-5"}, {"c.txt", "0"}, {"my a.csv", "10"}};
  for (const auto& [name, temperature] : files) {
    std::ofstream(d + "/" + name) << "temperature (F),wind (mph)\n" << temperature << ",10\n";
  }
  (void)mkdir((d + "/folder").c_str(), 0755);
  const Outcome all = RunWith(WineCommand() + " --batch --csv *.csv", "", d);
  EXPECT_EQ(all.status, 0) << all.err;
  const Outcome named = RunWith(std::string(kSameEnvironment) + " LANG=C.UTF-8 '" + ProgramPath() +
                                    "' --batch --csv A.csv b.csv 'my a.csv'",
                                "", d);
  EXPECT_EQ(all.out, named.out) << Printable(all.err);
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 4);
  const Outcome none = RunWith(WineCommand() + " --batch '*.zz' 'my *.csv' folder", "", d);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "glacialis: *.zz: no file matches\n"
            "glacialis: \"my *.csv\": no file matches\n"
            "glacialis: folder: Is a directory\n");
  (void)std::system(("rm -rf '" + d + "'").c_str());
}

}  // namespace
