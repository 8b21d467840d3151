// The screen model's operations: writing glyphs with the pending wrap of
// column 81, line ends that scroll the text window, and FormatField.
#include "console/screen.h"

#include <cstring>

#include "console/console.h"

namespace {

void MarkDirty(Console& con, int row, int firstCol, int lastCol) {
  const auto r = static_cast<std::size_t>(row - 1);
  const auto first = static_cast<std::uint8_t>(firstCol - 1);
  const auto last = static_cast<std::uint8_t>(lastCol - 1);
  if (con.dirtyFirst[r] > first) con.dirtyFirst[r] = first;
  if (con.dirtyLast[r] < last) con.dirtyLast[r] = last;
}

ScreenCell CurrentBlank(const Console& con) {
  return ScreenCell{' ', static_cast<std::uint8_t>(con.fgColor % 16),
                    static_cast<std::uint8_t>(con.bgColor % 8),
                    static_cast<std::uint8_t>(con.fgColor >= 16 ? 1 : 0)};
}

void BlankRow(Console& con, int row) {
  const ScreenCell blank = CurrentBlank(con);
  for (ScreenCell& cell : con.cells[row - 1]) cell = blank;
  MarkDirty(con, row, 1, kScreenCols);
}

void ScrollWindow(Console& con) {
  for (int row = con.windowTop; row < con.windowBottom; ++row) {
    std::memcpy(con.cells[row - 1], con.cells[row], sizeof con.cells[row]);
    MarkDirty(con, row, 1, kScreenCols);
  }
  BlankRow(con, con.windowBottom);
}

void LineEnd(Console& con) {
  con.cursorCol = 1;
  if (con.cursorRow == kScreenRows) con.cursorRow = con.windowBottom;
  if (con.cursorRow == con.windowBottom) {
    ScrollWindow(con);
  } else {
    ++con.cursorRow;
  }
}

void WriteGlyph(Console& con, std::uint8_t code) {
  if (con.cursorCol == kScreenCols + 1) LineEnd(con);
  ScreenCell cell = CurrentBlank(con);
  cell.code = code;
  con.cells[con.cursorRow - 1][con.cursorCol - 1] = cell;
  MarkDirty(con, con.cursorRow, con.cursorCol, con.cursorCol);
  ++con.cursorCol;
}

void WriteRun(Console& con, Text text) {
  for (char c : text) WriteGlyph(con, static_cast<std::uint8_t>(c));
}

}  // namespace

void InitConsole(Console& con, const DisplayOptions& options) {
  con.fgColor = 7;
  con.bgColor = 0;
  con.borderColor = 0;
  con.cursorRow = 1;
  con.cursorCol = 1;
  con.windowTop = 1;
  con.windowBottom = 24;
  for (auto& row : con.cells) {
    for (ScreenCell& cell : row) cell = ScreenCell{};
  }
  std::memset(con.dirtyFirst, 0, sizeof con.dirtyFirst);
  std::memset(con.dirtyLast, kScreenCols - 1, sizeof con.dirtyLast);
  InitDisplay(con.display, options);
  con.output.clear();
  con.output.reserve(16384);
}

std::string Glyph(int code) { return Glyphs(code, 1); }

std::string Glyphs(int code, int n) {
  if (code < 0 || code > 255 || n < 0) throw IllegalFunctionCall{};
  return std::string(static_cast<std::size_t>(n), static_cast<char>(code));
}

void ClearScreen(Console& con) {
  for (int row = con.windowTop; row <= con.windowBottom; ++row) BlankRow(con, row);
  if (con.windowBottom != kScreenRows) BlankRow(con, kScreenRows);
  con.cursorRow = con.windowTop;
  con.cursorCol = 1;
}

void SetColors(Console& con, std::optional<int> foreground, std::optional<int> background,
               std::optional<int> border) {
  if (!foreground && !background && !border) throw IllegalFunctionCall{};
  if (foreground && (*foreground < 0 || *foreground > 31)) throw IllegalFunctionCall{};
  if (background && (*background < 0 || *background > 15)) throw IllegalFunctionCall{};
  if (border && (*border < 0 || *border > 15)) throw IllegalFunctionCall{};
  if (foreground) con.fgColor = *foreground;
  if (background) con.bgColor = *background;
  if (border) con.borderColor = *border;
}

void MoveCursor(Console& con, std::optional<int> row, std::optional<int> col) {
  if (row && !((*row >= con.windowTop && *row <= con.windowBottom) || *row == kScreenRows)) {
    throw IllegalFunctionCall{};
  }
  if (col && (*col < 1 || *col > kScreenCols)) throw IllegalFunctionCall{};
  if (row) con.cursorRow = *row;
  if (col) con.cursorCol = *col;
}

void PutText(Console& con, Text text) {
  if (text.empty()) return;
  const auto left = static_cast<std::size_t>(kScreenCols + 1 - con.cursorCol);
  if (text.size() > left && con.cursorCol != 1) LineEnd(con);
  WriteRun(con, text);
}

void PutLine(Console& con, Text text) {
  PutText(con, text);
  LineEnd(con);
}

void PutSpaces(Console& con, int n) {
  for (int i = 0; i < n; ++i) WriteGlyph(con, ' ');
}

void ResetTextWindow(Console& con) {
  con.windowTop = 1;
  con.windowBottom = kScreenRows;
  con.cursorRow = 1;
  con.cursorCol = 1;
}

std::string FormatField(std::string_view pattern, float value) {
  const std::size_t width = pattern.size();
  // Halves away from zero, decided on the exact value: the fraction left
  // after truncation is exact in single precision.
  const float clamped = value > 1e9F ? 1e9F : value < -1e9F ? -1e9F : value;
  auto whole = static_cast<long>(clamped);
  const float fraction = clamped - static_cast<float>(whole);
  if (fraction >= 0.5F) ++whole;
  if (fraction <= -0.5F) --whole;
  auto magnitude = static_cast<unsigned long>(whole < 0 ? -whole : whole);
  char digits[24];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const bool negative = value < 0.0F;
  const std::size_t used = n + (negative ? 1 : 0);
  std::string out;
  if (used <= width) {
    out.assign(width - used, ' ');
  } else {
    out.push_back('%');
  }
  if (negative) out.push_back('-');
  while (n > 0) out.push_back(digits[--n]);
  return out;
}
