// Code page 437: the PC's 256 glyphs as Unicode code points, and back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// kCp437[code] is the Unicode code point of the glyph shown for that code.
// Code 0 shows as a blank on the PC; its entry is U+0000 and the renderer
// draws a space for it.
extern const std::array<char32_t, 256> kCp437;

// The code page 437 code whose glyph is `cp`, or -1 where there is none.
int Cp437FromUnicode(char32_t cp);

// Appends `cp` (below U+10000) encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
