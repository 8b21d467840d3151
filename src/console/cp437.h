// Code page 437: the PC's 256 glyphs as Unicode code points, with the DEC
// line-drawing character and the ASCII stand-in for each, the way back, and
// texts of it in the character sets of readers outside the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glacialis {

struct Cp437Glyph {
  char32_t unicode;  // the code point of the glyph shown for the code
  char lineDrawing;  // its DEC Special Graphics character, 0 where none
  char ascii;        // what a terminal with neither shows
};

// kCp437[code]. Code 0 shows as a blank on the PC; its code point is U+0000
// and the renderer draws a space for it.
extern const std::array<Cp437Glyph, 256> kCp437;

// The code page 437 code whose glyph is `cp`, or -1 where there is none.
int Cp437FromUnicode(char32_t cp);

// Appends `cp` (at most U+10FFFF) encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// The UTF-8 character at text[at], strictly (RFC 3629): `valid` only for a
// whole sequence of a code point that is no surrogate, no overlong form and
// not past U+10FFFF. `length` is the bytes it spans: a whole sequence's,
// valid or not, and 1 for a byte that begins none or one cut short.
// Pre: at < text.size().
// What a UTF-8 lead byte says (RFC 3629's table): the character's length
// in bytes and the code point's bits the lead holds; length 0 for a byte
// that starts no character (a continuation, C0, C1, F5 to FF). ASCII is 1.
struct Utf8Lead {
  std::size_t length;
  char32_t bits;
};
constexpr Utf8Lead Utf8LeadOf(unsigned lead) {
  if (lead < 0x80) return {1, lead};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1FU};
  if (lead >= 0xE0 && lead <= 0xEF) return {3, lead & 0x0FU};
  if (lead >= 0xF0 && lead <= 0xF4) return {4, lead & 0x07U};
  return {0, 0};
}

struct Utf8Char {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);
// Whether `text` is UTF-8 throughout, every character whole and valid
// (ASCII is).
bool ValidUtf8(std::string_view text);
// `text` appended as UTF-8: as it is where it is UTF-8 already, else read
// as ISO 8859-1 (Latin-1, each byte its own code point), the character set
// of older files.
void AppendAsUtf8(std::string& out, std::string_view text);
// UTF-8 text as UTF-16 (for the Windows console's wide functions); a byte
// that is no part of a character becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);
// One UTF-16 code unit of a text made UTF-8 as it comes, in any pieces:
// `high` holds the first half of a pair until its second; a half without
// the other becomes U+FFFD.
void AppendUtf16Unit(std::string& out, char16_t& high, char16_t unit);

// Code page 437's degree sign (°, code 248): the one place its byte is
// written. Texts that hold it are made with WithDegrees.
inline constexpr char kDegreeSign = '\xF8';

// A code page 437 text made at compile time from a literal in which '`'
// stands for the degree sign: WithDegrees("T `F/`C").view() is "T °F/°C".
template <std::size_t N>
struct DegreeText {
  char text[N];
  constexpr std::string_view view() const { return {text, N - 1}; }
};
template <std::size_t N>
constexpr DegreeText<N> WithDegrees(const char (&literal)[N]) {
  DegreeText<N> t{};
  for (std::size_t i = 0; i < N; ++i) t.text[i] = literal[i] == '`' ? kDegreeSign : literal[i];
  return t;
}

// The character set a text is written in for a reader outside the screen
// (a terminal, a pipe, a page).
enum class GlyphMode : std::uint8_t {
  kUtf8,    // every glyph as its Unicode character
  kLatin1,  // ISO 8859-1 where it has the glyph, DEC line drawing for lines
  kAscii,   // ASCII, DEC line drawing for lines, stand-ins for the rest
  // Code page 437 itself, the codes the screen holds: for a text that a
  // host encodes for its reader once it is made (a line view's sentence).
  kCodePage437,
};

// A code page 437 text as plain text in a character set, for output that is
// not a screen: UTF-8; ISO 8859-1 where it has the glyph; else the ASCII
// stand-in (the degree sign left out: "30 F"); in code page 437, as it is.
// Line ends stay line ends.
std::string EncodePlainText(std::string_view text, GlyphMode mode);

}  // namespace glacialis
