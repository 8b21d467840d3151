// CSV as the batch filter reads and writes it (RFC 4180): a record split
// into its cells, the delimiter of a header, a cell written back, and the
// answer's columns, listed once, that --csv adds after the input's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "arith/answer.h"

namespace glacialis {

// What is wrong with a record, if anything.
enum class CsvError : std::uint8_t {
  kNone,
  kOpenQuote,   // a quoted field never closed
  kStrayQuote,  // a quote inside a field that is not quoted, or after its closing quote
};
// One CSV record (RFC 4180: a quoted field may hold the delimiter, a line
// break and "" for one quote) split at its delimiters: how many fields it
// has at once, and each field only when it is asked for, as a view of the
// record itself without its quotes, or, for a field whose "" became one
// quote, of the split's own room (kept until its next record). The batch
// filter reads a million records so, copying nothing and making only the
// fields a row needs.
struct CsvSplit {
  std::string_view record;
  std::size_t count = 0;  // fields
  bool doubled = false;   // a field holds a doubled quote
  bool ascii = false;     // every byte of the record is ASCII (so UTF-8)
  // By block of 64 bytes: where its delimiters are, and how many came
  // before it.
  std::vector<std::uint64_t> separators;
  std::vector<std::size_t> before;
  std::deque<std::string> unquoted;
  std::size_t used = 0;  // of `unquoted`, by this record
};
CsvError SplitCsv(std::string_view record, char delimiter, CsvSplit& split);
// Field `k` of the record split. Pre: k < split.count.
std::string_view CsvField(CsvSplit& split, std::size_t k);
// All the fields of the record split.
void CsvFields(CsvSplit& split, std::vector<std::string_view>& fields);
// Whether every field of the record split is quoted (as Environment
// Canada's files quote them).
bool EveryFieldQuoted(const CsvSplit& split);
// A record's fields copied (a header's, kept for the file).
CsvError SplitCsv(std::string_view record, char delimiter, std::vector<std::string>& fields);
// The delimiter of a header (or a first record): the most frequent of ',',
// tab and ';' outside quotes, comma first where they tie; '\0' for none.
char DetectDelimiter(std::string_view line);
// A field for CSV output: quoted where it holds a comma, a quote or a line
// end, or where `always`, with its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field, bool always = false);

// The answer's columns' names (each after `prefix`), after the input's and
// their comma, and the line's end.
void AppendCsvAnswerHeader(std::string& out, ChillIndex index, std::string_view prefix = "");
// Whether an input column's name is one of the answer's.
bool CsvAnswerColumn(std::string_view name);
// One row's answer cells (the error cell empty), and the line's end: at `p`,
// which has room for kCsvAnswerRoom bytes; returns the end.
inline constexpr std::size_t kCsvAnswerRoom = 64;
char* WriteCsvAnswerCells(char* p, ChillIndex index, TempUnit unit, const ChillAnswer& a);
// A bad row's cells: the answer's empty, the error's `reason`, the end.
void AppendCsvErrorCells(std::string& out, ChillIndex index, std::string_view reason);

}  // namespace glacialis
