// Turns the screen model into terminal bytes: only the cells that differ from
// what the terminal shows, with the shortest cursor moves and colour changes.
// Control sequences are those of ECMA-48 as xterm implements them (xterm's
// "Control Sequences" document): CUP, CHA, VPA, CUU/CUD/CUF/CUB, SGR.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"

enum class ColorMode : std::uint8_t {
  kAnsi16,     // the 16 standard colours, light foregrounds as bright (90-97)
  kTrueColor,  // the exact CGA palette as 24-bit colour
};

enum class GlyphMode : std::uint8_t {
  kUtf8,    // every glyph as its Unicode character
  kLatin1,  // ISO 8859-1 where it has the glyph, DEC line drawing for lines
  kAscii,   // ASCII, DEC line drawing for lines, stand-ins for the rest
};

struct DisplayOptions {
  ColorMode colorMode = ColorMode::kAnsi16;
  GlyphMode glyphMode = GlyphMode::kUtf8;
  // The terminal's output processing is off, so a line feed moves the cursor
  // down one row and nothing else.
  bool rawLineFeed = false;
};

// The CGA colours as 0xRRGGBB, by colour number.
extern const std::uint32_t kCgaPalette[16];

struct GlyphBytes {
  char bytes[3];
  std::uint8_t length;
  bool lineDrawing;  // sent with DEC Special Graphics designated as G0
};

// What the terminal shows, as far as the renderer knows.
struct Display {
  DisplayOptions options;
  GlyphBytes glyphs[256];
  ScreenCell shown[kScreenRows][kScreenCols];
  bool valid = false;       // false: the terminal's cells are unknown
  bool suppressed = false;  // the terminal is too small: nothing is drawn
  int row = 0;              // terminal cursor, 1-based; 0 = unknown
  int col = 0;
  bool attributesKnown = false;
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  std::uint8_t blink = 0;
  bool shiftedOut = false;  // G0 holds DEC Special Graphics
};

void InitDisplay(Display& d, const DisplayOptions& options);
// The terminal's contents, cursor and colours are unknown from now on: the
// next frame repaints every cell.
void InvalidateDisplay(Display& d);

struct Console;

// Appends to con.output what brings the terminal to the model; a model that
// has not changed appends nothing.
void RenderFrame(Console& con);
// Appends the move of the terminal's cursor to the model's write position.
void RenderCursor(Console& con);

// Appends n >= 0 in decimal, as control sequences write their parameters.
void AppendDecimal(std::string& out, int n);
