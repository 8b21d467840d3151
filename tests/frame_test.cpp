// Framed windows, checked cell by cell against the picture a frame of
// working top T, left L, width W and height H must give.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "console/frame.h"
#include "console/screen.h"

using namespace glacialis;

namespace {

constexpr ScreenCell kMarker{'#', 1, 2, 0};

struct Expected {
  int code;
  int fg;
};

std::map<std::pair<int, int>, Expected> Picture(int t, int l, int w, int h, int line, int shadow,
                                                bool shadowed) {
  std::map<std::pair<int, int>, Expected> m;
  auto put = [&m](int r, int c, int code, int fg) { m[{r, c}] = Expected{code, fg}; };
  put(t, l, 218, line);
  for (int c = l + 1; c <= l + w; ++c) put(t, c, 196, line);
  put(t, l + w + 1, 191, line);
  put(t + 1, l, 179, line);
  for (int c = l + 1; c <= l + w; ++c) put(t + 1, c, ' ', line);
  put(t + 1, l + w + 1, shadowed ? 195 : 179, line);
  put(t + 1, l + w + 2, 196, shadow);
  put(t + 1, l + w + 3, 191, shadow);
  for (int r = t + 2; r <= t + h; ++r) {
    put(r, l, 179, line);
    put(r, l + w + 1, 179, line);
    put(r, l + w + 2, ' ', shadow);
    put(r, l + w + 3, 179, shadow);
  }
  const int b = t + h + 1;
  put(b, l, 192, line);
  put(b, l + 1, 196, line);
  put(b, l + 2, shadowed ? 194 : 196, line);
  for (int c = l + 3; c <= l + w; ++c) put(b, c, 196, line);
  put(b, l + w + 1, 217, line);
  put(b, l + w + 2, ' ', shadow);
  put(b, l + w + 3, 179, shadow);
  put(b + 1, l + 2, 192, shadow);
  for (int c = l + 3; c <= l + w + 2; ++c) put(b + 1, c, 196, shadow);
  put(b + 1, l + w + 3, 217, shadow);
  return m;
}

std::unique_ptr<Screen> MarkedConsole() {
  auto con = std::make_unique<Screen>();
  InitScreen(*con);
  for (auto& row : con->cells) {
    for (ScreenCell& cell : row) cell = kMarker;
  }
  SetColors(*con, 13, 3, 5);
  return con;
}

struct FrameCase {
  FrameSpec spec;
  int top, left;  // working position after centring and corrections
};

TEST(DrawFrame, CellsOfCentredPlacedAndCorrectedFrames) {
  const FrameCase cases[] = {
      {{70, 9, 2, 0, 7, 4, 4}, 2, 4},     // the title frame
      {{40, 1, 22, 0, 7, 4, 7}, 22, 19},  // the prompt frame: height 1, no visible shadow
      {{46, 13, 2, 0, 7, 4, 4}, 2, 16},   // the panel
      {{41, 3, 5, 0, 1, 15, 8}, 5, 19},   // odd widths drop the remainder of the halving
      {{43, 3, 5, 0, 1, 15, 8}, 5, 18},
      {{75, 2, 3, 0, 7, 4, 4}, 3, 2},  // centred, then the right-edge correction
      {{76, 2, 3, 0, 7, 4, 4}, 3, 1},
      {{10, 2, 3, 70, 7, 4, 4}, 3, 67},    // a given left moved in
      {{67, 2, 3, 10, 7, 4, 4}, 3, 10},    // correction fires and keeps 10
      {{70, 2, 3, 6, 7, 4, 4}, 3, 6},      // left + width = 76: no correction
      {{10, 2, 20, 30, 7, 4, 4}, 20, 30},  // top + height = 22: no correction
      {{10, 5, 20, 30, 7, 4, 4}, 18, 30},  // bottom-edge correction
      {{10, 1, 22, 30, 7, 4, 4}, 22, 30},
      {{10, 5, 18, 67, 6, 0, 0}, 18, 67},  // second frame ends in the cell (25, 80)
      {{12, 3, 4, 6, 7, 4, 7}, 4, 6},      // shadow equal to background: plain frame
  };
  for (const FrameCase& fc : cases) {
    auto con = MarkedConsole();
    const FrameSpec& s = fc.spec;
    DrawFrame(*con, s);
    const auto w = static_cast<int>(s.width);
    const auto h = static_cast<int>(s.height);
    const auto bg = static_cast<std::uint8_t>(s.background);
    const auto picture = Picture(fc.top, fc.left, w, h, static_cast<int>(s.lineColor),
                                 static_cast<int>(s.shadowColor), s.shadowColor != s.background);
    int mismatches = 0;
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        const ScreenCell& got = con->cells[r - 1][c - 1];
        const auto it = picture.find({r, c});
        const ScreenCell want = it == picture.end()
                                    ? kMarker
                                    : ScreenCell{static_cast<std::uint8_t>(it->second.code),
                                                 static_cast<std::uint8_t>(it->second.fg), bg, 0};
        if (got != want && mismatches++ < 5) {
          ADD_FAILURE() << "frame " << w << "x" << h << " top " << s.top << " left " << s.left
                        << ": cell (" << r << "," << c << ") has " << int{got.code} << " fg "
                        << int{got.fgColor} << " bg " << int{got.bgColor} << ", want "
                        << int{want.code} << " fg " << int{want.fgColor};
        }
      }
    }
    EXPECT_EQ(con->fgColor, 7);
    EXPECT_EQ(con->bgColor, 0);
    EXPECT_EQ(con->borderColor, 0);
    // The cursor stands after the second frame's bottom-right corner.
    EXPECT_EQ(con->cursorRow, fc.top + h + 2);
    EXPECT_EQ(con->cursorCol, fc.left + w + 4);
  }
}

TEST(DrawFrame, FractionalWidthsAreCentredByTheirEvenRounding) {
  // 40.5 is centred like 40, and draws the same picture.
  auto a = MarkedConsole();
  auto b = MarkedConsole();
  DrawFrame(*a, FrameSpec{40.5F, 2, 3, 0, 7, 4, 4});
  DrawFrame(*b, FrameSpec{40, 2, 3, 0, 7, 4, 4});
  EXPECT_EQ(std::memcmp(a->cells, b->cells, sizeof a->cells), 0);
  EXPECT_EQ(a->cells[2][18].code, 218);
  // 41.5 is centred like 42: left 18.
  auto c = MarkedConsole();
  DrawFrame(*c, FrameSpec{41.5F, 2, 3, 0, 7, 4, 4});
  EXPECT_EQ(c->cells[2][17].code, 218);
  EXPECT_EQ(c->cells[2][16], kMarker);
}

TEST(DrawFrame, SameRecordTwiceGivesTheSamePicture) {
  auto con = MarkedConsole();
  const FrameSpec spec{46, 13, 2, 0, 7, 4, 4};
  DrawFrame(*con, spec);
  ScreenCell first[kScreenRows][kScreenCols];
  std::memcpy(first, con->cells, sizeof first);
  SetColors(*con, 2, 5);
  DrawFrame(*con, spec);
  EXPECT_EQ(std::memcmp(first, con->cells, sizeof first), 0);
  EXPECT_EQ(spec.left, 0);
}

}  // namespace
