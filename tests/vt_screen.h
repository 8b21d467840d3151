// A real terminal emulator (libvterm) reading what the program writes, and
// its cells read back as code page 437 cells in CGA colours.
#pragma once

#include <string>
#include <string_view>

#include <vterm.h>

#include "console/screen.h"

namespace glacialis {

struct VtScreen {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  int rows = kScreenRows;
  int cols = kScreenCols;
  int bells = 0;
  int scrolledOff = 0;  // lines pushed off the top of the whole screen
  bool cursorVisible = true;
  bool altScreen = false;
  bool latin1 = false;  // behave as a terminal whose character set is ISO 8859-1
};

void VtOpen(VtScreen& s, int rows = kScreenRows, int cols = kScreenCols);
void VtClose(VtScreen& s);
void VtResize(VtScreen& s, int rows, int cols);
void VtFeed(VtScreen& s, std::string_view bytes);

// The cell at (row, col), 1-based, as the program's model would hold it:
// -1 in a colour where the emulator's colour is none of the CGA colours.
struct VtCell {
  int code;
  int fg;
  int bg;
  bool blink;
  bool rgb;  // the emulator holds the colours as 24-bit values
  bool bold;
  bool reverse;
};
VtCell VtCellAt(const VtScreen& s, int row, int col);
// The cursor, 1-based.
void VtCursor(const VtScreen& s, int& row, int& col);

// An emulator shorter than 25 rows is compared with the model's bottom rows
// (a terminal of 24 rows shows model rows 2-25).
// Empty when the emulator shows exactly the model's 25 x 80 cells (a blank's
// foreground and blink do not count, as they cannot be seen); otherwise a
// description of the first cells that differ.
std::string VtDiff(const VtScreen& s, const Screen& model);

// The picture as text (the bottom rows only, on a short emulator): 25 lines of glyphs, then 25
// lines of foreground and 25 of background colours as hex digits ('.' for a blank's foreground).
std::string VtPicture(const VtScreen& s);
std::string ModelPicture(const Screen& model);

}  // namespace glacialis
