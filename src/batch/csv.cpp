#include "batch/csv.h"

#include <array>
#include <bit>
#include <cstring>

#include "batch/csv_bytes.h"
#include "reading/letters.h"
#include "reading/risk_words.h"
#include "reading/sentence.h"

namespace glacialis {

namespace {

// The answer's columns, in their order: each with the index it is written
// for (both, or the 2001 index's risk alone).
struct CsvColumn {
  std::string_view name;
  bool only2001;
};
constexpr CsvColumn kCsvColumns[] = {
    {"wind_chill", false}, {"wind_chill_unit", false},      {"index", false},
    {"risk", true},        {"frostbite_minutes_min", true}, {"frostbite_minutes_max", true},
    {"error", false},
};
bool Written(const CsvColumn& c, ChillIndex index) {
  return !c.only2001 || index == ChillIndex::k2001;
}

// The quotes and delimiters of the block at `at` (bit i for byte i): for
// the last bytes, the block that ends with the record, shifted down to
// them; or, for a record shorter than a block, its bytes in a block of
// zeros (neither quote nor delimiter).
ByteMasks BlockMasks(std::string_view record, std::size_t at, char delimiter) {
  const std::size_t length = record.size() - at;
  if (length >= 64) return QuotesAndDelimiters(record.data() + at, delimiter);
  if (record.size() >= 64) {
    const ByteMasks m = QuotesAndDelimiters(record.data() + record.size() - 64, delimiter);
    return {m.quotes >> (64 - length), m.delimiters >> (64 - length), m.high >> (64 - length)};
  }
  char tail[64] = {};
  std::memcpy(tail, record.data() + at, length);
  return QuotesAndDelimiters(tail, delimiter);
}

char* Put(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

}  // namespace

namespace {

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

// The bits below bit `j`.
constexpr std::uint64_t Below(unsigned j) {
  return j >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << j) - 1;
}

// The set bits of `x`, by halves, quarters and bytes (every processor; a
// popcount instruction is not in the baseline x86-64).
std::size_t BitCount(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::size_t>((x * 0x0101010101010101ULL) >> 56);
}

// The set bits of each byte value.
constexpr auto kByteBits = [] {
  std::array<std::uint8_t, 256> bits{};
  for (unsigned b = 0; b < 256; ++b) {
    for (unsigned v = b; v != 0; v &= v - 1) ++bits[b];
  }
  return bits;
}();

// The place of the set bit numbered `j` (from 0) of `mask`, which has more
// than j: a byte at a time, then a bit at a time.
unsigned SelectBit(std::uint64_t mask, std::size_t j) {
  unsigned at = 0;
  while (kByteBits[(mask >> at) & 0xFF] <= j) {
    j -= kByteBits[(mask >> at) & 0xFF];
    at += 8;
  }
  std::uint64_t byte = (mask >> at) & 0xFF;
  for (; j > 0; --j) byte &= byte - 1;
  return at + static_cast<unsigned>(std::countr_zero(byte));
}

// The place of the delimiter numbered `j` (from 0).
std::size_t SeparatorAt(const CsvSplit& split, std::size_t j) {
  std::size_t b = 0;
  while (b + 1 < split.before.size() && split.before[b + 1] <= j) ++b;
  return b * 64 + SelectBit(split.separators[b], j - split.before[b]);
}

// The field of the record from `start` to `end`: without its quotes where
// it is quoted, and with each "" in it made one quote.
std::string_view FieldOf(CsvSplit& split, std::size_t start, std::size_t end) {
  const char* const text = split.record.data();
  const std::size_t quoted = start < end && text[start] == '"' ? 1 : 0;
  const std::string_view inside(text + start + quoted, end - start - 2 * quoted);
  // A quote left inside a field is half of a doubled one.
  if (!split.doubled || inside.find('"') == std::string_view::npos) return inside;
  if (split.used == split.unquoted.size()) split.unquoted.emplace_back();
  std::string& u = split.unquoted[split.used++];
  u.clear();
  for (std::size_t i = 0; i < inside.size(); ++i) {
    u.push_back(inside[i]);
    if (inside[i] == '"') ++i;
  }
  return u;
}

}  // namespace

// 64 bytes at a time: masks of the block's quotes and delimiters; a running
// parity of the quotes gives the quoted stretches (a doubled quote closes
// and opens again, so it changes nothing), and the delimiters outside them
// end the fields. Each quote that opens must open a field or follow the
// quote it doubles; what follows each closing quote must be a delimiter,
// the end, or the quote that doubles it.
CsvError SplitCsv(std::string_view record, char delimiter, CsvSplit& split) {
  split.record = record;
  split.count = 0;
  split.doubled = false;
  split.separators.clear();
  split.before.clear();
  split.used = 0;
  const std::size_t size = record.size();
  std::uint64_t open = 0;         // all ones where a quote is open at the block's start
  std::uint64_t fieldStarts = 1;  // bit 0: a field starts at the block's first byte
  std::uint64_t afterClose = 0;   // bit 0: the byte before it closed a quote
  std::size_t separators = 0;
  std::uint64_t high = 0;
  for (std::size_t at = 0; at < size; at += 64) {
    const std::size_t length = size - at < 64 ? size - at : 64;
    const ByteMasks m = BlockMasks(record, at, delimiter);
    high |= m.high;
    const std::uint64_t inside = PrefixXor(m.quotes) ^ open;
    const std::uint64_t opening = m.quotes & inside;
    const std::uint64_t closing = m.quotes & ~inside;
    const std::uint64_t ends = m.delimiters & ~inside;
    const std::uint64_t starts = (ends << 1) | fieldStarts;
    const std::uint64_t closed = (closing << 1) | afterClose;
    const std::uint64_t again = opening & closed;  // the second quote of a ""
    if ((opening & ~starts & ~closed) != 0 ||
        (closed & ~ends & ~again & Below(static_cast<unsigned>(length))) != 0) {
      return CsvError::kStrayQuote;
    }
    split.doubled = split.doubled || again != 0;
    split.separators.push_back(ends);
    split.before.push_back(separators);
    separators += BitCount(ends);
    open = (inside >> (length - 1) & 1) != 0 ? ~std::uint64_t{0} : 0;
    fieldStarts = ends >> 63;
    afterClose = closing >> 63;
  }
  if (open != 0) return CsvError::kOpenQuote;
  split.count = separators + 1;
  split.ascii = high == 0;
  return CsvError::kNone;
}

std::string_view CsvField(CsvSplit& split, std::size_t k) {
  const std::size_t start = k == 0 ? 0 : SeparatorAt(split, k - 1) + 1;
  const std::size_t end = k + 1 == split.count ? split.record.size() : SeparatorAt(split, k);
  return FieldOf(split, start, end);
}

bool EveryFieldQuoted(const CsvSplit& split) {
  const std::string_view r = split.record;
  if (r.empty() || r.front() != '"') return false;
  for (std::size_t b = 0; b < split.separators.size(); ++b) {
    for (std::uint64_t e = split.separators[b]; e != 0; e &= e - 1) {
      const std::size_t next = b * 64 + static_cast<std::size_t>(std::countr_zero(e)) + 1;
      if (next >= r.size() || r[next] != '"') return false;
    }
  }
  return true;
}

void CsvFields(CsvSplit& split, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (std::size_t b = 0; b < split.separators.size(); ++b) {
    for (std::uint64_t e = split.separators[b]; e != 0; e &= e - 1) {
      const std::size_t end = b * 64 + static_cast<std::size_t>(std::countr_zero(e));
      fields.push_back(FieldOf(split, start, end));
      start = end + 1;
    }
  }
  fields.push_back(FieldOf(split, start, split.record.size()));
}

CsvError SplitCsv(std::string_view record, char delimiter, std::vector<std::string>& fields) {
  CsvSplit split;
  const CsvError e = SplitCsv(record, delimiter, split);
  std::vector<std::string_view> views;
  if (e == CsvError::kNone) CsvFields(split, views);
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

void AppendCsvField(std::string& out, std::string_view field, bool always) {
  if (!always && field.find_first_of(",\"\r\n") == std::string_view::npos) {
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
  bool first = true;
  for (const CsvColumn& c : kCsvColumns) {
    if (!Written(c, index)) continue;
    if (!first) out.push_back(',');
    first = false;
    out.append(prefix).append(c.name);
  }
  out.push_back('\n');
}

bool CsvAnswerColumn(std::string_view name) {
  for (const CsvColumn& c : kCsvColumns) {
    if (SameLetters(name, c.name)) return true;
  }
  return false;
}

char* WriteCsvAnswerCells(char* p, ChillIndex index, TempUnit unit, const ChillAnswer& a) {
  if (!a.warm) p = WriteInt(p, a.chill);  // above its range the index has none
  *p++ = ',';
  p = Put(p, ScaleOf(unit).code);
  if (index != ChillIndex::k2001) return Put(p, ",siple-passel,\n");
  p = Put(p, ",2001,");
  p = Put(p, WordsOf(a.risk.risk).name);
  const RiskBand& band = BandOf(a.risk.risk);
  *p++ = ',';
  if (band.fromMinutes >= 0) p = WriteInt(p, band.fromMinutes);
  *p++ = ',';
  if (band.fromMinutes >= 0) p = WriteInt(p, band.toMinutes);
  return Put(p, ",\n");
}

void AppendCsvErrorCells(std::string& out, ChillIndex index, std::string_view reason) {
  // Every cell before the error's empty.
  for (const CsvColumn& c : kCsvColumns) {
    if (Written(c, index) && c.name != "error") out.push_back(',');
  }
  AppendCsvField(out, reason);
  out.push_back('\n');
}

}  // namespace glacialis
