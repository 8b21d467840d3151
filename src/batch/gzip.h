// Gzip-compressed input (RFC 1952), known by its first two bytes and read
// as it comes, member after member as gzip itself writes them (`cat a.gz
// b.gz`), with the zero bytes that tape and block devices pad a file with
// after its last member, as gzip -t takes them. Through zlib where the
// build has it (gzip_zlib.cpp); a build without says so (gzip_none.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "words/words.h"

namespace glacialis {

// RFC 1952's ID1 and ID2: 0x1f 0x8b. A file whose first byte is 0x1f
// cannot be told until its second has come.
inline bool StartsGzipped(std::string_view start) {
  return start.size() >= 2 && start[0] == '\x1f' && start[1] == '\x8b';
}
inline bool MayStartGzipped(std::string_view start) {
  return start.size() == 1 && start[0] == '\x1f';
}

// Whether this build reads gzip-compressed files (it was built with zlib).
bool GzipReadable();

// One compressed stream being inflated; its zlib state is the .cpp's own.
struct Inflation {
  void* stream = nullptr;
  bool inMember = false;                   // a member has begun and not yet ended
  Language language = Language::kEnglish;  // of the reasons it gives
  GlyphMode glyphs = GlyphMode::kUtf8;
};
// False where the build has no zlib or there is no memory for its state.
bool StartInflation(Inflation& inflation);
void EndInflation(Inflation& inflation);
// The compressed bytes `in`, their text given to `out` in pieces (false
// from `out` stops at once). Empty, or the reason the data cannot be read
// ("the gzip data is damaged (invalid block type)").
std::string Inflate(Inflation& inflation, std::string_view in,
                    const std::function<bool(std::string_view)>& out);
// At the end of the input: empty, or the reason where a member was cut short.
std::string EndInflatedInput(const Inflation& inflation);

}  // namespace glacialis
