// The screen model as the Windows console's cells: a UTF-16 glyph and the
// attribute byte, which is the PC's own (blue 1, green 2, red 4, intensity
// 8, the background's four bits above). Blinking is shown as the CGA shows
// it: a blinking glyph is drawn in its background's colour for half of each
// cycle. Pure code with the console's values written out, so that the
// same cells are made here and in the tests on any system.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.h"

namespace glacialis {

// A CHAR_INFO: the glyph (UnicodeChar) and the attribute byte.
struct ConsoleCell {
  char16_t glyph = u' ';
  std::uint16_t attributes = 0x07;

  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The 6845 CRT controller of the CGA blinks characters every 32 fields: at
// 60 fields a second, shown for 267 ms and hidden for as long.
inline constexpr std::chrono::milliseconds kBlinkHalfCycle{267};

// The console's cell for a model cell; `blinkHidden` in the half of the
// cycle where blinking glyphs are not seen.
ConsoleCell CellOf(const ScreenCell& cell, bool blinkHidden);
// Whether any cell of the screen blinks: then the console is redrawn every
// half cycle, else never without a change.
bool ScreenBlinks(const Screen& screen);

// A console window of `rows` by `cols` with the model's rows fitted as on a
// terminal (terminal/fit): the cells to write at the window's top left,
// `rows` by `cols` of them (the picture, or the notice of the size needed
// in grey on black where it does not fit), row by row.
std::vector<ConsoleCell> WindowCells(const Screen& screen, int rows, int cols, bool blinkHidden);

// The CGA palette as the console's colour table (COLORREF, 0x00BBGGRR), by
// attribute colour: the console's colour numbers are the PC's.
std::uint32_t ConsoleColorRef(int color);

}  // namespace glacialis
