// CSV as the batch filter reads and writes it (RFC 4180): a record split
// into its cells, a header cell's unit, a cell written back, and the
// answer's columns, listed once, that --csv adds after the input's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "cli/answers.h"

namespace glacialis {

// What is wrong with a record, if anything.
enum class CsvError : std::uint8_t {
  kNone,
  kOpenQuote,   // a quoted field never closed
  kStrayQuote,  // a quote inside a field that is not quoted, or after its closing quote
};
// One CSV record (RFC 4180: a quoted field may hold the delimiter, a line
// break and "" for one quote) split at `delimiter` into its fields.
CsvError SplitCsv(std::string_view record, char delimiter, std::vector<std::string>& fields);
// The same, the fields as views: of the record itself, or of `unquoted`
// for the fields whose "" became one quote (kept until the next call;
// a deque, so that the views stay put as it grows). The
// batch filter reads a million records so, copying nothing.
CsvError SplitCsvViews(std::string_view record, char delimiter,
                       std::vector<std::string_view>& fields, std::deque<std::string>& unquoted);
// The same, a byte at a time: what SplitCsvViews does for a record its
// masks do not take whole (a doubled quote, a fault), and what the tests
// hold it to.
CsvError SplitCsvBytes(std::string_view record, char delimiter,
                       std::vector<std::string_view>& fields, std::deque<std::string>& unquoted);
// A record's delimiters found 64 bytes at a time, by masks of its quotes
// and its delimiters: the count of its fields at once, and each field (a
// view of the record, without its quotes) only where it is asked for.
// Only the common record is taken: not one with a doubled quote, a quote
// left open (which may hold a line break), a fault, or more than 2 KiB,
// which SplitCsvBytes reads.
inline constexpr std::size_t kCsvMaskBlocks = 32;
struct CsvMasks {
  std::string_view record;
  std::size_t count = 0;   // fields
  std::size_t blocks = 0;  // of 64 bytes
  std::uint64_t separators[kCsvMaskBlocks];
  std::uint16_t firstOf[kCsvMaskBlocks];  // the number of the block's first delimiter
};
// False, with nothing decided, for a record the masks do not take.
bool SplitCsvMasks(std::string_view record, char delimiter, CsvMasks& masks);
// Field `k` (below masks.count).
std::string_view CsvMaskedField(const CsvMasks& masks, std::size_t k);
// All the fields (the vector keeps its size from record to record, with
// nothing to fill anew).
void CsvMaskedFields(const CsvMasks& masks, std::vector<std::string_view>& fields);
// The delimiter of a header (or a first record): the most frequent of ',',
// tab and ';' outside quotes, comma first where they tie; '\0' for none.
char DetectDelimiter(std::string_view line);
// A field for CSV output: quoted where it holds a comma, a quote or a line
// end, with its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field);

// The answer's columns' names (each after `prefix`), after the input's and
// their comma, and the line's end.
void AppendCsvAnswerHeader(std::string& out, ChillIndex index, std::string_view prefix = "");
// One row's answer cells (the error cell empty), and the line's end.
void AppendCsvAnswerCells(std::string& out, ChillIndex index, TempUnit unit, const ChillAnswer& a);
// A bad row's cells: the answer's empty, the error's `reason`, the end.
void AppendCsvErrorCells(std::string& out, ChillIndex index, std::string_view reason);

}  // namespace glacialis
