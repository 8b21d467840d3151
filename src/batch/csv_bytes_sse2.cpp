// Quotes and delimiters among 64 bytes by SSE2 (every x86-64 processor has
// it): each 16 bytes loaded once and compared with both, each compare made
// a 16-bit mask (PMOVMSKB).
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "batch/csv_bytes.h"

namespace glacialis {

ByteMasks QuotesAndDelimiters(const char* block, char delimiter) {
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i delim = _mm_set1_epi8(delimiter);
  ByteMasks m{0, 0, 0};
  for (std::size_t k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
    m.high |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(v))} << (16 * k);
    m.quotes |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))}
                << (16 * k);
    m.delimiters |=
        std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, delim)))}
        << (16 * k);
  }
  return m;
}

}  // namespace glacialis
