// The console's screen model: 25 rows of 80 cells, the current colours, the
// write cursor and the text window, and the operations that draw on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/colors.h"

namespace glacialis {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct ScreenCell {
  std::uint8_t code = ' ';            // code page 437
  std::uint8_t fgColor = kLightGrey;  // 0-15
  std::uint8_t bgColor = kBlack;      // 0-7
  std::uint8_t blink = 0;             // 0 or 1

  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// The model of the screen: what the program has drawn, whoever shows it.
struct Screen {
  ScreenCell cells[kScreenRows][kScreenCols];
  int fgColor = kLightGrey;  // 0-31; 16-31 blink
  int bgColor = kBlack;      // 0-15; 8-15 show as bgColor - 8
  int borderColor = kBlack;  // 0-15; kept only, a terminal has no border
  int cursorRow = 1;         // 1-25
  int cursorCol = 1;         // 1-81; 81 is past the right edge, the wrap pending
  int windowTop = 1;
  int windowBottom = kScreenRows - 1;
  // Columns changed since the last frame, per row (0-based, first > last when
  // the row is clean): a renderer compares only these. At start every row
  // counts as changed, as nothing is known of what the display shows.
  std::uint8_t dirtyFirst[kScreenRows] = {};
  std::uint8_t dirtyLast[kScreenRows] = {};
};

// Puts a screen in its start state: colours 7 on 0, window rows 1-24, every
// cell blank and changed.
void InitScreen(Screen& screen);
// Marks every row clean, once a renderer has shown it.
void MarkScreenClean(Screen& screen);

// Thrown by an operation called with an argument out of its range: a
// programming error, reported as "Illegal function call" by the program.
struct IllegalFunctionCall {};

inline constexpr std::string_view kIllegalFunctionCall = "Illegal function call";

// A text is a sequence of code page 437 codes, held as bytes.
using Text = std::string_view;

// A text of one glyph, or of n copies of it. Pre: 0 <= code <= 255, n >= 0;
// anything else is an illegal function call.
std::string Glyph(int code);
std::string Glyphs(int code, int n);

void ClearScreen(Screen& screen);
void SetColors(Screen& screen, std::optional<int> foreground, std::optional<int> background = {},
               std::optional<int> border = {});
void MoveCursor(Screen& screen, std::optional<int> row, std::optional<int> col);
void PutText(Screen& screen, Text text);
void PutLine(Screen& screen, Text text);
void PutSpaces(Screen& screen, int n);
void ResetTextWindow(Screen& screen);

// A formatted number: a text held in place, with no allocation.
struct FieldText {
  char chars[16];
  std::uint8_t length;
  operator Text() const { return Text(chars, length); }  // NOLINT: used as a text
};

// The value rounded to a whole number (halves away from zero), right-aligned
// in a field as wide as `pattern` (2 to 4 '#'), or "%" and the number when it
// does not fit.
FieldText FormatField(std::string_view pattern, float value);

}  // namespace glacialis
