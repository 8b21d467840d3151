// Positions and counts are computed in single precision from the working
// top and left and only then rounded to whole numbers, halves to even.
#include "console/frame.h"

#include "arith/wind_chill.h"

namespace glacialis {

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

void Put(Screen& screen, int code) { PutText(screen, Glyph(code)); }

}  // namespace

void DrawFrame(Screen& screen, const FrameSpec& spec) {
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

  SetColors(screen, line, Whole(spec.background));
  MoveCursor(screen, Whole(top), Whole(left));
  Put(screen, kTopLeft);
  PutText(screen, Glyphs(kHorizontal, Whole(w)));
  Put(screen, kTopRight);

  MoveCursor(screen, Whole(top + 1), Whole(left));
  Put(screen, kVertical);
  PutSpaces(screen, Whole(w));
  Put(screen, shadowed ? kTeeRight : kVertical);
  SetColors(screen, shadow);
  Put(screen, kHorizontal);
  Put(screen, kTopRight);

  // The row loop compares unrounded values.
  float r = top + 2;
  while (r <= top + h) {
    SetColors(screen, line);
    MoveCursor(screen, Whole(r), Whole(left));
    Put(screen, kVertical);
    MoveCursor(screen, std::nullopt, Whole(left + w + 1));
    Put(screen, kVertical);
    SetColors(screen, shadow);
    PutSpaces(screen, 1);
    Put(screen, kVertical);
    r += 1;
  }

  MoveCursor(screen, Whole(top + h + 1), Whole(left));
  SetColors(screen, line);
  Put(screen, kBottomLeft);
  Put(screen, kHorizontal);
  Put(screen, shadowed ? kTeeDown : kHorizontal);
  PutText(screen, Glyphs(kHorizontal, Whole(w - 2)));
  Put(screen, kBottomRight);
  SetColors(screen, shadow);
  PutSpaces(screen, 1);
  Put(screen, kVertical);

  MoveCursor(screen, Whole(top + h + 2), Whole(left + 2));
  Put(screen, kBottomLeft);
  PutText(screen, Glyphs(kHorizontal, Whole(w)));
  Put(screen, kBottomRight);

  SetColors(screen, kLightGrey, kBlack, kBlack);
}

}  // namespace glacialis
