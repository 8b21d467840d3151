// What an ANSI terminal shows, as far as the program knows it: its cells,
// cursor, colours and character set, its size and the picture's place on
// it. The renderer (terminal/render.h), the cursor-move planner
// (terminal/cursor_moves.h) and the fitting (terminal/fit.h) keep it.
#pragma once

#include <cstdint>
#include <string>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/screen.h"

namespace glacialis {

struct DisplayOptions {
  ColorMode colorMode = ColorMode::kAnsi16;
  GlyphMode glyphMode = GlyphMode::kUtf8;
  // The terminal's output processing is off, so a line feed moves the cursor
  // down one row and nothing else.
  bool rawLineFeed = false;
};

struct GlyphBytes {
  char bytes[3];
  std::uint8_t length;
  bool lineDrawing;  // sent with DEC Special Graphics designated as G0
};

struct Display {
  DisplayOptions options;
  GlyphBytes glyphs[256];
  ScreenCell shown[kScreenRows][kScreenCols];
  bool valid = false;  // false: the terminal's cells are unknown
  // The terminal's size, and whether the picture's place on it is decided
  // (terminal/fit.h): false at start, after a resize and after a resume.
  int termRows = kScreenRows;
  int termCols = kScreenCols;
  bool placed = false;
  bool suppressed = false;  // the terminal is too small: a notice, no picture
  // Model rows left out at the top of a terminal shorter than the screen:
  // model row r shows on terminal row r - rowOffset.
  int rowOffset = 0;
  int row = 0;  // terminal cursor as a model row, 1-based; 0 = unknown
  int col = 0;
  bool attributesKnown = false;
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  std::uint8_t blink = 0;
  std::uint8_t monoAttributes = 0;  // kMonochrome: the bold, blink and reverse shown
  bool shiftedOut = false;          // G0 holds DEC Special Graphics
  // A blank's foreground and blink cannot be seen, so they are left as they
  // happen to be, except in the picture left behind at the end: terminals
  // that draw their cursor in the cell's colour show it there.
  bool blanksExact = false;
};

void InitDisplay(Display& d, const DisplayOptions& options);
// The terminal's contents, cursor and colours are unknown from now on: the
// next frame repaints every cell.
void InvalidateDisplay(Display& d);

// Codes that show as a blank cell: space, NUL and the PC's non-breaking space.
constexpr bool IsBlankCode(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// Appends n >= 0 in decimal, as control sequences write their parameters.
void AppendDecimal(std::string& out, int n);

}  // namespace glacialis
