// Turns the screen model into terminal bytes: only the cells that differ from
// what the terminal shows, with the shortest cursor moves and colour changes.
// Control sequences are those of ECMA-48 as xterm implements them (xterm's
// "Control Sequences" document): CUP, CHA, VPA, CUU/CUD/CUF/CUB, SGR.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen.h"

namespace glacialis {

enum class ColorMode : std::uint8_t {
  kAnsi16,      // the 16 standard colours, light foregrounds as bright (90-97)
  kTrueColor,   // the exact CGA palette as 24-bit colour
  kMonochrome,  // no colour: reverse video, bold and blink (NO_COLOR)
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

// Appends to `out` what brings the terminal to the model, and marks the
// model clean; a model that has not changed appends nothing.
void RenderFrame(Screen& screen, Display& d, std::string& out);
// Appends the move of the terminal's cursor to the model's write position
// (the first row shown, if that position lies in a row left out).
void RenderCursor(const Screen& screen, Display& d, std::string& out);
// How many rows at the top of the model hold nothing but blanks of one
// background colour each: rows a short terminal may leave out unseen.
int PlainTopRows(const Screen& screen);

// A move of the terminal's cursor: the cheapest of an absolute move (CUP) and
// a vertical step (line feeds, CUD, CUU, VPA) followed by a horizontal one
// (CR, CHA, CUF, CUB, backspaces, rewriting cells already shown). `cost` is
// the number of bytes AppendMove writes for it.
enum class Vertical : std::uint8_t { kNone, kLineFeeds, kDown, kUp, kAbsolute };
enum class Horizontal : std::uint8_t {
  kNone,
  kReturn,
  kAbsolute,
  kForward,
  kBack,
  kBackspaces,
  kThrough,
  kReturnForward,
  kReturnThrough,
};
struct MovePlan {
  int row = 0;
  int col = 0;
  bool absolute = true;
  Vertical vertical = Vertical::kNone;
  Horizontal horizontal = Horizontal::kNone;
  int cost = 0;
};
// Pre: 1 <= row <= 25, 1 <= col <= 80.
MovePlan PlanMove(const Display& d, int row, int col);
void AppendMove(Display& d, const MovePlan& plan, std::string& out);

// A code page 437 text as plain text in a character set, for output that is
// not a screen: UTF-8; ISO 8859-1 where it has the glyph; else the ASCII
// stand-in (the degree sign left out: "30 F"). Line ends stay line ends.
std::string EncodePlainText(Text text, GlyphMode mode);

// Appends n >= 0 in decimal, as control sequences write their parameters.
void AppendDecimal(std::string& out, int n);

}  // namespace glacialis
