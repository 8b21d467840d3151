// The one step of the CSV split that the processor does best its own way:
// which of 64 bytes are quotes and which the delimiter. The build chooses
// the file for its processor: SSE2's compares on x86-64
// (csv_bytes_sse2.cpp), eight bytes to a 64-bit word elsewhere
// (csv_bytes_words.cpp); the tests hold the split to RFC 4180's fields on
// every build.
#pragma once

#include <cstdint>

namespace glacialis {

// Bit i set where block[i] is a quote, where it is the delimiter, and
// where it is no ASCII byte (its high bit set), for the 64 bytes at `block`.
struct ByteMasks {
  std::uint64_t quotes;
  std::uint64_t delimiters;
  std::uint64_t high;
};
ByteMasks QuotesAndDelimiters(const char* block, char delimiter);

}  // namespace glacialis
