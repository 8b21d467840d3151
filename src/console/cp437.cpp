// The table follows the IBM PC code page 437 chart, four codes to a line.
// Beside each glyph: its character in the VT100's DEC Special Graphics set
// (DEC STD 070; xterm's "Control Sequences", SCS "ESC ( 0"), where that set
// has one or a line of the same shape (double and mixed lines drawn single),
// and an ASCII stand-in for terminals that have neither.
#include "console/cp437.h"

#include <cstring>

namespace glacialis {

// clang-format off
const std::array<Cp437Glyph, 256> kCp437 = {{
  // 0x00: the PC shows glyphs for the control codes too.
  /* 00 */ {0x0000, 0  , ' '}, {0x263A, 0  , '?'}, {0x263B, 0  , '?'}, {0x2665, 0  , '?'},
  /* 04 */ {0x2666, 0  , '?'}, {0x2663, 0  , '?'}, {0x2660, 0  , '?'}, {0x2022, 0  , '*'},
  /* 08 */ {0x25D8, 0  , '?'}, {0x25CB, 0  , '?'}, {0x25D9, 0  , '?'}, {0x2642, 0  , '?'},
  /* 0C */ {0x2640, 0  , '?'}, {0x266A, 0  , '?'}, {0x266B, 0  , '?'}, {0x263C, 0  , '?'},
  /* 10 */ {0x25BA, 0  , '>'}, {0x25C4, 0  , '<'}, {0x2195, 0  , '|'}, {0x203C, 0  , '?'},
  /* 14 */ {0x00B6, 0  , '?'}, {0x00A7, 0  , '?'}, {0x25AC, 0  , '?'}, {0x21A8, 0  , '?'},
  /* 18 */ {0x2191, 0  , '^'}, {0x2193, 0  , 'v'}, {0x2192, 0  , '>'}, {0x2190, 0  , '<'},
  /* 1C */ {0x221F, 0  , '?'}, {0x2194, 0  , '-'}, {0x25B2, 0  , '^'}, {0x25BC, 0  , 'v'},
  // 0x20: ASCII.
  /* 20 */ {0x0020, 0  , ' '}, {0x0021, 0  , '!'}, {0x0022, 0  , '"'}, {0x0023, 0  , '#'},
  /* 24 */ {0x0024, 0  , '$'}, {0x0025, 0  , '%'}, {0x0026, 0  , '&'}, {0x0027, 0  , '\''},
  /* 28 */ {0x0028, 0  , '('}, {0x0029, 0  , ')'}, {0x002A, 0  , '*'}, {0x002B, 0  , '+'},
  /* 2C */ {0x002C, 0  , ','}, {0x002D, 0  , '-'}, {0x002E, 0  , '.'}, {0x002F, 0  , '/'},
  /* 30 */ {0x0030, 0  , '0'}, {0x0031, 0  , '1'}, {0x0032, 0  , '2'}, {0x0033, 0  , '3'},
  /* 34 */ {0x0034, 0  , '4'}, {0x0035, 0  , '5'}, {0x0036, 0  , '6'}, {0x0037, 0  , '7'},
  /* 38 */ {0x0038, 0  , '8'}, {0x0039, 0  , '9'}, {0x003A, 0  , ':'}, {0x003B, 0  , ';'},
  /* 3C */ {0x003C, 0  , '<'}, {0x003D, 0  , '='}, {0x003E, 0  , '>'}, {0x003F, 0  , '?'},
  /* 40 */ {0x0040, 0  , '@'}, {0x0041, 0  , 'A'}, {0x0042, 0  , 'B'}, {0x0043, 0  , 'C'},
  /* 44 */ {0x0044, 0  , 'D'}, {0x0045, 0  , 'E'}, {0x0046, 0  , 'F'}, {0x0047, 0  , 'G'},
  /* 48 */ {0x0048, 0  , 'H'}, {0x0049, 0  , 'I'}, {0x004A, 0  , 'J'}, {0x004B, 0  , 'K'},
  /* 4C */ {0x004C, 0  , 'L'}, {0x004D, 0  , 'M'}, {0x004E, 0  , 'N'}, {0x004F, 0  , 'O'},
  /* 50 */ {0x0050, 0  , 'P'}, {0x0051, 0  , 'Q'}, {0x0052, 0  , 'R'}, {0x0053, 0  , 'S'},
  /* 54 */ {0x0054, 0  , 'T'}, {0x0055, 0  , 'U'}, {0x0056, 0  , 'V'}, {0x0057, 0  , 'W'},
  /* 58 */ {0x0058, 0  , 'X'}, {0x0059, 0  , 'Y'}, {0x005A, 0  , 'Z'}, {0x005B, 0  , '['},
  /* 5C */ {0x005C, 0  , '\\'}, {0x005D, 0  , ']'}, {0x005E, 0  , '^'}, {0x005F, 0  , '_'},
  /* 60 */ {0x0060, 0  , '`'}, {0x0061, 0  , 'a'}, {0x0062, 0  , 'b'}, {0x0063, 0  , 'c'},
  /* 64 */ {0x0064, 0  , 'd'}, {0x0065, 0  , 'e'}, {0x0066, 0  , 'f'}, {0x0067, 0  , 'g'},
  /* 68 */ {0x0068, 0  , 'h'}, {0x0069, 0  , 'i'}, {0x006A, 0  , 'j'}, {0x006B, 0  , 'k'},
  /* 6C */ {0x006C, 0  , 'l'}, {0x006D, 0  , 'm'}, {0x006E, 0  , 'n'}, {0x006F, 0  , 'o'},
  /* 70 */ {0x0070, 0  , 'p'}, {0x0071, 0  , 'q'}, {0x0072, 0  , 'r'}, {0x0073, 0  , 's'},
  /* 74 */ {0x0074, 0  , 't'}, {0x0075, 0  , 'u'}, {0x0076, 0  , 'v'}, {0x0077, 0  , 'w'},
  /* 78 */ {0x0078, 0  , 'x'}, {0x0079, 0  , 'y'}, {0x007A, 0  , 'z'}, {0x007B, 0  , '{'},
  /* 7C */ {0x007C, 0  , '|'}, {0x007D, 0  , '}'}, {0x007E, 0  , '~'}, {0x2302, 0  , '?'},
  // 0x80: accented letters and currency.
  /* 80 */ {0x00C7, 0  , '?'}, {0x00FC, 0  , '?'}, {0x00E9, 0  , '?'}, {0x00E2, 0  , '?'},
  /* 84 */ {0x00E4, 0  , '?'}, {0x00E0, 0  , '?'}, {0x00E5, 0  , '?'}, {0x00E7, 0  , '?'},
  /* 88 */ {0x00EA, 0  , '?'}, {0x00EB, 0  , '?'}, {0x00E8, 0  , '?'}, {0x00EF, 0  , '?'},
  /* 8C */ {0x00EE, 0  , '?'}, {0x00EC, 0  , '?'}, {0x00C4, 0  , '?'}, {0x00C5, 0  , '?'},
  /* 90 */ {0x00C9, 0  , '?'}, {0x00E6, 0  , '?'}, {0x00C6, 0  , '?'}, {0x00F4, 0  , '?'},
  /* 94 */ {0x00F6, 0  , '?'}, {0x00F2, 0  , '?'}, {0x00FB, 0  , '?'}, {0x00F9, 0  , '?'},
  /* 98 */ {0x00FF, 0  , '?'}, {0x00D6, 0  , '?'}, {0x00DC, 0  , '?'}, {0x00A2, 0  , '?'},
  /* 9C */ {0x00A3, '}', '?'}, {0x00A5, 0  , '?'}, {0x20A7, 0  , '?'}, {0x0192, 0  , '?'},
  /* A0 */ {0x00E1, 0  , '?'}, {0x00ED, 0  , '?'}, {0x00F3, 0  , '?'}, {0x00FA, 0  , '?'},
  /* A4 */ {0x00F1, 0  , '?'}, {0x00D1, 0  , '?'}, {0x00AA, 0  , '?'}, {0x00BA, 0  , '?'},
  /* A8 */ {0x00BF, 0  , '?'}, {0x2310, 0  , '?'}, {0x00AC, 0  , '?'}, {0x00BD, 0  , '?'},
  /* AC */ {0x00BC, 0  , '?'}, {0x00A1, 0  , '?'}, {0x00AB, 0  , '?'}, {0x00BB, 0  , '?'},
  // 0xB0: shades and box drawing.
  /* B0 */ {0x2591, 'a', '?'}, {0x2592, 'a', '?'}, {0x2593, 'a', '?'}, {0x2502, 'x', '|'},
  /* B4 */ {0x2524, 'u', '+'}, {0x2561, 'u', '+'}, {0x2562, 'u', '+'}, {0x2556, 'k', '+'},
  /* B8 */ {0x2555, 'k', '+'}, {0x2563, 'u', '+'}, {0x2551, 'x', '|'}, {0x2557, 'k', '+'},
  /* BC */ {0x255D, 'j', '+'}, {0x255C, 'j', '+'}, {0x255B, 'j', '+'}, {0x2510, 'k', '+'},
  /* C0 */ {0x2514, 'm', '+'}, {0x2534, 'v', '+'}, {0x252C, 'w', '+'}, {0x251C, 't', '+'},
  /* C4 */ {0x2500, 'q', '-'}, {0x253C, 'n', '+'}, {0x255E, 't', '+'}, {0x255F, 't', '+'},
  /* C8 */ {0x255A, 'm', '+'}, {0x2554, 'l', '+'}, {0x2569, 'v', '+'}, {0x2566, 'w', '+'},
  /* CC */ {0x2560, 't', '+'}, {0x2550, 'q', '-'}, {0x256C, 'n', '+'}, {0x2567, 'v', '+'},
  /* D0 */ {0x2568, 'v', '+'}, {0x2564, 'w', '+'}, {0x2565, 'w', '+'}, {0x2559, 'm', '+'},
  /* D4 */ {0x2558, 'm', '+'}, {0x2552, 'l', '+'}, {0x2553, 'l', '+'}, {0x256B, 'n', '+'},
  /* D8 */ {0x256A, 'n', '+'}, {0x2518, 'j', '+'}, {0x250C, 'l', '+'}, {0x2588, 0  , '?'},
  /* DC */ {0x2584, 0  , '?'}, {0x258C, 0  , '?'}, {0x2590, 0  , '?'}, {0x2580, 0  , '?'},
  // 0xE0: Greek letters and mathematics.
  /* E0 */ {0x03B1, 0  , '?'}, {0x00DF, 0  , '?'}, {0x0393, 0  , '?'}, {0x03C0, '{', '?'},
  /* E4 */ {0x03A3, 0  , '?'}, {0x03C3, 0  , '?'}, {0x00B5, 0  , '?'}, {0x03C4, 0  , '?'},
  /* E8 */ {0x03A6, 0  , '?'}, {0x0398, 0  , '?'}, {0x03A9, 0  , '?'}, {0x03B4, 0  , '?'},
  /* EC */ {0x221E, 0  , '?'}, {0x03C6, 0  , '?'}, {0x03B5, 0  , '?'}, {0x2229, 0  , '?'},
  /* F0 */ {0x2261, 0  , '?'}, {0x00B1, 'g', '?'}, {0x2265, 'z', '?'}, {0x2264, 'y', '?'},
  /* F4 */ {0x2320, 0  , '?'}, {0x2321, 0  , '?'}, {0x00F7, 0  , '?'}, {0x2248, 0  , '?'},
  /* F8 */ {0x00B0, 'f', '?'}, {0x2219, '~', '?'}, {0x00B7, '~', '?'}, {0x221A, 0  , '?'},
  /* FC */ {0x207F, 0  , '?'}, {0x00B2, 0  , '?'}, {0x25A0, 0  , '?'}, {0x00A0, 0  , ' '},
}};
// clang-format on

int Cp437FromUnicode(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (int code = 0; code < 256; ++code) {
    if (kCp437[static_cast<std::size_t>(code)].unicode == cp) return code;
  }
  return -1;
}

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  const Utf8Lead first = Utf8LeadOf(lead);
  const std::size_t length = first.length;
  char32_t cp = first.bits;
  if (length == 0) return {lead, 1, false};
  if (at + length > text.size()) return {lead, 1, false};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0U) != 0x80U) return {lead, 1, false};
    cp = (cp << 6) | (byte(at + k) & 0x3FU);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  return {cp, length, !overlong && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)};
}

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  // ASCII 32 bytes at a time, the common case.
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  while (i + 32 <= text.size()) {
    std::uint64_t words[4];
    std::memcpy(words, text.data() + i, 32);
    if (((words[0] | words[1] | words[2] | words[3]) & kHigh) != 0) break;
    i += 32;
  }
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHigh) != 0) break;
    i += 8;
  }
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char c = DecodeUtf8(text, i);
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

void AppendAsUtf8(std::string& out, std::string_view text) {
  if (ValidUtf8(text)) {
    out.append(text);
    return;
  }
  for (const char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendUtf16Unit(std::string& out, char16_t& high, char16_t unit) {
  constexpr char32_t kReplacement = 0xFFFD;
  if (high != 0) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{high} - 0xD800) << 10) + (unit - 0xDC00));
      high = 0;
      return;
    }
    high = 0;
    AppendUtf8(out, kReplacement);  // a first half with no second
  }
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    high = unit;
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    AppendUtf8(out, kReplacement);  // a second half with no first
  } else {
    AppendUtf8(out, unit);
  }
}

std::string EncodePlainText(std::string_view text, GlyphMode mode) {
  constexpr unsigned char kDegree = 248;
  if (mode == GlyphMode::kCodePage437) return std::string(text);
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

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text, i);
    i += c.length;
    if (!c.valid) {
      out.push_back(u'\uFFFD');
    } else if (c.codePoint >= 0x10000) {
      const char32_t v = c.codePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c.codePoint));
    }
  }
  return out;
}

}  // namespace glacialis
