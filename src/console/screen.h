// The console's screen model: 25 rows of 80 cells, the current colours, the
// write cursor and the text window, and the operations that draw on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct ScreenCell {
  std::uint8_t code = ' ';   // code page 437
  std::uint8_t fgColor = 7;  // 0-15
  std::uint8_t bgColor = 0;  // 0-7
  std::uint8_t blink = 0;    // 0 or 1

  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Thrown by an operation called with an argument out of its range: a
// programming error, reported as "Illegal function call" by the program.
struct IllegalFunctionCall {};

inline constexpr std::string_view kIllegalFunctionCall = "Illegal function call";

struct Console;

// A text is a sequence of code page 437 codes, held as bytes.
using Text = std::string_view;

// A text of one glyph, or of n copies of it. Pre: 0 <= code <= 255, n >= 0;
// anything else is an illegal function call.
std::string Glyph(int code);
std::string Glyphs(int code, int n);

void ClearScreen(Console& con);
void SetColors(Console& con, std::optional<int> foreground, std::optional<int> background = {},
               std::optional<int> border = {});
void MoveCursor(Console& con, std::optional<int> row, std::optional<int> col);
void PutText(Console& con, Text text);
void PutLine(Console& con, Text text);
void PutSpaces(Console& con, int n);
void ResetTextWindow(Console& con);

// The value rounded to a whole number (halves away from zero), right-aligned
// in a field as wide as `pattern` (2 to 4 '#'), or "%" and the number when it
// does not fit.
std::string FormatField(std::string_view pattern, float value);
