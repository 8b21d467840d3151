// The code page 437 table: distinct glyphs, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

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

// DEL (U+007F) is no glyph: code 127 shows the house, U+2302.
TEST(Cp437, DelIsNoGlyphAndCode127IsTheHouse) {
  EXPECT_EQ(Cp437FromUnicode(0x7F), -1);
  EXPECT_EQ(Cp437FromUnicode(0x2302), 127);
  EXPECT_EQ(Cp437FromUnicode(0x7E), 0x7E);
  EXPECT_EQ(Cp437FromUnicode(0x1F), -1);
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

// An independent source: the PC font Debian ships (console-data's
// default8x16, PSF1 with its glyphs in code page 437 order) lists the
// Unicode characters each glyph shows. Every code's code point is among
// those of its glyph (code 0 shows a blank either way).
TEST(Cp437, TheTableAgreesWithThePcFontsOwnUnicodeTable) {
  FILE* pipe = popen("gzip -dc /usr/share/consolefonts/default8x16.psf.gz 2>/dev/null", "r");
  ASSERT_NE(pipe, nullptr);
  std::string psf;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) psf.append(buf, n);
  pclose(pipe);
  if (psf.empty()) GTEST_SKIP() << "console-data's font is not installed (make test installs it)";
  // PSF1: magic 36 04, mode (bit 1: a Unicode table follows), glyph height.
  ASSERT_GE(psf.size(), 4U + 256 * 16);
  ASSERT_EQ(static_cast<unsigned char>(psf[0]), 0x36);
  ASSERT_EQ(static_cast<unsigned char>(psf[1]), 0x04);
  ASSERT_NE(static_cast<unsigned char>(psf[2]) & 2, 0);
  const int glyphs = (static_cast<unsigned char>(psf[2]) & 1) != 0 ? 512 : 256;
  const int height = static_cast<unsigned char>(psf[3]);
  std::vector<std::vector<char32_t>> table(1);
  for (std::size_t i = 4 + static_cast<std::size_t>(glyphs * height); i + 1 < psf.size(); i += 2) {
    const auto v = static_cast<char32_t>(static_cast<unsigned char>(psf[i]) |
                                         static_cast<unsigned char>(psf[i + 1]) << 8);
    if (v == 0xFFFF) {
      table.emplace_back();
    } else {
      table.back().push_back(v);
    }
  }
  ASSERT_GE(table.size(), 256U);
  for (int code = 1; code < 256; ++code) {
    const auto& listed = table[static_cast<std::size_t>(code)];
    const char32_t cp = kCp437[static_cast<std::size_t>(code)].unicode;
    EXPECT_NE(std::find(listed.begin(), listed.end(), cp), listed.end()) << code;
  }
}

// Plain text in ASCII: each glyph as its stand-in, the degree sign left
// out ("30 F"); in Latin-1 the degree sign as itself.
TEST(Cp437, PlainTextInAsciiUsesTheStandIns) {
  EXPECT_EQ(EncodePlainText("\x18\x19\x1a\x1b 30 \xF8"
                            "F",
                            GlyphMode::kAscii),
            "^v>< 30 F");
  EXPECT_EQ(EncodePlainText("30 \xF8"
                            "F",
                            GlyphMode::kLatin1),
            "30 \xB0"
            "F");
}
