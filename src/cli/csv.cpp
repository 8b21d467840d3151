#include "cli/csv.h"

#include <bit>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "reading/letters.h"

namespace glacialis {

namespace {

// The answer's columns, in their order: each with the index it is written
// for (both, or the 2001 index's risk alone).
enum class Column : std::uint8_t {
  kWindChill,
  kUnit,
  kIndex,
  kRisk,
  kMinutesMin,
  kMinutesMax,
  kError
};
struct CsvColumn {
  std::string_view name;
  Column column;
  bool only2001;
};
constexpr CsvColumn kCsvColumns[] = {
    {"wind_chill", Column::kWindChill, false},
    {"wind_chill_unit", Column::kUnit, false},
    {"index", Column::kIndex, false},
    {"risk", Column::kRisk, true},
    {"frostbite_minutes_min", Column::kMinutesMin, true},
    {"frostbite_minutes_max", Column::kMinutesMax, true},
    {"error", Column::kError, false},
};

bool Written(const CsvColumn& c, ChillIndex index) {
  return !c.only2001 || index == ChillIndex::k2001;
}

// Each column's cell, by `cell`, separated by commas, then the line's end.
template <typename Cell>
void AppendRow(std::string& out, ChillIndex index, const Cell& cell) {
  bool first = true;
  for (const CsvColumn& c : kCsvColumns) {
    if (!Written(c, index)) continue;
    if (!first) out.push_back(',');
    first = false;
    cell(c.column);
  }
  out.push_back('\n');
}

}  // namespace

namespace {

// The bytes of a 64-byte block equal to `c`, as the bits of a mask (bit i
// for byte i).
#if defined(__SSE2__)
[[gnu::always_inline]] inline std::uint64_t Bits16(const char* bytes, __m128i want) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, want)));
}
[[gnu::always_inline]] inline std::uint64_t BytesEqual(const char* block, char c) {
  const __m128i want = _mm_set1_epi8(c);
  return Bits16(block, want) | Bits16(block + 16, want) << 16 | Bits16(block + 32, want) << 32 |
         Bits16(block + 48, want) << 48;
}
#else
// Eight bytes at a time: 0x80 in each byte equal to `c` (exactly, with no
// borrow between bytes), the eight high bits gathered into one byte by a
// multiply whose products never overlap.
[[gnu::always_inline]] inline std::uint64_t BytesEqual(const char* block, char c) {
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
  const std::uint64_t spread = 0x0101010101010101ULL * static_cast<unsigned char>(c);
  std::uint64_t mask = 0;
  for (int k = 0; k < 8; ++k) {
    std::uint64_t v;
    std::memcpy(&v, block + 8 * k, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    const std::uint64_t x = v ^ spread;
    const std::uint64_t high = ~(((x & kLow7) + kLow7) | x | kLow7);
    mask |= ((high >> 7) * 0x0102040810204080ULL >> 56) << (8 * k);
  }
  return mask;
}
#endif

// Bit i the parity of the bits 0 to i: inside a quote, from each quote
// that opens one up to the quote that closes it.
std::uint64_t PrefixXor(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  return x ^ x << 32;
}

// The field from `start` to `end` of the record: a quoted one without its
// quotes.
[[gnu::always_inline]] inline std::string_view FieldOf(const char* record, std::size_t start,
                                                       std::size_t end) {
  const std::size_t quoted = end > start && record[start] == '"' ? 1 : 0;
  return {record + start + quoted, end - start - 2 * quoted};
}

// The bytes of the block at `at` equal to `c`: for the last bytes, the
// block that ends with the record, shifted down to them; or, for a record
// shorter than a block, its bytes in a block of zeros (neither quote nor
// delimiter).
[[gnu::always_inline]] inline std::uint64_t BlockBytesEqual(std::string_view record, std::size_t at,
                                                            char c) {
  const std::size_t length = record.size() - at;
  if (length >= 64) return BytesEqual(record.data() + at, c);
  if (record.size() >= 64)
    return BytesEqual(record.data() + record.size() - 64, c) >> (64 - length);
  char tail[64] = {};
  std::memcpy(tail, record.data() + at, length);
  return BytesEqual(tail, c);
}

// The position of the delimiter numbered `j` (from 0).
std::size_t SeparatorAt(const CsvMasks& m, std::size_t j) {
  std::size_t b = 0;
  while (b + 1 < m.blocks && m.firstOf[b + 1] <= j) ++b;
  std::uint64_t s = m.separators[b];
  for (std::size_t skip = j - m.firstOf[b]; skip > 0; --skip) s &= s - 1;
  return b * 64 + static_cast<std::size_t>(std::countr_zero(s));
}

}  // namespace

// Each quote that opens must open a field, and what follows each closing
// quote must be a delimiter or the end.
bool SplitCsvMasks(std::string_view record, char delimiter, CsvMasks& m) {
  const std::size_t size = record.size();
  if (size > kCsvMaskBlocks * 64) return false;
  m.record = record;
  std::uint64_t open = 0;         // all ones where a quote is open at the block's start
  std::uint64_t fieldStarts = 1;  // bit 0: a field starts at the block's first byte
  std::uint64_t afterClose = 0;   // bit 0: the byte before it closed a quote
  std::size_t count = 1;
  std::size_t b = 0;
  for (std::size_t at = 0; at < size; at += 64, ++b) {
    const std::size_t length = size - at < 64 ? size - at : 64;
    const std::uint64_t quotes = BlockBytesEqual(record, at, '"');
    const std::uint64_t inside = PrefixXor(quotes) ^ open;
    const std::uint64_t opening = quotes & inside;
    const std::uint64_t closing = quotes & ~inside;
    const std::uint64_t separators = BlockBytesEqual(record, at, delimiter) & ~inside;
    const std::uint64_t bytes = length < 64 ? (std::uint64_t{1} << length) - 1 : ~std::uint64_t{0};
    const std::uint64_t starts = (separators << 1) | fieldStarts;
    const std::uint64_t closed = (closing << 1) | afterClose;
    if ((opening & ~starts) != 0 || (closed & ~separators & bytes) != 0) return false;
    m.separators[b] = separators;
    m.firstOf[b] = static_cast<std::uint16_t>(count - 1);
    count += static_cast<std::size_t>(std::popcount(separators));
    open = (inside >> (length - 1) & 1) != 0 ? ~std::uint64_t{0} : 0;
    fieldStarts = separators >> 63;
    afterClose = closing >> 63;
  }
  if (open != 0) return false;  // open at the record's end
  m.blocks = b;
  m.count = count;
  return true;
}

std::string_view CsvMaskedField(const CsvMasks& m, std::size_t k) {
  const std::size_t start = k == 0 ? 0 : SeparatorAt(m, k - 1) + 1;
  const std::size_t end = k + 1 == m.count ? m.record.size() : SeparatorAt(m, k);
  return FieldOf(m.record.data(), start, end);
}

void CsvMaskedFields(const CsvMasks& m, std::vector<std::string_view>& fields) {
  fields.resize(m.count);
  std::string_view* out = fields.data();
  const char* const base = m.record.data();
  std::size_t start = 0;  // the field being read
  for (std::size_t b = 0; b < m.blocks; ++b) {
    for (std::uint64_t s = m.separators[b]; s != 0; s &= s - 1) {
      const std::size_t end = b * 64 + static_cast<std::size_t>(std::countr_zero(s));
      *out++ = FieldOf(base, start, end);
      start = end + 1;
    }
  }
  *out = FieldOf(base, start, m.record.size());
}

CsvError SplitCsvBytes(std::string_view record, char delimiter,
                       std::vector<std::string_view>& fields, std::deque<std::string>& unquoted) {
  fields.clear();
  std::size_t escaped = 0;  // fields of `unquoted` used by this record
  const char* p = record.data();
  const char* const end = p + record.size();
  for (;;) {
    if (p < end && *p == '"') {
      const char* const start = ++p;
      bool doubled = false;
      for (;;) {
        while (p < end && *p != '"') ++p;
        if (p >= end) return CsvError::kOpenQuote;
        if (p + 1 < end && p[1] == '"') {  // "" is one quote
          doubled = true;
          p += 2;
          continue;
        }
        break;
      }
      const std::string_view inside(start, static_cast<std::size_t>(p - start));
      ++p;  // the closing quote
      if (p < end && *p != delimiter) return CsvError::kStrayQuote;
      if (!doubled) {
        fields.push_back(inside);
      } else {
        if (escaped == unquoted.size()) unquoted.emplace_back();
        std::string& u = unquoted[escaped++];
        u.clear();
        for (std::size_t i = 0; i < inside.size(); ++i) {
          u.push_back(inside[i]);
          if (inside[i] == '"') ++i;
        }
        fields.emplace_back(u);
      }
    } else {
      const char* const start = p;
      while (p < end && *p != delimiter) {
        if (*p == '"') return CsvError::kStrayQuote;
        ++p;
      }
      fields.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    if (p >= end) return CsvError::kNone;
    ++p;  // the delimiter
  }
}

CsvError SplitCsvViews(std::string_view record, char delimiter,
                       std::vector<std::string_view>& fields, std::deque<std::string>& unquoted) {
  CsvMasks masks;
  if (SplitCsvMasks(record, delimiter, masks)) {
    CsvMaskedFields(masks, fields);
    return CsvError::kNone;
  }
  return SplitCsvBytes(record, delimiter, fields, unquoted);
}

CsvError SplitCsv(std::string_view record, char delimiter, std::vector<std::string>& fields) {
  std::vector<std::string_view> views;
  std::deque<std::string> unquoted;
  const CsvError e = SplitCsvViews(record, delimiter, views, unquoted);
  fields.assign(views.begin(), views.end());
  return e;
}

char DetectDelimiter(std::string_view line) {
  std::size_t counts[3] = {0, 0, 0};  // ',', '\t', ';'
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    counts[0] += c == ',' ? 1 : 0;
    counts[1] += c == '\t' ? 1 : 0;
    counts[2] += c == ';' ? 1 : 0;
  }
  static constexpr char kDelimiters[] = {',', '\t', ';'};
  std::size_t best = 0;
  for (std::size_t k = 1; k < 3; ++k) {
    if (counts[k] > counts[best]) best = k;
  }
  return counts[best] > 0 ? kDelimiters[best] : '\0';
}

// A field for CSV output: quoted where it holds a comma, a quote or a line
// end, with its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendCsvAnswerHeader(std::string& out, ChillIndex index, std::string_view prefix) {
  AppendRow(out, index, [&](Column column) {
    for (const CsvColumn& c : kCsvColumns) {
      if (c.column == column) out.append(prefix).append(c.name);
    }
  });
}

void AppendCsvAnswerCells(std::string& out, ChillIndex index, TempUnit unit, const ChillAnswer& a) {
  const RiskBand& band = BandOf(a.risk.risk);
  AppendRow(out, index, [&](Column column) {
    switch (column) {
      case Column::kWindChill:
        if (!a.warm) AppendInt(out, a.chill);  // above its range the index has none
        break;
      case Column::kUnit: out.append(ScaleOf(unit).code); break;
      case Column::kIndex: out.append(index == ChillIndex::k2001 ? "2001" : "siple-passel"); break;
      case Column::kRisk: out.append(band.name); break;
      case Column::kMinutesMin:
        if (band.fromMinutes >= 0) AppendInt(out, band.fromMinutes);
        break;
      case Column::kMinutesMax:
        if (band.fromMinutes >= 0) AppendInt(out, band.toMinutes);
        break;
      case Column::kError: break;
    }
  });
}

void AppendCsvErrorCells(std::string& out, ChillIndex index, std::string_view reason) {
  AppendRow(out, index, [&](Column column) {
    if (column == Column::kError) AppendCsvField(out, reason);
  });
}

}  // namespace glacialis
