// The screen model's operations: writing glyphs with the pending wrap of
// column 81, line ends that scroll the text window, and FormatField.
#include "console/screen.h"

#include <cstring>

#include "arith/wind_chill.h"

namespace glacialis {

namespace {

void MarkDirty(Screen& screen, int row, int firstCol, int lastCol) {
  const auto r = static_cast<std::size_t>(row - 1);
  const auto first = static_cast<std::uint8_t>(firstCol - 1);
  const auto last = static_cast<std::uint8_t>(lastCol - 1);
  if (screen.dirtyFirst[r] > first) screen.dirtyFirst[r] = first;
  if (screen.dirtyLast[r] < last) screen.dirtyLast[r] = last;
}

ScreenCell CurrentBlank(const Screen& screen) {
  return ScreenCell{' ', static_cast<std::uint8_t>(screen.fgColor % kBlinkBit),
                    static_cast<std::uint8_t>(screen.bgColor % 8),
                    static_cast<std::uint8_t>(screen.fgColor >= kBlinkBit ? 1 : 0)};
}

void BlankRow(Screen& screen, int row) {
  const ScreenCell blank = CurrentBlank(screen);
  for (ScreenCell& cell : screen.cells[row - 1]) cell = blank;
  MarkDirty(screen, row, 1, kScreenCols);
}

void ScrollWindow(Screen& screen) {
  for (int row = screen.windowTop; row < screen.windowBottom; ++row) {
    std::memcpy(screen.cells[row - 1], screen.cells[row], sizeof screen.cells[row]);
    MarkDirty(screen, row, 1, kScreenCols);
  }
  BlankRow(screen, screen.windowBottom);
}

void LineEnd(Screen& screen) {
  screen.cursorCol = 1;
  if (screen.cursorRow == kScreenRows) screen.cursorRow = screen.windowBottom;
  if (screen.cursorRow == screen.windowBottom) {
    ScrollWindow(screen);
  } else {
    ++screen.cursorRow;
  }
}

void WriteGlyph(Screen& screen, std::uint8_t code) {
  if (screen.cursorCol == kScreenCols + 1) LineEnd(screen);
  ScreenCell cell = CurrentBlank(screen);
  cell.code = code;
  screen.cells[screen.cursorRow - 1][screen.cursorCol - 1] = cell;
  MarkDirty(screen, screen.cursorRow, screen.cursorCol, screen.cursorCol);
  ++screen.cursorCol;
}

// Writes the glyphs as WriteGlyph does one by one, a row's stretch at a time.
void WriteRun(Screen& screen, Text text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (screen.cursorCol == kScreenCols + 1) LineEnd(screen);
    const int col = screen.cursorCol;
    const std::size_t room = static_cast<std::size_t>(kScreenCols + 1 - col);
    const std::size_t n = text.size() - i < room ? text.size() - i : room;
    const ScreenCell blank = CurrentBlank(screen);
    ScreenCell* cell = &screen.cells[screen.cursorRow - 1][col - 1];
    for (std::size_t k = 0; k < n; ++k) {
      cell[k] = blank;
      cell[k].code = static_cast<std::uint8_t>(text[i + k]);
    }
    MarkDirty(screen, screen.cursorRow, col, col + static_cast<int>(n) - 1);
    screen.cursorCol = col + static_cast<int>(n);
    i += n;
  }
}

// An argument out of range: the program's own calls never make one.
[[noreturn]] void IllegalCall() {
#if defined(__cpp_exceptions)
  throw IllegalFunctionCall{};
#else
  // A build without exceptions (the browser's): the program stops here.
  __builtin_trap();
#endif
}

}  // namespace

void InitScreen(Screen& screen) {
  screen = Screen{};
  std::memset(screen.dirtyLast, kScreenCols - 1, sizeof screen.dirtyLast);
}

void MarkScreenClean(Screen& screen) {
  std::memset(screen.dirtyFirst, kScreenCols, sizeof screen.dirtyFirst);
  std::memset(screen.dirtyLast, 0, sizeof screen.dirtyLast);
}

std::string Glyph(int code) { return Glyphs(code, 1); }

std::string Glyphs(int code, int n) {
  if (code < 0 || code > 255 || n < 0) IllegalCall();
  return std::string(static_cast<std::size_t>(n), static_cast<char>(code));
}

void ClearScreen(Screen& screen) {
  for (int row = screen.windowTop; row <= screen.windowBottom; ++row) BlankRow(screen, row);
  if (screen.windowBottom != kScreenRows) BlankRow(screen, kScreenRows);
  screen.cursorRow = screen.windowTop;
  screen.cursorCol = 1;
}

void SetColors(Screen& screen, std::optional<int> foreground, std::optional<int> background,
               std::optional<int> border) {
  if (!foreground && !background && !border) IllegalCall();
  if (foreground && (*foreground < 0 || *foreground > 31)) IllegalCall();
  if (background && (*background < 0 || *background > 15)) IllegalCall();
  if (border && (*border < 0 || *border > 15)) IllegalCall();
  if (foreground) screen.fgColor = *foreground;
  if (background) screen.bgColor = *background;
  if (border) screen.borderColor = *border;
}

void MoveCursor(Screen& screen, std::optional<int> row, std::optional<int> col) {
  if (row && !((*row >= screen.windowTop && *row <= screen.windowBottom) || *row == kScreenRows)) {
    IllegalCall();
  }
  if (col && (*col < 1 || *col > kScreenCols)) IllegalCall();
  if (row) screen.cursorRow = *row;
  if (col) screen.cursorCol = *col;
}

void PutText(Screen& screen, Text text) {
  if (text.empty()) return;
  const auto left = static_cast<std::size_t>(kScreenCols + 1 - screen.cursorCol);
  if (text.size() > left && screen.cursorCol != 1) LineEnd(screen);
  WriteRun(screen, text);
}

void PutLine(Screen& screen, Text text) {
  PutText(screen, text);
  LineEnd(screen);
}

void PutSpaces(Screen& screen, int n) {
  for (int i = 0; i < n; ++i) WriteGlyph(screen, ' ');
}

void ResetTextWindow(Screen& screen) {
  screen.windowTop = 1;
  screen.windowBottom = kScreenRows;
  screen.cursorRow = 1;
  screen.cursorCol = 1;
}

FieldText FormatField(std::string_view pattern, float value) {
  const std::size_t width = pattern.size() < 8 ? pattern.size() : 8;
  const long whole = RoundHalfAway(value);
  auto magnitude = static_cast<unsigned long>(whole < 0 ? -whole : whole);
  char digits[12];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const bool negative = value < 0.0F;
  const std::size_t used = n + (negative ? 1 : 0);
  FieldText out{};
  std::size_t len = 0;
  if (used <= width) {
    while (len < width - used) out.chars[len++] = ' ';
  } else {
    out.chars[len++] = '%';
  }
  if (negative) out.chars[len++] = '-';
  while (n > 0) out.chars[len++] = digits[--n];
  out.length = static_cast<std::uint8_t>(len);
  return out;
}

}  // namespace glacialis
