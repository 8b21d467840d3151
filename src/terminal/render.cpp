// The renderer keeps what the terminal shows (cells, cursor, colours,
// character set) and sends only what changes. Auto-wrap is off while the
// program runs (DECAWM, set by the platform layer), so a glyph written in
// column 80 leaves the cursor there; the renderer then treats the cursor's
// column as unknown rather than rely on how a terminal handles it.
#include "terminal/render.h"

#include "terminal/cursor_moves.h"

namespace glacialis {

namespace {

// Two cells look the same when glyph and background agree and, unless the
// glyph is a blank, foreground and blink agree too.
bool LooksSame(const Display& d, const ScreenCell& a, const ScreenCell& b) {
  if (a.code != b.code || a.bgColor != b.bgColor) return false;
  return (IsBlankCode(a.code) && !d.blanksExact) || (a.fgColor == b.fgColor && a.blink == b.blink);
}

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

// SGR with only the parameters that change; a blank's foreground and blink
// cannot be seen, so they never cost anything.
void SetAttributes(Display& d, const ScreenCell& cell, std::string& out) {
  const bool blank = IsBlankCode(cell.code) && !d.blanksExact;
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
  if (IsBlankCode(cell.code)) {
    shown.fgColor = d.fg;
    shown.blink = d.blink;
  }
  d.shown[row - 1][col - 1] = shown;
  d.col = col == kScreenCols ? 0 : col + 1;
}

}  // namespace

void AppendColor(std::string& out, const Display& d, std::uint8_t color, bool foreground) {
  if (d.options.colorMode == ColorMode::kTrueColor) {
    const std::uint32_t rgb = kCgaPalette[color];
    out += foreground ? "38;2;" : "48;2;";
    AppendDecimal(out, static_cast<int>(rgb >> 16));
    out.push_back(';');
    AppendDecimal(out, static_cast<int>((rgb >> 8) & 0xFF));
    out.push_back(';');
    AppendDecimal(out, static_cast<int>(rgb & 0xFF));
  } else {
    AppendDecimal(out, SgrColor(color, foreground));
  }
}

void RenderFrame(const Screen& screen, Display& d, std::string& out) {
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
  d.valid = true;
}

void RenderCursor(const Screen& screen, Display& d, std::string& out) {
  if (d.suppressed) return;
  const int col = screen.cursorCol > kScreenCols ? kScreenCols : screen.cursorCol;
  const int row = screen.cursorRow > d.rowOffset ? screen.cursorRow : d.rowOffset + 1;
  MoveTo(d, row, col, out);
}

}  // namespace glacialis
