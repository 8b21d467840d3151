// Positions and counts are computed in single precision from the working
// top and left and only then rounded to whole numbers, halves to even.
#include "console/frame.h"

#include "arith/wind_chill.h"
#include "console/console.h"

namespace {

constexpr int kTopLeft = 218;
constexpr int kTopRight = 191;
constexpr int kBottomLeft = 192;
constexpr int kBottomRight = 217;
constexpr int kHorizontal = 196;
constexpr int kVertical = 179;
constexpr int kTeeRight = 195;  // |- where the second frame's top edge leaves
constexpr int kTeeDown = 194;   // T where the second frame's left edge leaves

int Whole(float x) { return RoundToInt(x); }

void Put(Console& con, int code) { PutText(con, Glyph(code)); }

}  // namespace

void DrawFrame(Console& con, const FrameSpec& spec) {
  const float w = spec.width;
  const float h = spec.height;
  float top = spec.top;
  float left = spec.left;
  if (left == 0) {
    const int half = Whole(w) / 2;  // the remainder is dropped
    left = static_cast<float>(39 - half);
  }
  if (left + w > 76) left = 77 - w;
  if (top + h > 22) top = 23 - h;

  const bool shadowed = spec.shadowColor != spec.background;
  const int line = Whole(spec.lineColor);
  const int shadow = Whole(spec.shadowColor);

  SetColors(con, line, Whole(spec.background));
  MoveCursor(con, Whole(top), Whole(left));
  Put(con, kTopLeft);
  PutText(con, Glyphs(kHorizontal, Whole(w)));
  Put(con, kTopRight);

  MoveCursor(con, Whole(top + 1), Whole(left));
  Put(con, kVertical);
  PutSpaces(con, Whole(w));
  Put(con, shadowed ? kTeeRight : kVertical);
  SetColors(con, shadow);
  Put(con, kHorizontal);
  Put(con, kTopRight);

  // The row loop compares unrounded values.
  float r = top + 2;
  while (r <= top + h) {
    SetColors(con, line);
    MoveCursor(con, Whole(r), Whole(left));
    Put(con, kVertical);
    MoveCursor(con, std::nullopt, Whole(left + w + 1));
    Put(con, kVertical);
    SetColors(con, shadow);
    PutSpaces(con, 1);
    Put(con, kVertical);
    r += 1;
  }

  MoveCursor(con, Whole(top + h + 1), Whole(left));
  SetColors(con, line);
  Put(con, kBottomLeft);
  Put(con, kHorizontal);
  Put(con, shadowed ? kTeeDown : kHorizontal);
  PutText(con, Glyphs(kHorizontal, Whole(w - 2)));
  Put(con, kBottomRight);
  SetColors(con, shadow);
  PutSpaces(con, 1);
  Put(con, kVertical);

  MoveCursor(con, Whole(top + h + 2), Whole(left + 2));
  Put(con, kBottomLeft);
  PutText(con, Glyphs(kHorizontal, Whole(w)));
  Put(con, kBottomRight);

  SetColors(con, 7, 0, 0);
}
