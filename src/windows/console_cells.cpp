#include "windows/console_cells.h"

#include "console/cp437.h"
#include "terminal/fit.h"

namespace glacialis {

ConsoleCell CellOf(const ScreenCell& cell, bool blinkHidden) {
  const int fg = cell.blink != 0 && blinkHidden ? cell.bgColor : cell.fgColor;
  const char32_t glyph = kCp437[cell.code].unicode;
  return ConsoleCell{
      .glyph = glyph == 0 ? u' ' : static_cast<char16_t>(glyph),
      .attributes = static_cast<std::uint16_t>((fg & 15) | ((cell.bgColor & 7) << 4))};
}

bool ScreenBlinks(const Screen& screen) {
  for (const auto& row : screen.cells) {
    for (const ScreenCell& cell : row) {
      if (cell.blink != 0) return true;
    }
  }
  return false;
}

std::vector<ConsoleCell> WindowCells(const Screen& screen, int rows, int cols, bool blinkHidden) {
  const auto width = static_cast<std::size_t>(cols > 0 ? cols : 0);
  std::vector<ConsoleCell> cells(width * static_cast<std::size_t>(rows > 0 ? rows : 0));
  const Fitting fitting = Fit(screen, rows, cols);
  if (!fitting.fits) {
    std::size_t row = 0;
    std::size_t col = 0;
    for (char c : SizeNotice(fitting, rows, cols, "console window")) {
      if (c == '\n') {
        ++row;
        col = 0;
      } else if (col < width && row * width + col < cells.size()) {
        cells[row * width + col++].glyph = static_cast<char16_t>(c);
      }
    }
    return cells;
  }
  for (int r = 0; r < rows && r + fitting.rowOffset < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      cells[static_cast<std::size_t>(r) * width + static_cast<std::size_t>(c)] =
          CellOf(screen.cells[r + fitting.rowOffset][c], blinkHidden);
    }
  }
  return cells;
}

std::uint32_t ConsoleColorRef(int color) {
  const std::uint32_t rgb = kCgaPalette[color & 15];
  return ((rgb >> 16) & 0xFFU) | (rgb & 0xFF00U) | ((rgb & 0xFFU) << 16);
}

}  // namespace glacialis
