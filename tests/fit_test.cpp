// How the 80x25 picture fits terminals of other sizes, as a table; and what
// a change of fitting sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calc/key_loop.h"
#include "script_host.h"
#include "terminal/fit.h"

using namespace glacialis;

namespace {

enum class Picture { kTitle, kMain, kEnd, kTopRowDrawn };

std::unique_ptr<ScriptedCalculator> Make(Picture picture) {
  auto c = std::make_unique<ScriptedCalculator>();
  if (picture != Picture::kTitle) c->ToMainScreen();
  if (picture == Picture::kEnd) c->Press({CharKey(27)});
  if (picture == Picture::kTopRowDrawn) {
    MoveCursor(c->calc.con.screen, 1, 40);
    PutText(c->calc.con.screen, "x");
  }
  return c;
}

TEST(Fit, TheTopRowsOfPlainBlanksMayBeLeftOutAndNothingElse) {
  struct Row {
    Picture picture;
    int rows, cols;
    bool fits;
    int rowOffset;
    int rowsNeeded;  // read only where the picture does not fit
  };
  // The title and main screens leave row 1 grey and empty; the end's screen
  // is all blank; a picture drawn on row 1 needs all 25.
  const Row table[] = {
      {Picture::kMain, 25, 80, true, 0, 0},          {Picture::kMain, 50, 132, true, 0, 0},
      {Picture::kMain, 24, 80, true, 1, 0},          {Picture::kMain, 24, 200, true, 1, 0},
      {Picture::kMain, 23, 80, false, 0, 24},        {Picture::kMain, 25, 79, false, 0, 24},
      {Picture::kTitle, 24, 80, true, 1, 0},         {Picture::kTitle, 23, 80, false, 0, 24},
      {Picture::kEnd, 1, 80, true, 24, 0},           {Picture::kEnd, 10, 80, true, 15, 0},
      {Picture::kEnd, 10, 79, false, 0, 1},          {Picture::kTopRowDrawn, 25, 80, true, 0, 0},
      {Picture::kTopRowDrawn, 24, 80, false, 0, 25}, {Picture::kMain, 25, 1, false, 0, 24},
      {Picture::kMain, 1, 1, false, 0, 24},
  };
  for (const Row& row : table) {
    const auto c = Make(row.picture);
    const Fitting f = Fit(c->screen(), row.rows, row.cols);
    const std::string where = std::to_string(static_cast<int>(row.picture)) + " on " +
                              std::to_string(row.cols) + "x" + std::to_string(row.rows);
    EXPECT_EQ(f.fits, row.fits) << where;
    EXPECT_EQ(f.rowOffset, row.rowOffset) << where;
    if (!row.fits) {
      EXPECT_EQ(f.rowsNeeded, row.rowsNeeded) << where;
    }
  }
}

// A new fitting repaints, clearing what lies outside the picture or under
// a notice; the same fitting again sends only what changed.
TEST(Fit, ANewFittingRepaintsAndTheSameOneSendsOnlyChanges) {
  const auto c = Make(Picture::kMain);
  auto d = std::make_unique<Display>();
  InitDisplay(*d, DisplayOptions{});
  std::string out;
  const auto frame = [&](int rows, int cols) {
    d->termRows = rows;
    d->termCols = cols;
    out.clear();
    RenderFitted(c->screen(), *d, out);
    return out;
  };
  EXPECT_EQ(frame(25, 80).find("\x1b[2J"), std::string::npos);  // 80x25: nothing outside
  EXPECT_EQ(frame(25, 80), "");
  d->placed = false;  // as after a resize
  const std::string notice = frame(23, 80);
  EXPECT_NE(notice.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(notice.find("Glacialis needs\r\nan 80x24 terminal;\r\nthis one is 80x23."),
            std::string::npos);
  EXPECT_TRUE(d->suppressed);
  d->placed = false;
  const std::string back = frame(24, 80);
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos) << "the notice is cleared";
  EXPECT_FALSE(d->suppressed);
  EXPECT_EQ(d->rowOffset, 1);
  EXPECT_GT(back.size(), 1000U) << "the whole picture";
  EXPECT_EQ(frame(24, 80), "");
  // Taller only, or wider only: what lies outside the picture is cleared.
  for (const auto& [rows, cols] : {std::pair{30, 80}, std::pair{25, 100}}) {
    d->placed = false;
    EXPECT_NE(frame(rows, cols).find("\x1b[2J"), std::string::npos) << cols << "x" << rows;
  }
}

}  // namespace
