// Draws the real program's screens, as the tests' terminal emulator shows
// them, into SVG pictures in the CGA palette and a monospace font.
//
//   glacialis_screenshot OUTDIR    writes OUTDIR/title.svg and OUTDIR/main.svg
#include <cstdio>
#include <fstream>
#include <string>

#include "console/colors.h"
#include "console/cp437.h"
#include "session.h"

using namespace glacialis;

namespace {

constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;

void AppendEscaped(std::string& out, char32_t cp) {
  if (cp == U'&') {
    out += "&amp;";
  } else if (cp == U'<') {
    out += "&lt;";
  } else if (cp == U'>') {
    out += "&gt;";
  } else {
    AppendUtf8(out, cp);
  }
}

// The single-line box glyphs as the arms they draw from the cell's centre:
// up 1, down 2, left 4, right 8. Drawn as lines, they join from cell to cell
// whatever the font.
int BoxArms(int code) {
  switch (code) {
    case 179: return 1 | 2;
    case 196: return 4 | 8;
    case 218: return 2 | 8;
    case 191: return 2 | 4;
    case 192: return 1 | 8;
    case 217: return 1 | 4;
    case 195: return 1 | 2 | 8;
    case 180: return 1 | 2 | 4;
    case 194: return 2 | 4 | 8;
    case 193: return 1 | 4 | 8;
    case 197: return 1 | 2 | 4 | 8;
    default: return 0;
  }
}

std::string Color(int c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06X", c >= 0 && c < 16 ? kCgaPalette[c] : 0U);
  return hex;
}

// Backgrounds as runs of rectangles, glyphs as runs of text of one colour,
// each glyph placed in its own cell.
std::string Svg(const VtScreen& vt) {
  std::string out;
  const int w = kScreenCols * kCellWidth;
  const int h = kScreenRows * kCellHeight;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\">\n";
  out += "<g shape-rendering=\"crispEdges\">\n";
  for (int r = 1; r <= kScreenRows; ++r) {
    int c = 1;
    while (c <= kScreenCols) {
      const int bg = VtCellAt(vt, r, c).bg;
      int end = c;
      while (end + 1 <= kScreenCols && VtCellAt(vt, r, end + 1).bg == bg) ++end;
      out += "<rect x=\"" + std::to_string((c - 1) * kCellWidth) + "\" y=\"" +
             std::to_string((r - 1) * kCellHeight) + "\" width=\"" +
             std::to_string((end - c + 1) * kCellWidth) + "\" height=\"" +
             std::to_string(kCellHeight) + "\" fill=\"" + Color(bg) + "\"/>\n";
      c = end + 1;
    }
  }
  out +=
      "</g>\n<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"16\">\n";
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const VtCell cell = VtCellAt(vt, r, c);
      if (cell.code == ' ' || cell.code <= 0 || cell.code == 255) continue;
      if (const int arms = BoxArms(cell.code); arms != 0) {
        const int x = (c - 1) * kCellWidth + kCellWidth / 2;
        const int y = (r - 1) * kCellHeight + kCellHeight / 2;
        std::string d;
        auto arm = [&](int dx, int dy) {
          d += "M" + std::to_string(x) + " " + std::to_string(y) + "l" + std::to_string(dx) + " " +
               std::to_string(dy);
        };
        if ((arms & 1) != 0) arm(0, -kCellHeight / 2);
        if ((arms & 2) != 0) arm(0, kCellHeight / 2);
        if ((arms & 4) != 0) arm(-kCellWidth / 2, 0);
        if ((arms & 8) != 0) arm(kCellWidth / 2, 0);
        out += "<path d=\"" + d + "\" stroke=\"" + Color(cell.fg) + "\" stroke-width=\"2\"/>\n";
        continue;
      }
      out += "<text x=\"" + std::to_string((c - 1) * kCellWidth) + "\" y=\"" +
             std::to_string(r * kCellHeight - 5) + "\" fill=\"" + Color(cell.fg) + "\">";
      AppendEscaped(out, kCp437[static_cast<std::size_t>(cell.code)].unicode);
      out += "</text>\n";
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return file.good();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  Session s;
  if (!s.Start()) return 1;
  if (!Write(dir + "/title.svg", Svg(s.p.vt))) return 1;
  if (!s.ToMainScreen()) return 1;
  if (!Write(dir + "/main.svg", Svg(s.p.vt))) return 1;
  Send(s.p, "\x1b");
  WaitExit(s.p);
  return 0;
}
