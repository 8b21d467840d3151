// Terminals of other kinds: 24-bit colour, and locales that are not UTF-8
// (line drawing from the DEC Special Graphics set, Latin-1, ASCII).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>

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

}  // namespace
