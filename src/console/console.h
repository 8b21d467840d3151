// The one console of the program: its screen model, what the terminal shows
// of it, the bytes on their way to the terminal, and the key decoder.
#pragma once

#include <cstdint>
#include <string>

#include "console/key_decoder.h"
#include "console/render.h"
#include "console/screen.h"

struct Console {
  // The screen model.
  ScreenCell cells[kScreenRows][kScreenCols];
  int fgColor = 7;      // 0-31; 16-31 blink
  int bgColor = 0;      // 0-15; 8-15 show as bgColor - 8
  int borderColor = 0;  // 0-15; kept only, a terminal has no border
  int cursorRow = 1;    // 1-25
  int cursorCol = 1;    // 1-81; 81 is past the right edge, the wrap pending
  int windowTop = 1;
  int windowBottom = 24;
  // Columns changed since the last frame, per row (0-based, first > last when
  // the row is clean): the renderer compares only these.
  std::uint8_t dirtyFirst[kScreenRows];
  std::uint8_t dirtyLast[kScreenRows];

  Display display;     // what the terminal shows
  std::string output;  // bytes for the terminal, written once per frame
  KeyDecoder keys;
};

// Puts a console in its start state: colours 7 on 0, window rows 1-24, the
// cells unknown to the display (the first frame paints them all).
void InitConsole(Console& con, const DisplayOptions& options);
