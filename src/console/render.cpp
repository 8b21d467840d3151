// The renderer keeps what the terminal shows (cells, cursor, colours,
// character set) and sends only what changes. Auto-wrap is off while the
// program runs (DECAWM, set by the platform layer), so a glyph written in
// column 80 leaves the cursor there; the renderer then treats the cursor's
// column as unknown rather than rely on how a terminal handles it.
#include "console/render.h"

#include <cstring>

#include "console/console.h"
#include "console/cp437.h"

namespace {

// CGA numbers blue=1, green=2, red=4; ANSI numbers red=1, green=2, blue=4.
constexpr std::uint8_t kCgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kNoMove = 1 << 20;
constexpr int kMaxWriteThrough = 16;

bool IsBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// Two cells look the same when glyph and background agree and, unless the
// glyph is a blank, foreground and blink agree too.
bool LooksSame(const ScreenCell& a, const ScreenCell& b) {
  if (a.code != b.code || a.bgColor != b.bgColor) return false;
  return IsBlank(a.code) || (a.fgColor == b.fgColor && a.blink == b.blink);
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

// The VT100's DEC Special Graphics set: line drawing and a few symbols.
// Double and mixed lines are drawn as single lines of the same shape.
char DecGraphic(char32_t cp) {
  switch (cp) {
    case 0x2518:
    case 0x255B:
    case 0x255C:
    case 0x255D: return 'j';  // bottom-right
    case 0x2510:
    case 0x2555:
    case 0x2556:
    case 0x2557: return 'k';  // top-right
    case 0x250C:
    case 0x2552:
    case 0x2553:
    case 0x2554: return 'l';  // top-left
    case 0x2514:
    case 0x2558:
    case 0x2559:
    case 0x255A: return 'm';  // bottom-left
    case 0x253C:
    case 0x256A:
    case 0x256B:
    case 0x256C: return 'n';  // crossing
    case 0x2500:
    case 0x2550: return 'q';  // horizontal
    case 0x251C:
    case 0x255E:
    case 0x255F:
    case 0x2560: return 't';  // left tee
    case 0x2524:
    case 0x2561:
    case 0x2562:
    case 0x2563: return 'u';  // right tee
    case 0x2534:
    case 0x2567:
    case 0x2568:
    case 0x2569: return 'v';  // bottom tee
    case 0x252C:
    case 0x2564:
    case 0x2565:
    case 0x2566: return 'w';  // top tee
    case 0x2502:
    case 0x2551: return 'x';  // vertical
    case 0x2591:
    case 0x2592:
    case 0x2593: return 'a';  // shades
    case 0x00B0: return 'f';
    case 0x00B1: return 'g';
    case 0x2264: return 'y';
    case 0x2265: return 'z';
    case 0x03C0: return '{';
    case 0x00A3: return '}';
    case 0x00B7:
    case 0x2219: return '~';
    default: return 0;
  }
}

char AsciiStandIn(char32_t cp) {
  switch (cp) {
    case 0x2191:
    case 0x25B2: return '^';
    case 0x2193:
    case 0x25BC: return 'v';
    case 0x2192:
    case 0x25BA: return '>';
    case 0x2190:
    case 0x25C4: return '<';
    case 0x2195: return '|';
    case 0x2194: return '-';
    case 0x2022: return '*';
    case 0x00A0: return ' ';
    default: return '?';
  }
}

GlyphBytes Encode(char32_t cp, GlyphMode mode) {
  if (mode == GlyphMode::kUtf8 || cp < 0x80) return Utf8(cp);
  GlyphBytes g{};
  g.length = 1;
  if (mode == GlyphMode::kLatin1 && cp < 0x100) {
    g.bytes[0] = static_cast<char>(cp);
  } else if (const char dec = DecGraphic(cp); dec != 0) {
    g.bytes[0] = dec;
    g.lineDrawing = true;
  } else {
    g.bytes[0] = AsciiStandIn(cp);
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
void SetAttributes(Display& d, const ScreenCell& cell, std::string& out) {
  const bool blank = IsBlank(cell.code);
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

enum class Vertical : std::uint8_t { kNone, kLineFeeds, kDown, kUp, kAbsolute };
enum class Horizontal : std::uint8_t {
  kNone,
  kReturn,
  kAbsolute,
  kForward,
  kBack,
  kBackspaces,
  kThrough,
  kReturnForward,
  kReturnThrough,
};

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

// Moves the terminal's cursor to (row, col) by the shortest of: an absolute
// move (CUP), or a vertical step (line feeds, CUD, CUU, VPA) followed by a
// horizontal one (CR, CHA, CUF, CUB, backspaces, rewriting shown cells).
void MoveTo(Display& d, int row, int col, std::string& out) {
  if (d.row == row && d.col == col) return;
  const int cup = row == 1 && col == 1 ? 3
                  : col == 1           ? 3 + Digits(row)
                                       : 4 + Digits(row) + Digits(col);
  Vertical vertical = Vertical::kNone;
  HorizontalPlan horizontal;
  bool relative = false;
  if (d.row != 0) {
    int vCost = 0;
    Vertical v = Vertical::kNone;
    if (row != d.row) {
      vCost = CsiCost(row);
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
    if (vCost + h.cost < cup) {
      vertical = v;
      horizontal = h;
      relative = true;
    }
  }
  if (!relative) {
    out += "\x1b[";
    if (row != 1 || col != 1) AppendDecimal(out, row);
    if (col != 1) {
      out.push_back(';');
      AppendDecimal(out, col);
    }
    out.push_back('H');
  } else {
    switch (vertical) {
      case Vertical::kNone: break;
      case Vertical::kLineFeeds: out.append(static_cast<std::size_t>(row - d.row), '\n'); break;
      case Vertical::kDown: AppendCsi(out, row - d.row, 'B'); break;
      case Vertical::kUp: AppendCsi(out, d.row - row, 'A'); break;
      case Vertical::kAbsolute: AppendCsi(out, row, 'd'); break;
    }
    AppendHorizontal(d, row, d.col, col, horizontal.how, out);
  }
  d.row = row;
  d.col = col;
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

// The CGA text palette (with the dark yellow turned brown, as the hardware did).
const std::uint32_t kCgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void AppendDecimal(std::string& out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (len > 0) out.push_back(buf[--len]);
}

void InitDisplay(Display& d, const DisplayOptions& options) {
  d.options = options;
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = code == 0 ? U' ' : kCp437[static_cast<std::size_t>(code)];
    d.glyphs[code] = Encode(cp, options.glyphMode);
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

void RenderFrame(Console& con) {
  Display& d = con.display;
  if (d.suppressed) return;
  const bool all = !d.valid;
  std::string& out = con.output;
  if (all && d.options.glyphMode != GlyphMode::kUtf8) out += "\x1b(B";  // start from ASCII in G0
  for (int r = 0; r < kScreenRows; ++r) {
    const int first = all ? 0 : con.dirtyFirst[r];
    const int last = all ? kScreenCols - 1 : con.dirtyLast[r];
    for (int c = first; c <= last; ++c) {
      const ScreenCell& want = con.cells[r][c];
      if (!all && LooksSame(d.shown[r][c], want)) continue;
      MoveTo(d, r + 1, c + 1, out);
      PutCell(d, r + 1, c + 1, want, out);
    }
    con.dirtyFirst[r] = kScreenCols;
    con.dirtyLast[r] = 0;
  }
  d.valid = true;
}

void RenderCursor(Console& con) {
  if (con.display.suppressed) return;
  const int col = con.cursorCol > kScreenCols ? kScreenCols : con.cursorCol;
  MoveTo(con.display, con.cursorRow, col, con.output);
}
