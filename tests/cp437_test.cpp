// The code page 437 table: distinct glyphs, and the way back.
#include <gtest/gtest.h>

#include <set>

#include "console/cp437.h"

using namespace glacialis;

TEST(Cp437, EveryCodeHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> seen;
  for (const Cp437Glyph& g : kCp437) seen.insert(g.unicode);
  EXPECT_EQ(seen.size(), 256U);
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(Cp437FromUnicode(kCp437[static_cast<std::size_t>(code)].unicode), code) << code;
  }
}

TEST(Cp437, TheGlyphsTheProgramDraws) {
  const std::pair<int, char32_t> cases[] = {
      {24, U'↑'},  {25, U'↓'},  {26, U'→'},  {27, U'←'},  {179, U'│'}, {191, U'┐'}, {192, U'└'},
      {194, U'┬'}, {195, U'├'}, {196, U'─'}, {217, U'┘'}, {218, U'┌'}, {248, U'°'},
  };
  for (const auto& [code, glyph] : cases)
    EXPECT_EQ(kCp437[static_cast<std::size_t>(code)].unicode, glyph) << code;
  EXPECT_EQ(Cp437FromUnicode(U'€'), -1);
}

// Terminals without UTF-8 draw lines with the DEC set: every box-drawing
// glyph of the code page has its line character, and each is one of that
// set's graphics (0x5F-0x7E, xterm's "Control Sequences", DEC Special
// Graphics); every code has a printable ASCII stand-in.
TEST(Cp437, EveryLineDrawingCodeHasItsFallbacks) {
  for (int code = 0; code < 256; ++code) {
    const Cp437Glyph& g = kCp437[static_cast<std::size_t>(code)];
    if (g.unicode >= 0x2500 && g.unicode <= 0x257F) {
      EXPECT_NE(g.lineDrawing, 0) << code;
    }
    if (g.lineDrawing != 0) {
      EXPECT_GE(g.lineDrawing, 0x5F) << code;
      EXPECT_LE(g.lineDrawing, 0x7E) << code;
    }
    EXPECT_GE(g.ascii, 0x20) << code;
    EXPECT_LE(g.ascii, 0x7E) << code;
    if (g.unicode >= 0x20 && g.unicode < 0x7F) {
      EXPECT_EQ(static_cast<char32_t>(g.ascii), g.unicode) << code;
    }
  }
}
