// A framed window: a single-line box with a second frame behind it, offset
// one row down and two columns right, in a shadow colour.
#pragma once

#include "console/screen.h"

namespace glacialis {

// All fields are single-precision; the program stores whole numbers only.
struct FrameSpec {
  float width = 0;   // interior columns
  float height = 0;  // interior rows
  float top = 0;     // row of the top border
  float left = 0;    // column of the left border; 0 centres the picture
  float background = 0;
  float lineColor = 0;
  float shadowColor = 0;  // equal to background: no visible second frame
};

// Draws the frame and leaves the colours at 7 on 0, border 0. Reads the
// record and never writes it.
// Pre: 2 <= width <= 76, 1 <= height <= 22, top >= 1, left >= 1 or left == 0.
void DrawFrame(Screen& screen, const FrameSpec& spec);

}  // namespace glacialis
