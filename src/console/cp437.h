// Code page 437: the PC's 256 glyphs as Unicode code points, with the DEC
// line-drawing character and the ASCII stand-in for each, and the way back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace glacialis {

struct Cp437Glyph {
  char32_t unicode;  // the code point of the glyph shown for the code
  char lineDrawing;  // its DEC Special Graphics character, 0 where none
  char ascii;        // what a terminal with neither shows
};

// kCp437[code]. Code 0 shows as a blank on the PC; its code point is U+0000
// and the renderer draws a space for it.
extern const std::array<Cp437Glyph, 256> kCp437;

// The code page 437 code whose glyph is `cp`, or -1 where there is none.
int Cp437FromUnicode(char32_t cp);

// Appends `cp` (below U+10000) encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace glacialis
