// The character set of a file's text, told by its first bytes: UTF-16 where
// a byte-order mark says so (FF FE little-endian, FE FF big-endian: what
// Windows PowerShell 5.1's > and Out-File and Excel's "Unicode text" write),
// made UTF-8 as it comes, in any pieces; anything else passed on as it is
// (UTF-8, or the Latin-1 of older files, which the writers make UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glacialis {

struct TextDecoding {
  enum class Kind : std::uint8_t { kUntold, kAsIs, kUtf16Le, kUtf16Be } kind = Kind::kUntold;
  std::string start;           // the first bytes, while they cannot tell yet
  int oddByte = -1;            // UTF-16: a code unit's first byte, whose second is to come
  char16_t highSurrogate = 0;  // UTF-16: the first half of a pair, whose second is to come
  std::string text;            // the UTF-8 made of the last bytes
};

// The text of `bytes`, the next of a file's: a view of them as they are,
// or of the decoding's own UTF-8 made of them (a UTF-16 byte-order mark
// made UTF-8's, which the records take as one). Empty while the first bytes
// cannot tell.
std::string_view DecodeText(TextDecoding& d, std::string_view bytes);
// At the file's end: what was held (a lone first byte, half a pair) as
// text, U+FFFD for what is no character.
std::string_view EndText(TextDecoding& d);

}  // namespace glacialis
