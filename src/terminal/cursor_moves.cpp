#include "terminal/cursor_moves.h"

namespace glacialis {

namespace {

constexpr int kNoMove = 1 << 20;
constexpr int kMaxWriteThrough = 16;

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// Length of ESC [ n X, where a parameter of 1 is left out.
int CsiCost(int n) { return n == 1 ? 3 : 3 + Digits(n); }

void AppendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendDecimal(out, n);
  out.push_back(final);
}

// Cost of reaching column `to` by rewriting the cells shown from `from` on
// the row: possible only where they already carry the current attributes.
int WriteThroughCost(const Display& d, int row, int from, int to) {
  if (!d.attributesKnown || to - from > kMaxWriteThrough) return kNoMove;
  int cost = 0;
  for (int c = from; c < to; ++c) {
    const ScreenCell& cell = d.shown[row - 1][c - 1];
    const GlyphBytes& g = d.glyphs[cell.code];
    if (cell.bgColor != d.bg || g.lineDrawing != d.shiftedOut) return kNoMove;
    if (!IsBlankCode(cell.code) && (cell.fgColor != d.fg || cell.blink != d.blink)) return kNoMove;
    cost += g.length;
  }
  return cost;
}

void AppendWriteThrough(const Display& d, int row, int from, int to, std::string& out) {
  for (int c = from; c < to; ++c) {
    const GlyphBytes& g = d.glyphs[d.shown[row - 1][c - 1].code];
    out.append(g.bytes, g.length);
  }
}

struct HorizontalPlan {
  int cost = kNoMove;
  Horizontal how = Horizontal::kNone;
};

HorizontalPlan PlanHorizontal(const Display& d, int row, int from, int to) {
  HorizontalPlan best;
  auto consider = [&best](int cost, Horizontal how) {
    if (cost < best.cost) best = HorizontalPlan{cost, how};
  };
  if (from == to) return HorizontalPlan{0, Horizontal::kNone};
  if (to == 1) consider(1, Horizontal::kReturn);
  consider(CsiCost(to), Horizontal::kAbsolute);
  if (from != 0 && to > from) {
    consider(CsiCost(to - from), Horizontal::kForward);
    consider(WriteThroughCost(d, row, from, to), Horizontal::kThrough);
  }
  if (from != 0 && to < from) {
    consider(CsiCost(from - to), Horizontal::kBack);
    consider(from - to, Horizontal::kBackspaces);
  }
  if (to > 1) {
    consider(1 + CsiCost(to - 1), Horizontal::kReturnForward);
    consider(1 + WriteThroughCost(d, row, 1, to), Horizontal::kReturnThrough);
  }
  return best;
}

void AppendHorizontal(const Display& d, int row, int from, int to, Horizontal how,
                      std::string& out) {
  switch (how) {
    case Horizontal::kNone: break;
    case Horizontal::kReturn: out.push_back('\r'); break;
    case Horizontal::kAbsolute: AppendCsi(out, to, 'G'); break;
    case Horizontal::kForward: AppendCsi(out, to - from, 'C'); break;
    case Horizontal::kBack: AppendCsi(out, from - to, 'D'); break;
    case Horizontal::kBackspaces: out.append(static_cast<std::size_t>(from - to), '\b'); break;
    case Horizontal::kThrough: AppendWriteThrough(d, row, from, to, out); break;
    case Horizontal::kReturnForward:
      out.push_back('\r');
      AppendCsi(out, to - 1, 'C');
      break;
    case Horizontal::kReturnThrough:
      out.push_back('\r');
      AppendWriteThrough(d, row, 1, to, out);
      break;
  }
}

}  // namespace

MovePlan PlanMove(const Display& d, int row, int col) {
  MovePlan plan;
  plan.row = row;
  plan.col = col;
  const int shownRow = row - d.rowOffset;  // absolute moves name the terminal's row
  plan.cost = shownRow == 1 && col == 1 ? 3
              : col == 1                ? 3 + Digits(shownRow)
                                        : 4 + Digits(shownRow) + Digits(col);
  if (d.row == 0) return plan;
  int vCost = 0;
  Vertical v = Vertical::kNone;
  if (row != d.row) {
    vCost = CsiCost(shownRow);
    v = Vertical::kAbsolute;
    const int steps = row > d.row ? row - d.row : d.row - row;
    if (CsiCost(steps) < vCost) {
      vCost = CsiCost(steps);
      v = row > d.row ? Vertical::kDown : Vertical::kUp;
    }
    if (row > d.row && d.options.rawLineFeed && steps < vCost) {
      vCost = steps;
      v = Vertical::kLineFeeds;
    }
  }
  const HorizontalPlan h = PlanHorizontal(d, row, d.col, col);
  if (vCost + h.cost < plan.cost) {
    plan.absolute = false;
    plan.vertical = v;
    plan.horizontal = h.how;
    plan.cost = vCost + h.cost;
  }
  return plan;
}

void AppendMove(Display& d, const MovePlan& plan, std::string& out) {
  const int row = plan.row;
  const int col = plan.col;
  const int shownRow = row - d.rowOffset;
  if (plan.absolute) {
    out += "\x1b[";
    if (shownRow != 1 || col != 1) AppendDecimal(out, shownRow);
    if (col != 1) {
      out.push_back(';');
      AppendDecimal(out, col);
    }
    out.push_back('H');
  } else {
    switch (plan.vertical) {
      case Vertical::kNone: break;
      case Vertical::kLineFeeds: out.append(static_cast<std::size_t>(row - d.row), '\n'); break;
      case Vertical::kDown: AppendCsi(out, row - d.row, 'B'); break;
      case Vertical::kUp: AppendCsi(out, d.row - row, 'A'); break;
      case Vertical::kAbsolute: AppendCsi(out, shownRow, 'd'); break;
    }
    AppendHorizontal(d, row, d.col, col, plan.horizontal, out);
  }
  d.row = row;
  d.col = col;
}

}  // namespace glacialis
