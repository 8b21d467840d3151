// The renderer judged by its effect: its bytes fed to a real terminal
// emulator must show exactly the model, after every frame of random edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "calc/calculator.h"
#include "console/host.h"
#include "pty_program.h"
#include "terminal/cursor_moves.h"
#include "terminal/render.h"
#include "vt_screen.h"

using namespace glacialis;

namespace {

// What the platform layer sends before the first frame.
constexpr char kSetup[] = "\x1b[?25l\x1b[?7l";

struct Rig {
  std::unique_ptr<Screen> con = std::make_unique<Screen>();
  std::unique_ptr<Display> display = std::make_unique<Display>();
  std::string output;
  VtScreen vt;
  explicit Rig(DisplayOptions options) {
    InitScreen(*con);
    InitDisplay(*display, options);
    VtOpen(vt);
    vt.latin1 = options.glyphMode == GlyphMode::kLatin1;
    VtFeed(vt, kSetup);
  }
  ~Rig() { VtClose(vt); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;
  std::string Frame() {
    RenderFrame(*con, *display, output);
    MarkScreenClean(*con);  // as the console does after every frame
    std::string out = output;
    output.clear();
    VtFeed(vt, out);
    return out;
  }
};

// Codes whose glyph each mode can show as itself.
std::vector<int> ShowableCodes(GlyphMode mode) {
  std::vector<int> codes;
  for (int c = 32; c < 127; ++c) codes.push_back(c);
  for (int c : {179, 191, 192, 194, 195, 196, 217, 218, 248}) codes.push_back(c);
  if (mode == GlyphMode::kUtf8) {
    for (int c : {1, 3, 24, 25, 26, 27, 127, 130, 176, 219, 224, 255}) codes.push_back(c);
  }
  return codes;
}

void RandomEdit(Screen& con, std::mt19937& rng, const std::vector<int>& codes) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  switch (pick(0, 9)) {
    case 0:
      if (pick(0, 5) == 0) ClearScreen(con);
      break;
    case 1:  // a line end low on the screen scrolls the window
      MoveCursor(con, pick(22, 25), pick(1, 80));
      PutLine(con, "");
      break;
    case 2: SetColors(con, pick(0, 31), pick(0, 15)); break;
    default: {
      MoveCursor(con, pick(1, 25), pick(1, 80));
      std::string text;
      const int n = pick(1, 12);
      const int code = codes[static_cast<std::size_t>(pick(0, static_cast<int>(codes.size()) - 1))];
      for (int i = 0; i < n; ++i) {
        text.push_back(static_cast<char>(pick(0, 2) == 0 ? ' ' : code));
      }
      PutText(con, text);
      break;
    }
  }
}

TEST(Renderer, EmulatorShowsTheModelAfterEveryFrameOfRandomEdits) {
  const DisplayOptions modes[] = {
      {ColorMode::kAnsi16, GlyphMode::kUtf8, true},
      {ColorMode::kAnsi16, GlyphMode::kUtf8, false},
      {ColorMode::kTrueColor, GlyphMode::kUtf8, true},
      {ColorMode::kAnsi16, GlyphMode::kAscii, true},
      {ColorMode::kTrueColor, GlyphMode::kLatin1, false},
  };
  for (const DisplayOptions& mode : modes) {
    Rig rig(mode);
    std::mt19937 rng(1234);
    const auto codes = ShowableCodes(mode.glyphMode);
    for (int frame = 0; frame < 400; ++frame) {
      const int edits = std::uniform_int_distribution<int>(1, 6)(rng);
      for (int i = 0; i < edits; ++i) RandomEdit(*rig.con, rng, codes);
      rig.Frame();
      const std::string diff = VtDiff(rig.vt, *rig.con);
      ASSERT_EQ(diff, "") << "frame " << frame << " colour mode " << int(mode.colorMode)
                          << " glyph mode " << int(mode.glyphMode);
    }
    EXPECT_EQ(rig.vt.scrolledOff, 0) << "the terminal itself must never scroll";
  }
}

// The planned cost of every cursor move is the number of bytes it sends,
// and the move lands where it was planned, from every kind of position the
// renderer leaves the cursor in: after random frames, in every mode.
TEST(Renderer, EveryMoveCostsWhatItSendsAndLandsWhereAsked) {
  const DisplayOptions modes[] = {
      {ColorMode::kAnsi16, GlyphMode::kUtf8, true},
      {ColorMode::kAnsi16, GlyphMode::kUtf8, false},
      {ColorMode::kAnsi16, GlyphMode::kAscii, true},
  };
  for (const DisplayOptions& mode : modes) {
    Rig rig(mode);
    std::mt19937 rng(77);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto codes = ShowableCodes(mode.glyphMode);
    int relative = 0;
    for (int frame = 0; frame < 300; ++frame) {
      for (int i = 0; i < 3; ++i) RandomEdit(*rig.con, rng, codes);
      rig.Frame();
      for (int move = 0; move < 8; ++move) {
        const int known = rig.display->row;
        // Targets near the cursor as well as anywhere: the short moves are
        // where the relative forms and the rewrites of shown cells win.
        const bool near = known != 0 && pick(0, 1) == 0;
        const int row =
            near ? std::clamp(known + pick(-3, 3), 1, kScreenRows) : pick(1, kScreenRows);
        const int col = near && rig.display->col != 0
                            ? std::clamp(rig.display->col + pick(-6, 6), 1, kScreenCols)
                            : pick(1, kScreenCols);
        const MovePlan plan = PlanMove(*rig.display, row, col);
        std::string bytes;
        AppendMove(*rig.display, plan, bytes);
        ASSERT_EQ(static_cast<int>(bytes.size()), plan.cost)
            << "move to " << row << "," << col << " as " << int(plan.vertical) << "/"
            << int(plan.horizontal) << (plan.absolute ? " absolute" : " relative");
        if (!plan.absolute) ++relative;
        VtFeed(rig.vt, bytes);
        int r = 0;
        int c = 0;
        VtCursor(rig.vt, r, c);
        ASSERT_EQ(r, row);
        ASSERT_EQ(c, col);
        ASSERT_EQ(VtDiff(rig.vt, *rig.con), "") << "a rewrite changed what was shown";
      }
    }
    EXPECT_GT(relative, 100);  // the relative forms were tried, not only CUP
  }
}

// With no colour, every cell shows as a monochrome display showed it:
// reverse video where its background is not black, bold where a glyph's
// colour is light, blink as blink; and never a colour on the wire.
TEST(Renderer, MonochromeShowsAttributesAfterEveryFrameOfRandomEdits) {
  Rig rig(DisplayOptions{ColorMode::kMonochrome, GlyphMode::kUtf8, true});
  std::mt19937 rng(4321);
  const auto codes = ShowableCodes(GlyphMode::kUtf8);
  for (int frame = 0; frame < 300; ++frame) {
    const int edits = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 0; i < edits; ++i) RandomEdit(*rig.con, rng, codes);
    const std::string bytes = rig.Frame();
    ASSERT_EQ(bytes.find("38;"), std::string::npos);
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        const ScreenCell& want = rig.con->cells[r - 1][c - 1];
        const VtCell got = VtCellAt(rig.vt, r, c);
        const int code = want.code == 0 ? ' ' : want.code;
        ASSERT_EQ(got.code, code) << "frame " << frame << " at " << r << "," << c;
        ASSERT_EQ(got.reverse, want.bgColor != kBlack)
            << "frame " << frame << " at " << r << "," << c;
        if (code != ' ' && code != 255) {
          ASSERT_EQ(got.bold, (want.fgColor & 8) != 0)
              << "frame " << frame << " at " << r << "," << c;
          ASSERT_EQ(got.blink, want.blink != 0) << "frame " << frame << " at " << r << "," << c;
        }
      }
    }
  }
}

// The shortest move, with its bytes counted by hand from xterm's sequences:
// CUB "ESC [ n D" is 4 bytes for one digit, a backspace 1, CR 1, a line feed
// 1 (output processing off), VPA "ESC [ n d" 4, CUP "ESC [ r ; c H" 6 for
// one digit each, and rewriting cells already shown 1 a cell.
TEST(Renderer, MovesTakeTheFewestBytes) {
  struct Row {
    int fromRow, fromCol, toRow, toCol;
    const char* bytes;
  };
  const Row rows[] = {
      {5, 50, 5, 45, "\x1b[5D"},    // CUB 5 (4) before CHA 45 (5) or 5 backspaces
      {5, 50, 5, 48, "\b\b"},       // two backspaces
      {5, 50, 5, 1, "\r"},          // CR
      {5, 10, 7, 10, "\n\n"},       // two line feeds
      {5, 10, 9, 10, "\x1b[9d"},    // VPA (4) ties four line feeds and CUD 4: the first
      {20, 70, 2, 3, "\x1b[2;3H"},  // CUP (6) before VPA and CHA (8)
      {5, 10, 1, 1, "\x1b[H"},      // CUP with no parameter
      {5, 21, 5, 23, "  "},         // rewriting the two blanks shown there
      {5, 21, 5, 12, "\x1b[9D"},    // CUB 9 before CR and eleven cells
      {5, 10, 5, 13, "hel"},        // rewriting "hel" (3) before CUF 3 (4)
      {5, 40, 5, 3, "\r  "},        // CR and the two blanks shown (3) before CHA 3 (4)
      {5, 60, 5, 69, "\x1b[9C"},    // CUF 9 (4) before CHA 69 (5) or nine blanks
      {5, 1, 5, 3, "  "},           // two blanks (2) before CUF 2 (4)
  };
  for (const Row& row : rows) {
    Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
    ClearScreen(*rig.con);
    MoveCursor(*rig.con, 5, 10);
    PutText(*rig.con, "hello world");
    rig.Frame();
    rig.display->row = row.fromRow;
    rig.display->col = row.fromCol;
    const MovePlan plan = PlanMove(*rig.display, row.toRow, row.toCol);
    std::string bytes;
    AppendMove(*rig.display, plan, bytes);
    EXPECT_EQ(bytes, row.bytes) << row.fromRow << "," << row.fromCol << " to " << row.toRow << ","
                                << row.toCol;
  }
}

TEST(Renderer, UnchangedModelWritesNothing) {
  Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  SetColors(*rig.con, 0, 7);
  ClearScreen(*rig.con);
  EXPECT_FALSE(rig.Frame().empty());
  EXPECT_EQ(rig.Frame(), "");
  // Rewriting cells with what they hold changes nothing on the wire either.
  MoveCursor(*rig.con, 3, 3);
  PutText(*rig.con, "   ");
  EXPECT_EQ(rig.Frame(), "");
}

// A blank's foreground cannot be seen: blanks that differ only in it are
// the same on the terminal and cost nothing.
TEST(Renderer, BlanksDifferingOnlyInForegroundCostNothing) {
  Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  SetColors(*rig.con, kRed, kLightGrey);
  ClearScreen(*rig.con);
  rig.Frame();
  SetColors(*rig.con, kYellow + kBlinkBit, kLightGrey);
  MoveCursor(*rig.con, 5, 5);
  PutSpaces(*rig.con, 30);
  EXPECT_EQ(rig.Frame(), "");
}

// A blank written where the background changes sends the background alone:
// its foreground cannot be seen, so it is never sent for it.
TEST(Renderer, ABlanksColourChangeSendsOnlyTheBackground) {
  Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  SetColors(*rig.con, kYellow, kBlack);
  ClearScreen(*rig.con);
  MoveCursor(*rig.con, 3, 3);
  PutText(*rig.con, "x");
  rig.Frame();
  SetColors(*rig.con, kRed, kLightGrey);
  PutText(*rig.con, " ");
  const std::string out = rig.Frame();
  ASSERT_GE(out.size(), 6U);
  EXPECT_EQ(out.substr(out.size() - 6), "\x1b[47m ") << "after the move, the background alone";
}

// The first frame starts from SGR 0; a blinking glyph there and a steady one
// after it each show as they are.
TEST(Renderer, BlinkFromTheFirstFrameOn) {
  for (bool blinkFirst : {true, false}) {
    Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
    SetColors(*rig.con, kYellow + (blinkFirst ? kBlinkBit : 0), kBlack);
    MoveCursor(*rig.con, 1, 1);
    PutText(*rig.con, "ab");
    SetColors(*rig.con, kYellow + (blinkFirst ? 0 : kBlinkBit), kBlack);
    PutText(*rig.con, "cd");
    rig.Frame();
    EXPECT_EQ(VtDiff(rig.vt, *rig.con), "") << blinkFirst;
  }
}

TEST(Renderer, WritingColumn80NeverWrapsOrScrollsTheTerminal) {
  Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  ClearScreen(*rig.con);
  rig.Frame();
  for (int row : {1, 24, 25}) {
    MoveCursor(*rig.con, row, 80);
    PutText(*rig.con, "Z");
    MoveCursor(*rig.con, row, 1);
    PutText(*rig.con, "A");
    rig.Frame();
  }
  EXPECT_EQ(VtDiff(rig.vt, *rig.con), "");
  EXPECT_EQ(rig.vt.scrolledOff, 0);
}

TEST(Renderer, AfterInvalidateEveryCellIsRepainted) {
  Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  SetColors(*rig.con, 14, 4);
  ClearScreen(*rig.con);
  rig.Frame();
  VtFeed(rig.vt, "\x1b[0m\x1b[2J");  // the terminal lost its contents
  InvalidateDisplay(*rig.display);
  rig.Frame();
  EXPECT_EQ(VtDiff(rig.vt, *rig.con), "");
}

TEST(Renderer, CursorEndsAtTheModelsWritePosition) {
  Rig rig(DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  ClearScreen(*rig.con);
  MoveCursor(*rig.con, 14, 36);
  PutLine(*rig.con, "  16");
  rig.Frame();
  RenderCursor(*rig.con, *rig.display, rig.output);
  VtFeed(rig.vt, rig.output);
  int row = 0;
  int col = 0;
  VtCursor(rig.vt, row, col);
  EXPECT_EQ(row, 15);
  EXPECT_EQ(col, 1);
}

}  // namespace

// A host that renders each frame for an ANSI terminal, as the terminal host
// does, and keeps the bytes of the last.
struct RenderingHost {
  Display display;
  std::string frame;
};

constexpr HostFunctions kRenderingHost = {
    .present =
        [](void* context, const Screen& screen) {
          auto& r = *static_cast<RenderingHost*>(context);
          r.frame.clear();
          RenderFrame(screen, r.display, r.frame);
          RenderCursor(screen, r.display, r.frame);
        },
    .bell = [](void* context,
               const Screen&) { static_cast<RenderingHost*>(context)->frame += "\a"; },
    .end = [](void*, const Screen&, int, std::string_view) {},
};

Host MakeRenderingHost(RenderingHost& h) {
  return Host{.functions = &kRenderingHost, .context = &h};
}

// The bytes of a key script's frames on an ANSI terminal, as they go out:
// each key rewrites only what changed, reaching it with the cheapest move,
// in the fewest SGR changes.
TEST(Renderer, AKeyScriptsFramesAreTheFewestBytes) {
  auto h = std::make_unique<RenderingHost>();
  InitDisplay(h->display, DisplayOptions{ColorMode::kAnsi16, GlyphMode::kUtf8, true});
  auto calc = std::make_unique<Calculator>();
  StartCalculator(*calc, MakeRenderingHost(*h));
  CalculatorKey(*calc, CharKey('x'));
  struct Step {
    KeyPress key;
    const char* bytes;
  };
  const Step steps[] = {
      // 31 on the temperature's field, then 17 on the chill's: CUD 8 and a
      // backspace (5) before VPA and a backspace (6) or CUP (8); the
      // cursor home to row 15 by a line feed and a carriage return.
      {ExtendedKey(kKeyUp), "\x1b[6;39H\x1b[93;40m1\x1b[8B\b\x1b[41m7\n\r"},
      {ExtendedKey(kKeyRight), "\x1b[10;39H\x1b[40m1\x1b[4B\b\x1b[41m5\n\r"},
      // Degrees Celsius: the minus sign, then CUF 3 over the 1, a blank and
      // the degree sign to the label's C (4 bytes before the five they take).
      {CharKey('T'),
       "\x1b[6;38H\x1b[40m-\x1b[3C\x1b[30;47mC\x1b[14;38H\x1b[93;41m-9\x1b[2C\x1b[30;47mC\n\r"},
      {ExtendedKey(kKeyUp), "\x1b[6;38H\x1b[40m \x1b[93m0\x1b[8B\b\x1b[41m8\n\r"},
      // An unchanged chill: the wind's field alone, and CUP home.
      {ExtendedKey(kKeyLeft), "\x1b[10;39H\x1b[40m0\x1b[15H"},
  };
  for (const Step& step : steps) {
    CalculatorKey(*calc, step.key);
    EXPECT_EQ(Printable(h->frame), Printable(step.bytes));
  }
}
