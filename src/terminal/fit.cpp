#include "terminal/fit.h"

#include "terminal/render.h"

namespace glacialis {

namespace {

constexpr char kClearAll[] = "\x1b[0m\x1b[H\x1b[2J";

void AppendNotice(const Fitting& fitting, const Display& d, std::string& out) {
  for (char c : SizeNotice(fitting, d.termRows, d.termCols)) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
}

}  // namespace

std::string SizeNotice(const Fitting& fitting, int rows, int cols, std::string_view display) {
  std::string text = "Glacialis needs\nan 80x";
  AppendDecimal(text, fitting.rowsNeeded);
  text.append(" ").append(display).append(";\nthis one is ");
  AppendDecimal(text, cols);
  text.push_back('x');
  AppendDecimal(text, rows);
  text.push_back('.');
  return text;
}

int PlainTopRows(const Screen& screen) {
  int rows = 0;
  for (const auto& row : screen.cells) {
    for (const ScreenCell& cell : row) {
      if (!IsBlankCode(cell.code) || cell.bgColor != row[0].bgColor) return rows;
    }
    ++rows;
  }
  return rows;
}

Fitting Fit(const Screen& screen, int rows, int cols) {
  const int missing = rows < kScreenRows ? kScreenRows - rows : 0;
  const int plain = missing == 0 && cols >= kScreenCols ? 0 : PlainTopRows(screen);
  Fitting f;
  f.fits = cols >= kScreenCols && plain >= missing;
  f.rowOffset = f.fits ? missing : 0;
  // All rows but those the rule may leave out; a blank screen needs one.
  f.rowsNeeded = kScreenRows - (plain < kScreenRows ? plain : kScreenRows - 1);
  return f;
}

void PlaceAndRender(const Screen& screen, Display& d, std::string& out) {
  const Fitting f = Fit(screen, d.termRows, d.termCols);
  const bool same = d.placed && f.fits == !d.suppressed && (!f.fits || d.rowOffset == f.rowOffset);
  if (!same) {
    InvalidateDisplay(d);
    const bool larger = d.termRows > kScreenRows || d.termCols > kScreenCols;
    if (!f.fits || larger || d.suppressed) out += kClearAll;
    d.suppressed = !f.fits;
    d.rowOffset = f.rowOffset;
    d.placed = true;
    if (!f.fits) AppendNotice(f, d, out);
  }
  RenderFrame(screen, d, out);
}

void ClearInEndColours(const Display& d, std::string& out) {
  // Grey on black, the end's colours, as the renderer writes colours.
  if (d.options.colorMode == ColorMode::kMonochrome) {
    out += "\x1b[0m";
  } else {
    out += "\x1b[0;";
    AppendColor(out, d, kLightGrey, true);
    out.push_back(';');
    AppendColor(out, d, kBlack, false);
    out.push_back('m');
  }
  for (int row = 1; row <= d.termRows; ++row) {
    out += "\x1b[";
    AppendDecimal(out, row);
    out += "H";
    out.append(static_cast<std::size_t>(d.termCols), ' ');
  }
  out += "\x1b[H";
}

void RenderLastFrame(const Screen& screen, Display& d, std::string& out) {
  d.blanksExact = true;
  RenderFitted(screen, d, out);
  if (d.suppressed) ClearInEndColours(d, out);
  RenderCursor(screen, d, out);
}

}  // namespace glacialis
