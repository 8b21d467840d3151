// Quotes and delimiters among 64 bytes, eight bytes to a 64-bit word, for
// any processor: 0x80 in each byte equal to the one sought (exactly, with
// no borrow between bytes), the eight high bits gathered into one byte by a
// multiply whose products never overlap; big-endian words are read in the
// bytes' order.
#include <bit>
#include <cstring>

#include "batch/csv_bytes.h"

namespace glacialis {

namespace {

// 0x80 in each byte of `v` that equals the byte `spread` repeats.
std::uint64_t Equal(std::uint64_t v, std::uint64_t spread) {
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
  const std::uint64_t x = v ^ spread;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The eight high bits of `high`, one a byte, as the low eight bits.
std::uint64_t Gathered(std::uint64_t high) { return (high >> 7) * 0x0102040810204080ULL >> 56; }

}  // namespace

ByteMasks QuotesAndDelimiters(const char* block, char delimiter) {
  const std::uint64_t quote = 0x0101010101010101ULL * static_cast<unsigned char>('"');
  const std::uint64_t delim = 0x0101010101010101ULL * static_cast<unsigned char>(delimiter);
  ByteMasks m{0, 0, 0};
  for (std::size_t k = 0; k < 8; ++k) {
    std::uint64_t v;
    std::memcpy(&v, block + 8 * k, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    m.quotes |= Gathered(Equal(v, quote)) << (8 * k);
    m.delimiters |= Gathered(Equal(v, delim)) << (8 * k);
    m.high |= Gathered(v & 0x8080808080808080ULL) << (8 * k);
  }
  return m;
}

}  // namespace glacialis
