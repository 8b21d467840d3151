// The renderer keeps what the terminal shows (cells, cursor, colours,
// character set) and sends only what changes. Auto-wrap is off while the
// program runs (DECAWM, set by the platform layer), so a glyph written in
// column 80 leaves the cursor there; the renderer then treats the cursor's
// column as unknown rather than rely on how a terminal handles it.
#include "console/render.h"

#include <cstring>

#include "console/cp437.h"

namespace glacialis {

namespace {

// CGA numbers blue=1, green=2, red=4; ANSI numbers red=1, green=2, blue=4.
constexpr std::uint8_t kCgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kNoMove = 1 << 20;
constexpr int kMaxWriteThrough = 16;

bool IsBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// Two cells look the same when glyph and background agree and, unless the
// glyph is a blank, foreground and blink agree too.
bool LooksSame(const Display& d, const ScreenCell& a, const ScreenCell& b) {
  if (a.code != b.code || a.bgColor != b.bgColor) return false;
  return (IsBlank(a.code) && !d.blanksExact) || (a.fgColor == b.fgColor && a.blink == b.blink);
}

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// Length of ESC [ n X, where a parameter of 1 is left out.
int CsiCost(int n) { return n == 1 ? 3 : 3 + Digits(n); }

void AppendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendDecimal(out, n);
  out.push_back(final);
}

GlyphBytes Utf8(char32_t cp) {
  std::string bytes;
  AppendUtf8(bytes, cp);
  GlyphBytes g{};
  bytes.copy(g.bytes, sizeof g.bytes);
  g.length = static_cast<std::uint8_t>(bytes.size());
  return g;
}

GlyphBytes Encode(const Cp437Glyph& glyph, GlyphMode mode) {
  const char32_t cp = glyph.unicode;
  if (mode == GlyphMode::kUtf8 || cp < 0x80) return Utf8(cp);
  GlyphBytes g{};
  g.length = 1;
  if (mode == GlyphMode::kLatin1 && cp < 0x100) {
    g.bytes[0] = static_cast<char>(cp);
  } else if (glyph.lineDrawing != 0) {
    g.bytes[0] = glyph.lineDrawing;
    g.lineDrawing = true;
  } else {
    g.bytes[0] = glyph.ascii;
  }
  return g;
}

void AppendColor(std::string& out, const Display& d, std::uint8_t color, bool foreground) {
  if (d.options.colorMode == ColorMode::kTrueColor) {
    const std::uint32_t rgb = kCgaPalette[color];
    out += foreground ? "38;2;" : "48;2;";
    AppendDecimal(out, static_cast<int>(rgb >> 16));
    out.push_back(';');
    AppendDecimal(out, static_cast<int>((rgb >> 8) & 0xFF));
    out.push_back(';');
    AppendDecimal(out, static_cast<int>(rgb & 0xFF));
  } else if (foreground) {
    AppendDecimal(out, ((color & 8) != 0 ? 90 : 30) + kCgaToAnsi[color & 7]);
  } else {
    AppendDecimal(out, 40 + kCgaToAnsi[color & 7]);
  }
}

// SGR with only the parameters that change; a blank's foreground and blink
// cannot be seen, so they never cost anything.
// A monochrome display's attributes for a cell, as a PC showed colour text
// on one: a background that is not black in reverse video, a light
// foreground in bold, blink as blink. A blank keeps the current bold and
// blink, which cannot be seen on it.
void SetMonochromeAttributes(Display& d, const ScreenCell& cell, bool blank, std::string& out) {
  constexpr std::uint8_t kBold = 1;
  constexpr std::uint8_t kBlinking = 2;
  constexpr std::uint8_t kReverse = 4;
  std::uint8_t want = cell.bgColor != kBlack ? kReverse : 0;
  if (blank) {
    want |= static_cast<std::uint8_t>(d.monoAttributes & (kBold | kBlinking));
  } else {
    if ((cell.fgColor & 8) != 0) want |= kBold;
    if (cell.blink != 0) want |= kBlinking;
  }
  if (!blank) {
    d.fg = cell.fgColor;
    d.blink = cell.blink;
  }
  d.bg = cell.bgColor;
  if (d.attributesKnown && want == d.monoAttributes) return;
  // SGR 0, then 1 bold, 5 blink, 7 reverse: never a colour.
  out += "\x1b[0";
  if ((want & kBold) != 0) out += ";1";
  if ((want & kBlinking) != 0) out += ";5";
  if ((want & kReverse) != 0) out += ";7";
  out.push_back('m');
  d.monoAttributes = want;
  d.attributesKnown = true;
}

void SetAttributes(Display& d, const ScreenCell& cell, std::string& out) {
  const bool blank = IsBlank(cell.code) && !d.blanksExact;
  if (d.options.colorMode == ColorMode::kMonochrome) {
    SetMonochromeAttributes(d, cell, blank, out);
    return;
  }
  const bool reset = !d.attributesKnown;
  const bool blink = !reset && !blank && cell.blink != d.blink;
  const bool fg = reset || (!blank && cell.fgColor != d.fg);
  const bool bg = reset || cell.bgColor != d.bg;
  if (!blink && !fg && !bg) return;
  out += "\x1b[";
  bool first = true;
  auto separate = [&] {
    if (!first) out.push_back(';');
    first = false;
  };
  if (reset) {
    out.push_back('0');
    first = false;
    d.blink = 0;
    if (cell.blink != 0 && !blank) {
      out += ";5";
      d.blink = 1;
    }
  } else if (blink) {
    separate();
    out += cell.blink != 0 ? "5" : "25";
    d.blink = cell.blink;
  }
  if (fg) {
    separate();
    AppendColor(out, d, cell.fgColor, true);
    d.fg = cell.fgColor;
  }
  if (bg) {
    separate();
    AppendColor(out, d, cell.bgColor, false);
    d.bg = cell.bgColor;
  }
  out.push_back('m');
  d.attributesKnown = true;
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
    if (!IsBlank(cell.code) && (cell.fgColor != d.fg || cell.blink != d.blink)) return kNoMove;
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

void MoveTo(Display& d, int row, int col, std::string& out) {
  if (d.row == row && d.col == col) return;
  AppendMove(d, PlanMove(d, row, col), out);
}

void PutCell(Display& d, int row, int col, const ScreenCell& cell, std::string& out) {
  SetAttributes(d, cell, out);
  const GlyphBytes& g = d.glyphs[cell.code];
  if (g.lineDrawing != d.shiftedOut) {
    // SCS: G0 becomes DEC Special Graphics, or ASCII again.
    out += g.lineDrawing ? "\x1b(0" : "\x1b(B";
    d.shiftedOut = g.lineDrawing;
  }
  out.append(g.bytes, g.length);
  ScreenCell shown = cell;
  if (IsBlank(cell.code)) {
    shown.fgColor = d.fg;
    shown.blink = d.blink;
  }
  d.shown[row - 1][col - 1] = shown;
  d.col = col == kScreenCols ? 0 : col + 1;
}

}  // namespace

void AppendDecimal(std::string& out, int n) {
  char buf[12];
  char* end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  out.append(p, static_cast<std::size_t>(end - p));
}

std::string EncodePlainText(Text text, GlyphMode mode) {
  constexpr unsigned char kDegree = 248;
  std::string out;
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    const Cp437Glyph& g = kCp437[code];
    if ((code >= 0x20 && code < 0x7F) || code == '\n' || code == '\r') {
      out.push_back(ch);
    } else if (mode == GlyphMode::kUtf8) {
      AppendUtf8(out, g.unicode);
    } else if (mode == GlyphMode::kLatin1 && g.unicode < 0x100) {
      out.push_back(static_cast<char>(g.unicode));
    } else if (code != kDegree) {
      out.push_back(g.ascii);
    }
  }
  return out;
}

void InitDisplay(Display& d, const DisplayOptions& options) {
  d.options = options;
  for (int code = 0; code < 256; ++code) {
    const Cp437Glyph blank{U' ', 0, ' '};
    d.glyphs[code] =
        Encode(code == 0 ? blank : kCp437[static_cast<std::size_t>(code)], options.glyphMode);
  }
  InvalidateDisplay(d);
}

void InvalidateDisplay(Display& d) {
  d.valid = false;
  d.row = 0;
  d.col = 0;
  d.attributesKnown = false;
  d.shiftedOut = false;
}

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

void RenderFrame(Screen& screen, Display& d, std::string& out) {
  if (d.suppressed) return;
  const bool all = !d.valid;
  if (all && d.options.glyphMode != GlyphMode::kUtf8) out += "\x1b(B";  // start from ASCII in G0
  for (int r = d.rowOffset; r < kScreenRows; ++r) {
    const int first = all ? 0 : screen.dirtyFirst[r];
    const int last = all ? kScreenCols - 1 : screen.dirtyLast[r];
    for (int c = first; c <= last; ++c) {
      const ScreenCell& want = screen.cells[r][c];
      if (!all && LooksSame(d, d.shown[r][c], want)) continue;
      MoveTo(d, r + 1, c + 1, out);
      PutCell(d, r + 1, c + 1, want, out);
    }
  }
  MarkScreenClean(screen);
  d.valid = true;
}

void RenderCursor(const Screen& screen, Display& d, std::string& out) {
  if (d.suppressed) return;
  const int col = screen.cursorCol > kScreenCols ? kScreenCols : screen.cursorCol;
  const int row = screen.cursorRow > d.rowOffset ? screen.cursorRow : d.rowOffset + 1;
  MoveTo(d, row, col, out);
}

int PlainTopRows(const Screen& screen) {
  int rows = 0;
  for (const auto& row : screen.cells) {
    for (const ScreenCell& cell : row) {
      if (!IsBlank(cell.code) || cell.bgColor != row[0].bgColor) return rows;
    }
    ++rows;
  }
  return rows;
}

}  // namespace glacialis
