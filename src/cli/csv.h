// CSV as the batch filter reads and writes it (RFC 4180): a record split
// into its cells, a header cell's unit, a cell written back, and the
// answer's columns, listed once, that --csv adds after the input's.
#pragma once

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
