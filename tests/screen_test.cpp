// The screen model: wrap, line ends, scrolling of the text window, argument
// checks, and FormatField.
#include <gtest/gtest.h>

#include <memory>

#include "console/screen.h"

using namespace glacialis;

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    con = std::make_unique<Screen>();
    InitScreen(*con);
  }
  // Fills each row with its own letter, so scrolling shows.
  void FillRows() {
    for (int r = 1; r <= kScreenRows; ++r) {
      MoveCursor(*con, r, 1);
      PutText(*con, Glyphs('A' + r - 1, 5));
    }
  }
  int CodeAt(int row, int col) const { return con->cells[row - 1][col - 1].code; }
  std::unique_ptr<Screen> con;
};

TEST_F(ScreenTest, ClearScreenBlanksAllRowsInCurrentColours) {
  SetColors(*con, 12, 7);
  FillRows();
  ClearScreen(*con);
  for (const auto& row : con->cells) {
    for (const ScreenCell& cell : row) EXPECT_EQ(cell, (ScreenCell{' ', 12, 7, 0}));
  }
  EXPECT_EQ(con->cursorRow, 1);
  EXPECT_EQ(con->cursorCol, 1);
}

TEST_F(ScreenTest, CellsTakeColoursModuloAndBlink) {
  SetColors(*con, 16, 7);  // 16 = black blinking
  MoveCursor(*con, 3, 4);
  PutText(*con, Glyph(0));  // code 0 is a glyph like any other
  EXPECT_EQ(con->cells[2][3], (ScreenCell{0, 0, 7, 1}));
  SetColors(*con, 30, 12);  // 30 = 14 blinking; 12 shows as 4
  MoveCursor(*con, 3, 3);
  PutText(*con, "x");
  EXPECT_EQ(con->cells[2][2], (ScreenCell{'x', 14, 4, 1}));
  PutText(*con, Glyph(255));  // and so are the last code and a run of it
  PutText(*con, Glyphs(255, 2));
  EXPECT_EQ(con->cells[2][3], (ScreenCell{255, 14, 4, 1}));
  EXPECT_EQ(con->cells[2][5], (ScreenCell{255, 14, 4, 1}));
}

TEST_F(ScreenTest, PendingWrapAtColumn81) {
  MoveCursor(*con, 5, 80);
  PutText(*con, "a");
  EXPECT_EQ(con->cursorRow, 5);
  EXPECT_EQ(con->cursorCol, 81);
  PutText(*con, "b");  // the wrap happens with the next glyph
  EXPECT_EQ(CodeAt(6, 1), 'b');
  EXPECT_EQ(con->cursorCol, 2);

  MoveCursor(*con, 7, 80);
  PutText(*con, "c");
  PutLine(*con, "");  // a line end after the pending wrap moves one row only
  EXPECT_EQ(con->cursorRow, 8);
  EXPECT_EQ(con->cursorCol, 1);

  MoveCursor(*con, 9, 80);
  PutText(*con, "d");
  MoveCursor(*con, std::nullopt, 10);  // a column cancels the pending wrap
  PutText(*con, "e");
  EXPECT_EQ(CodeAt(9, 10), 'e');
  EXPECT_EQ(con->cursorRow, 9);
}

TEST_F(ScreenTest, LastCellOfRow25NeverScrolls) {
  FillRows();
  MoveCursor(*con, 25, 80);
  PutText(*con, "z");
  EXPECT_EQ(CodeAt(1, 1), 'A');
  EXPECT_EQ(CodeAt(25, 80), 'z');
  EXPECT_EQ(con->cursorCol, 81);
}

TEST_F(ScreenTest, LineEndOnRows24And25ScrollsTheWindowOnly) {
  for (int row : {24, 25}) {
    SetUp();
    FillRows();
    SetColors(*con, 1, 2);
    MoveCursor(*con, row, 10);
    PutLine(*con, "");
    EXPECT_EQ(CodeAt(1, 1), 'B') << row;
    EXPECT_EQ(CodeAt(23, 1), 'X') << row;
    EXPECT_EQ(con->cells[23][0], (ScreenCell{' ', 1, 2, 0})) << row;
    EXPECT_EQ(CodeAt(25, 1), 'Y') << row;  // row 25 lies outside the window
    EXPECT_EQ(con->cursorRow, 24);
    EXPECT_EQ(con->cursorCol, 1);
  }
}

TEST_F(ScreenTest, AfterResetTextWindowAllRowsScroll) {
  FillRows();
  ResetTextWindow(*con);
  EXPECT_EQ(con->cursorRow, 1);
  EXPECT_EQ(CodeAt(1, 1), 'A');  // nothing on the screen changes
  MoveCursor(*con, 25, 1);
  PutLine(*con, "");
  EXPECT_EQ(CodeAt(1, 1), 'B');
  EXPECT_EQ(CodeAt(24, 1), 'Y');
  EXPECT_EQ(CodeAt(25, 1), ' ');
  EXPECT_EQ(con->cursorRow, 25);
}

TEST_F(ScreenTest, ResetTextWindowPutsTheCursorHome) {
  MoveCursor(*con, 12, 40);
  ResetTextWindow(*con);
  EXPECT_EQ(con->cursorRow, 1);
  EXPECT_EQ(con->cursorCol, 1);
  EXPECT_EQ(con->windowTop, 1);
  EXPECT_EQ(con->windowBottom, kScreenRows);
}

TEST_F(ScreenTest, PutTextStartsAFreshRowRatherThanSplit) {
  MoveCursor(*con, 3, 75);
  PutText(*con, "0123456789");
  EXPECT_EQ(CodeAt(4, 1), '0');
  EXPECT_EQ(CodeAt(3, 75), ' ');
  EXPECT_EQ(con->cursorCol, 11);

  MoveCursor(*con, 6, 71);
  PutText(*con, "0123456789");
  EXPECT_EQ(CodeAt(6, 80), '9');
  EXPECT_EQ(con->cursorCol, 81);
  PutText(*con, "");  // the empty text does nothing, even at column 81
  EXPECT_EQ(con->cursorRow, 6);
  EXPECT_EQ(con->cursorCol, 81);

  MoveCursor(*con, 8, 1);  // longer than a row: starts here, continues on the next
  PutText(*con, std::string(85, 'x'));
  EXPECT_EQ(CodeAt(8, 1), 'x');
  EXPECT_EQ(CodeAt(9, 5), 'x');
  EXPECT_EQ(con->cursorRow, 9);
  EXPECT_EQ(con->cursorCol, 6);
}

TEST_F(ScreenTest, PutSpacesAndOmittedArguments) {
  SetColors(*con, 3, 5, 9);
  SetColors(*con, 4);  // foreground alone keeps background and border
  EXPECT_EQ(con->bgColor, 5);
  EXPECT_EQ(con->borderColor, 9);
  MoveCursor(*con, 2, 10);
  PutSpaces(*con, 0);
  EXPECT_EQ(con->cursorCol, 10);
  PutSpaces(*con, 3);
  EXPECT_EQ(con->cursorCol, 13);
  EXPECT_EQ(con->cells[1][11], (ScreenCell{' ', 4, 5, 0}));
  MoveCursor(*con, 25, std::nullopt);  // row 25 lies below the window, yet is allowed
  EXPECT_EQ(con->cursorRow, 25);
  EXPECT_EQ(con->cursorCol, 13);
}

TEST_F(ScreenTest, OutOfRangeArgumentsAreIllegalAndChangeNothing) {
  MoveCursor(*con, 4, 4);
  SetColors(*con, 1, 2, 3);
  EXPECT_THROW(MoveCursor(*con, 0, 5), IllegalFunctionCall);
  EXPECT_THROW(MoveCursor(*con, 26, 5), IllegalFunctionCall);
  EXPECT_THROW(MoveCursor(*con, 5, 81), IllegalFunctionCall);
  EXPECT_THROW(MoveCursor(*con, 5, 0), IllegalFunctionCall);
  EXPECT_THROW(SetColors(*con, std::nullopt), IllegalFunctionCall);
  EXPECT_THROW(SetColors(*con, 32), IllegalFunctionCall);
  EXPECT_THROW(SetColors(*con, 1, 16), IllegalFunctionCall);
  EXPECT_THROW(SetColors(*con, 1, 1, -1), IllegalFunctionCall);
  EXPECT_THROW(Glyph(256), IllegalFunctionCall);
  EXPECT_THROW(Glyphs('x', -1), IllegalFunctionCall);
  EXPECT_EQ(con->cursorRow, 4);
  EXPECT_EQ(con->cursorCol, 4);
  EXPECT_EQ(con->fgColor, 1);
  EXPECT_EQ(con->bgColor, 2);
  EXPECT_EQ(con->borderColor, 3);
  // The ends of each range are legal: 31, 15 and 15.
  SetColors(*con, 31, 15, 15);
  EXPECT_EQ(con->fgColor, 31);
  EXPECT_EQ(con->bgColor, 15);
  EXPECT_EQ(con->borderColor, 15);
  EXPECT_THROW(SetColors(*con, 1, 1, 16), IllegalFunctionCall);
  // A window of rows 1-25 makes row 25 an ordinary row; rows 1-24 still hold.
  ResetTextWindow(*con);
  MoveCursor(*con, 1, 1);
  EXPECT_EQ(con->cursorRow, 1);
}

TEST(FormatField, Table) {
  struct Case {
    const char* pattern;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {"###", 30, " 30"},
      {"###", -1.1111112F, " -1"},
      {"###", 0, "  0"},
      {"###", -40, "-40"},
      {"###", 2.5F, "  3"},
      {"###", -2.5F, " -3"},
      {"###", -0.4F, " -0"},
      {"###", -100, "%-100"},
      {"##", 100, "%100"},
      {"##", 0, " 0"},
      {"##", 64.374F, "64"},
      {"##", 6.437F, " 6"},
      {"####", -116, "-116"},
      {"####", -8.888889F, "  -9"},
      {"####", -82.22222F, " -82"},
      {"###", -1.52587890625e-6F, " -0"},
      // Just below a half rounds down, decided on the float's exact value.
      {"###", 0.49999997F, "  0"},
      {"###", 1.4999999F, "  1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(FormatField(c.pattern, c.value)), c.text) << c.pattern << " " << c.value;
  }
}

}  // namespace
