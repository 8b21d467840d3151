// Terminals of other kinds: 24-bit colour, and locales that are not UTF-8
// (line drawing from the DEC Special Graphics set, Latin-1, ASCII).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calc/key_loop.h"
#include "calc/screens.h"
#include "session.h"

using namespace glacialis;

namespace {

TEST(Terminals, TrueColorGivesTheExactCgaPaletteAndOtherwiseSixteenColours) {
  for (bool truecolor : {true, false}) {
    Session s;
    PtyOptions options;
    if (truecolor) options.env.push_back("COLORTERM=truecolor");
    ASSERT_TRUE(s.Start(options)) << s.Diff();
    ASSERT_TRUE(s.ToMainScreen()) << s.Diff();  // every colour exact, or it would differ
    ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72)));
    EXPECT_EQ(VtCellAt(s.p.vt, 14, 38).rgb, truecolor);
    EXPECT_EQ(VtCellAt(s.p.vt, 1, 1).rgb, truecolor);
  }
}

// The model as a terminal without those glyphs shows it: the arrows become
// their ASCII stand-ins.
void UseStandIns(Screen& model) {
  for (auto& row : model.cells) {
    for (ScreenCell& cell : row) {
      if (cell.code == 24) cell.code = '^';
      if (cell.code == 25) cell.code = 'v';
      if (cell.code == 26) cell.code = '>';
      if (cell.code == 27) cell.code = '<';
    }
  }
}

TEST(Terminals, LocalesWithoutUtf8DrawLinesWithTheLineDrawingSet) {
  const char* locales[] = {"LANG=C", "LANG=de_DE.ISO-8859-1", "LC_ALL=POSIX"};
  for (const char* locale : locales) {
    Session s;
    PtyOptions options;
    options.env = {locale};
    const bool latin1 = std::string(locale).find("8859") != std::string::npos;
    ASSERT_TRUE(StartProgram(s.p, options));
    s.p.vt.latin1 = latin1;
    Send(s.p, "x");
    s.model.ToMainScreen();
    s.ModelKey(CharKey('T'));
    Send(s.p, "T");
    UseStandIns(s.model.calc.con.screen);
    ASSERT_TRUE(s.ShowsModel()) << locale << "\n" << s.Diff();
    // Only 7-bit bytes in an ASCII locale, nothing mistaken for UTF-8.
    if (!latin1) {
      EXPECT_EQ(std::count_if(s.p.output.begin(), s.p.output.end(),
                              [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }),
                0)
          << locale;
    }
    Send(s.p, "\x1b");
    ASSERT_TRUE(WaitExit(s.p));
    EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
    // Back in the normal character set: 'q' is a q, not a line.
    VtFeed(s.p.vt, "\x1b[Hq");
    EXPECT_EQ(VtCellAt(s.p.vt, 1, 1).code, 'q') << locale;
  }
}

// Every SGR sequence in `bytes` uses only attributes, never a colour: 0
// reset, 1 bold, 5 blink, 7 reverse (and their 2x resets).
bool OnlyMonochromeAttributes(const std::string& bytes) {
  for (std::size_t i = bytes.find("\x1b["); i != std::string::npos;
       i = bytes.find("\x1b[", i + 1)) {
    std::size_t end = i + 2;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
      ++end;
    if (end == bytes.size() || bytes[end] != 'm') continue;
    std::string params = bytes.substr(i + 2, end - i - 2) + ";";
    for (std::size_t p = 0, q; (q = params.find(';', p)) != std::string::npos; p = q + 1) {
      const std::string n = params.substr(p, q - p);
      if (!(n.empty() || n == "0" || n == "1" || n == "5" || n == "7" || n == "22" || n == "25" ||
            n == "27")) {
        return false;
      }
    }
  }
  return true;
}

// A terminfo database of one entry, "xterm-mono" with 256 colours, in the
// compiled format of term(5) with 16-bit numbers (names, no booleans, 14
// numbers of which colors is the last, no strings).
std::string FakeTerminfo() {
  static const std::string dir = [] {
    char name[] = "/tmp/glacialis-terminfo-XXXXXX";
    const std::string root = mkdtemp(name);
    mkdir((root + "/x").c_str(), 0755);
    std::string entry;
    const auto put16 = [&entry](int v) {
      entry.push_back(static_cast<char>(v & 0xFF));
      entry.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    const std::string names = "xterm-mono|fake";
    for (int v : {0432, static_cast<int>(names.size() + 1), 0, 14, 0, 0}) put16(v);
    entry += names;
    entry.push_back(0);
    if (entry.size() % 2 != 0) entry.push_back(0);
    for (int i = 0; i < 13; ++i) put16(0xFFFF);
    put16(256);
    std::ofstream(root + "/x/xterm-mono", std::ios::binary) << entry;
    return root;
  }();
  return dir;
}

// NO_COLOR, or --color=never: the screen as on a monochrome display, with
// the fields still set apart from their boxes and from each other.
TEST(Terminals, NoColorDrawsInMonochromeAttributes) {
  struct Row {
    std::vector<std::string> env;
    std::vector<std::string> args;
    bool monochrome;
  };
  const Row rows[] = {
      {{"NO_COLOR=1"}, {}, true},
      {{}, {"--color=never"}, true},
      {{"NO_COLOR=1"}, {"--color=always"}, false},
      {{"NO_COLOR="}, {}, false},  // set but empty: colour
      // terminfo: fewer than 8 colours is a monochrome display; no entry at
      // all is taken as the 16 colours.
      {{"TERM=vt100"}, {}, true},
      {{"TERM=xterm-mono"}, {}, true},
      {{"TERM=vt220"}, {"--color=always"}, false},
      {{"TERM=linux"}, {}, false},
      {{"TERM=no-such-terminal"}, {}, false},
      {{"TERM=../../x/xterm-mono"}, {}, false},  // not a name: no entry
      // A private database ($TERMINFO) is searched first.
      {{"TERM=xterm-mono", "TERMINFO=" + FakeTerminfo()}, {}, false},
  };
  const bool systemEntries = access("/lib/terminfo/v/vt100", R_OK) == 0 ||
                             access("/usr/share/terminfo/v/vt100", R_OK) == 0 ||
                             access("/usr/share/terminfo/76/vt100", R_OK) == 0;
  for (const Row& row : rows) {
    if (!systemEntries && row.monochrome && row.env.size() == 1 &&
        row.env[0].rfind("TERM=", 0) == 0) {
      std::printf("no terminfo database here: %s left out\n", row.env[0].c_str());
      continue;
    }
    Session s;
    PtyOptions options;
    options.env = row.env;
    options.args = row.args;
    ASSERT_TRUE(StartProgram(s.p, options));
    Send(s.p, "x");
    ASSERT_TRUE(PumpUntil(s.p, [&] { return VtCellAt(s.p.vt, 25, 28).code == 'P'; }));
    PumpFor(s.p, std::chrono::milliseconds{30});
    EXPECT_EQ(OnlyMonochromeAttributes(s.p.output), row.monochrome)
        << (row.env.empty() ? "" : row.env[0]) << " " << row.args.size();
    if (!row.monochrome) continue;
    const VtCell temperature = VtCellAt(s.p.vt, 6, 38);
    const VtCell label = VtCellAt(s.p.vt, 6, 41);
    const VtCell chill = VtCellAt(s.p.vt, 14, 38);  // 16 F: on red
    const VtCell frame = VtCellAt(s.p.vt, 2, 16);
    EXPECT_EQ(temperature.code, '3');
    EXPECT_TRUE(temperature.bold && !temperature.reverse);  // yellow on black
    EXPECT_TRUE(label.reverse && !label.bold);              // black on grey
    EXPECT_TRUE(chill.bold && chill.reverse);               // yellow on red
    EXPECT_TRUE(frame.reverse && !frame.bold);              // red lines on grey
    Send(s.p, "\x1b");
    ASSERT_TRUE(WaitExit(s.p));
    EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
  }
}

// An answer written to a terminal is coloured where the terminal shows
// colour: not on a dumb one, nor a monochrome one, nor under NO_COLOR.
TEST(Terminals, AnAnswerOnATerminalIsColouredWhereItShowsColour) {
  struct Row {
    std::vector<std::string> env;
    bool colour;
  };
  const Row rows[] = {{{}, true},
                      {{"TERM=linux"}, true},
                      {{"TERM=dumb"}, false},
                      {{"TERM=vt100"}, false},
                      {{"NO_COLOR=1"}, false}};
  const bool systemEntries = access("/lib/terminfo/v/vt100", R_OK) == 0 ||
                             access("/usr/share/terminfo/v/vt100", R_OK) == 0;
  for (const Row& row : rows) {
    const std::string what = row.env.empty() ? "TERM as set" : row.env[0];
    if (what == "TERM=vt100" && !systemEntries) continue;  // no entry: 16 colours
    Session s;                                             // the pty closed whatever happens
    PtyProgram& p = s.p;
    PtyOptions options;
    options.env = row.env;
    options.args = {"30", "10"};  // 16 F: freezing, coloured
    ASSERT_TRUE(StartProgram(p, options)) << what;
    ASSERT_TRUE(WaitExit(p)) << what;
    PumpFor(p, std::chrono::milliseconds{20});
    EXPECT_EQ(WEXITSTATUS(p.status), 0) << what;
    EXPECT_NE(p.output.find("feels like"), std::string::npos) << what << Printable(p.output);
    EXPECT_EQ(p.output.find("\x1b[93;41m") != std::string::npos, row.colour)
        << what << ": " << Printable(p.output);
  }
}

// --plain, and TERM=dumb: the title and each readout as a line of text, a
// bell for a key without use, and nothing but text and line ends.
TEST(Terminals, LineModeWritesASentencePerChange) {
  struct Row {
    std::vector<std::string> env;
    std::vector<std::string> args;
  };
  const Row rows[] = {{{}, {"--plain"}}, {{"TERM=dumb"}, {}}};
  for (const Row& row : rows) {
    PtyProgram p;
    PtyOptions options;
    options.env = row.env;
    options.args = row.args;
    ASSERT_TRUE(StartProgram(p, options));
    // The title, then the keys once, each on a line of its own.
    const std::string title =
        "GLACIALIS COMPUTATOR, Version 1.1. Press any key to Continue.\r\n"
        "Keys: Up/Down temperature, Right/Left wind, T \xC2\xB0"
        "F/\xC2\xB0"
        "C, W MPH/KPH, Esc ends.\r\n";
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output == title; })) << Printable(p.output);
    Send(p, "x");
    std::string want = title +
                       "30 \xC2\xB0"
                       "F, wind 10 MPH: feels like 16 \xC2\xB0"
                       "F\r\n";
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output == want; })) << Printable(p.output);
    Send(p, "\x1b[A");
    want +=
        "31 \xC2\xB0"
        "F, wind 10 MPH: feels like 17 \xC2\xB0"
        "F\r\n";
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output == want; })) << Printable(p.output);
    Send(p, "q");  // no use: the bell, and no line
    want += "\a";
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output == want; })) << Printable(p.output);
    Send(p, "TW");  // 31 F is -0.56 C, shown -1
    want +=
        "-1 \xC2\xB0"
        "C, wind 10 MPH: feels like -8 \xC2\xB0"
        "C\r\n";
    want +=
        "-1 \xC2\xB0"
        "C, wind 16 KPH: feels like -8 \xC2\xB0"
        "C\r\n";
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output == want; })) << Printable(p.output);
    EXPECT_TRUE(p.vt.cursorVisible);  // the cursor is never hidden
    termios during{};
    tcgetattr(p.slave, &during);
    EXPECT_EQ(during.c_lflag & ICANON, 0U);  // keys as in the full screen
    Send(p, "\x1b");
    ASSERT_TRUE(WaitExit(p));
    PumpFor(p, std::chrono::milliseconds{30});
    EXPECT_EQ(WEXITSTATUS(p.status), 0);
    EXPECT_EQ(p.output, want);  // no escape byte, nothing after the last line
    termios after{};
    tcgetattr(p.slave, &after);
    EXPECT_EQ(after.c_lflag, p.before.c_lflag);
    EXPECT_EQ(after.c_iflag, p.before.c_iflag);
    EXPECT_EQ(after.c_oflag, p.before.c_oflag);
    StopProgram(p);
  }
}

// --celsius and --kph start the screen in those units, as T and W would
// have switched it: the first frame of the main screen is already so.
TEST(Terminals, CelsiusAndKphStartTheScreenInThoseUnits) {
  Session s;
  s.model.calc.startTempUnit = TempUnit::kCelsius;
  s.model.calc.startWindUnit = WindUnit::kKph;
  PtyOptions options;
  options.args = {"--celsius", "--kph"};
  ASSERT_TRUE(s.Start(options));
  ASSERT_TRUE(s.ToMainScreen()) << s.Diff();
  EXPECT_EQ(VtCellAt(s.p.vt, 6, 38).code, '-');  // 30 F is -1 C
  EXPECT_EQ(VtCellAt(s.p.vt, 6, 42).code, 'C');
  EXPECT_EQ(VtCellAt(s.p.vt, 10, 41).code, 'K');
  ASSERT_TRUE(s.Key("\x1b[A", ExtendedKey(72))) << s.Diff();  // -1 C up is 0 C
  EXPECT_EQ(VtCellAt(s.p.vt, 6, 39).code, '0');
}

// ESCDELAY: an arrow whose bytes come apart (ESC, then "[A" 150 ms later)
// is one key when the wait is long enough, and Esc then "[A" when not.
TEST(Terminals, EscdelaySetsTheWaitForTheRestOfASequence) {
  for (const bool longWait : {true, false}) {
    Session s;
    PtyOptions options;
    if (longWait) options.env = {"ESCDELAY=1000"};
    ASSERT_TRUE(s.Start(options));
    ASSERT_TRUE(s.ToMainScreen());
    Send(s.p, "\x1b");
    PumpFor(s.p, std::chrono::milliseconds{150});
    Send(s.p, "[A");
    if (longWait) {
      s.ModelKey(ExtendedKey(72));
      ASSERT_TRUE(s.ShowsModel()) << s.Diff();
      EXPECT_FALSE(s.p.exited);
      Send(s.p, "\x1b");
    }
    ASSERT_TRUE(WaitExit(s.p, std::chrono::milliseconds{3000})) << "Esc did not end it";
    EXPECT_EQ(WEXITSTATUS(s.p.status), 0);
  }
}

// Keys from a pipe, lines to a terminal: the terminal's output processing is
// off (raw mode is set on it), so every line ends with its own carriage
// return.
TEST(Terminals, LineModeFromAPipeToATerminalEndsLinesWithCarriageReturns) {
  PtyProgram p;
  PtyOptions options;
  options.program = "/bin/sh";
  options.wrapper = {"/usr/bin/env"};
  options.args = {"-c", std::string("printf 'x\\033' | exec ") + ProgramPath() + " --plain"};
  ASSERT_TRUE(StartProgram(p, options));
  ASSERT_TRUE(WaitExit(p));
  PumpFor(p, std::chrono::milliseconds{30});
  EXPECT_EQ(WEXITSTATUS(p.status), 0);
  EXPECT_EQ(p.output,
            "GLACIALIS COMPUTATOR, Version 1.1. Press any key to Continue.\r\n"
            "Keys: Up/Down temperature, Right/Left wind, T \xC2\xB0"
            "F/\xC2\xB0"
            "C, W MPH/KPH, Esc ends.\r\n"
            "30 \xC2\xB0"
            "F, wind 10 MPH: feels like 16 \xC2\xB0"
            "F\r\n");
  StopProgram(p);
}

// The line mode speaks the reader's language, as the command line does:
// the readout's sentence in French to a French locale, in its character
// set; the title screen's words stay the screen's own.
TEST(Terminals, LineModeSaysTheReadoutInTheReadersLanguage) {
  const std::pair<std::string, std::string> rows[] = {
      {"LANG=fr_CA.UTF-8",
       "30 \xC2\xB0"
       "F, vent de 10 mi/h : refroidissement \xC3\xA9"
       "olien de 16 \xC2\xB0"
       "F\r\n"},
      {"LANG=fr_CA.ISO-8859-1",
       "30 \xB0"
       "F, vent de 10 mi/h : refroidissement \xE9"
       "olien de 16 \xB0"
       "F\r\n"},
  };
  for (const auto& [locale, readout] : rows) {
    PtyProgram p;
    PtyOptions options;
    options.env = {locale};
    options.args = {"--plain"};
    ASSERT_TRUE(StartProgram(p, options));
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output.find("Esc ends.\r\n") != std::string::npos; }))
        << Printable(p.output);
    EXPECT_EQ(
        p.output.rfind("GLACIALIS COMPUTATOR, Version 1.1. Press any key to Continue.\r\n", 0), 0u)
        << Printable(p.output);
    const std::string title = p.output;
    Send(p, "x");
    ASSERT_TRUE(PumpUntil(p, [&] { return p.output == title + readout; }))
        << locale << ": " << Printable(p.output);
    Send(p, "\x1b");
    ASSERT_TRUE(WaitExit(p));
    EXPECT_EQ(WEXITSTATUS(p.status), 0);
    StopProgram(p);
  }
}

}  // namespace
