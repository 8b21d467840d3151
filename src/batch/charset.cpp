/*
 * Turns a file's bytes into UTF-8 piece by piece: DecodeText holds them back until two can settle
 * the kind, and EndText gives out what is left. Whatever a piece cuts in half waits in the
 * TextDecoding, so one object serves one file, in order. Views into its text last only until the
 * next call.
 */
#include "batch/charset.h"

#include "console/cp437.h"

namespace glacialis {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string_view Utf16(TextDecoding& d, std::string_view bytes) {
  d.text.clear();
  const bool little = d.kind == TextDecoding::Kind::kUtf16Le;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Below zero means no byte is held, since 0 is itself a valid first byte.
    if (d.oddByte < 0) {
      d.oddByte = byte;
      continue;
    }
    const auto first = static_cast<unsigned>(d.oddByte);
    const unsigned second = byte;
    d.oddByte = -1;
    // Bytes 41 00 make 0x0041 when little-endian, 0x4100 when big-endian.
    AppendUtf16Unit(d.text, d.highSurrogate,
                    static_cast<char16_t>(little ? first | second << 8U : first << 8U | second));
  }
  return d.text;
}

}  // namespace

std::string_view DecodeText(TextDecoding& d, std::string_view bytes) {
  using Kind = TextDecoding::Kind;
  if (d.kind == Kind::kAsIs) return bytes;
  if (d.kind == Kind::kUntold) {
    d.start.append(bytes);
    if (d.start.size() < 2) return {};
    const std::string_view mark = std::string_view(d.start).substr(0, 2);
    d.kind = mark == "\xFF\xFE"   ? Kind::kUtf16Le
             : mark == "\xFE\xFF" ? Kind::kUtf16Be
                                  : Kind::kAsIs;
    if (d.kind == Kind::kAsIs) {
      d.text = std::move(d.start);
      return d.text;
    }
    const std::string rest = d.start.substr(2);
    Utf16(d, rest);
    // Put in only now, since Utf16 clears the text before it writes.
    d.text.insert(0, "\xEF\xBB\xBF");  // the mark, as UTF-8 writes it
    return d.text;
  }
  return Utf16(d, bytes);
}

std::string_view EndText(TextDecoding& d) {
  using Kind = TextDecoding::Kind;
  d.text.clear();
  if (d.kind == Kind::kUntold) {
    d.text = std::move(d.start);  // one byte: no mark
  } else if (d.kind != Kind::kAsIs) {
    // An odd byte and an unpaired surrogate held together still give one U+FFFD.
    if (d.oddByte >= 0 || d.highSurrogate != 0) AppendUtf8(d.text, kReplacement);
    d.oddByte = -1;
    d.highSurrogate = 0;
  }
  return d.text;
}

}  // namespace glacialis
