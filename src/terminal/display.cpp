#include "terminal/display.h"

namespace glacialis {

namespace {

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

}  // namespace glacialis
