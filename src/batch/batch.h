// The batch filter: a file of readings in, an answer for every reading out,
// in input order and in the one-shot answer's exact bytes. A line is one
// reading in the command line's syntax ("30 10", "-5C 20kph", "-3 12 kt"),
// or, where the first line that is not blank or a comment holds a comma, a
// tab or a semicolon, a CSV record (RFC 4180, quoted line breaks too) under
// that header row, whose temperature and wind columns are found by name
// (batch/columns.h) or given. Blank lines and lines starting with '#' are
// passed over, and so is a byte-order mark. A missing reading (an empty
// cell, M, NA) is no error: it has no answer. A bad line is reported and
// answered with an error record, never stopping the run or shifting the
// lines after it; a header that does not say where the readings are
// refuses its file (status 2).
//
// Its stages go one way: the files' bytes (batch/files.h: gzip, the
// character set) -> lines and records (records.cpp: line ends, CSV records
// across lines, the header) -> a row's reading (rows.cpp: its cells, its
// units, one reading for every row) -> its answer (the memo, batch/memo.h)
// -> the output (writers.cpp: one writer for each format, into the ordered
// output of batch/output.h). This file's record holds each stage's state;
// nothing here does any input or output of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "batch/columns.h"
#include "batch/csv.h"
#include "batch/memo.h"
#include "batch/output.h"
#include "reading/sentence.h"

namespace glacialis {

// A line longer than this is not a reading: it is reported, and its bytes
// are passed over up to its end without being kept. A header has no limit
// but memory's.
inline constexpr std::size_t kMaxLineBytes = 4096;

// What the command line says of the run.
struct BatchOptions {
  AnswerFormat format = AnswerFormat::kSentence;
  ChillIndex index = ChillIndex::kSiplePassel;
  // The units of bare numbers (and of columns whose names give none).
  TempUnit tempUnit = TempUnit::kFahrenheit;
  SpeedUnit speed = SpeedUnit::kMph;
  // Whether the options gave them (--celsius, --fahrenheit; --mph, --kph,
  // --mps, --knots): where nothing else says a unit, one not given is a
  // guess the run says.
  bool tempUnitGiven = false;
  bool speedGiven = false;
  // --temperature-column and --wind-column: a header's cell, or a number
  // from 1; empty: found by name.
  std::string temperatureColumn;
  std::string windColumn;
  bool noHeader = false;
  // --no-csv-header: the output's header row left out (a chunk of a larger
  // file after the first); --first-line: the number of each file's first
  // line (a chunk's place in the file it was cut from).
  bool csvHeader = true;
  std::int64_t firstLine = 1;
};

struct BatchRun;
// A row as the writers take it: its first line; its input cells, for
// --csv: given (a line of words' two), or made from its record's split
// where they are asked for (CellsOf); and the record's very bytes where
// --csv may write them as they are.
struct Row {
  std::int64_t line = 0;
  const std::vector<std::string_view>* cells = nullptr;
  CsvSplit* split = nullptr;
  std::string_view record;
};
// A row of `line` with nothing of it made.
inline Row RowAt(std::int64_t line) {
  Row row;
  row.line = line;
  return row;
}
// One writer for each format, by AnswerFormat: an answer; a reading with a
// value missing (no message); a bad row, after its message, with its reason
// in English. `start` goes first for every row, and false from it (--csv: a
// file whose columns are not those written so far) writes nothing more of
// the file.
struct Writer {
  bool (*start)(BatchRun& run, const Row& row);
  void (*answer)(BatchRun& run, const Row& row, const AnswerInput& in, const ChillAnswer& a);
  void (*missing)(BatchRun& run, const Row& row, bool temperature, bool wind);
  void (*bad)(BatchRun& run, const Row& row, std::string_view reason);
};
const Writer& WriterOf(AnswerFormat format);

// The lines of a file as they come: the start of one whose end has not come
// yet, and how the file ends its lines, told by its first line end: LF,
// with any CRs before it (CRLF, and CR CR LF from a file converted twice);
// or CR alone, as old Mac files end them.
enum class LineEnds : std::uint8_t { kUntold, kLf, kCr };
struct LineFraming {
  std::string partial;
  bool overlong = false;  // the current line passed kMaxLineBytes
  LineEnds ends = LineEnds::kUntold;
  bool afterCr = false;  // CR ends: the last line ended at a CR (an LF next is part of it)
};

// What a file has said so far.
struct FileState {
  std::string name;        // as messages name it, quoted where needed
  std::string rawName;     // as given
  std::string recordName;  // as the JSON records give it: as given where it is UTF-8, else quoted
  std::int64_t lineNumber = 0;
  LineFraming framing;
  bool byteOrderMark = false;       // it began with one
  bool sawFirstLine = false;        // a line that is not blank or a comment
  bool csv = false;                 // this file is CSV
  char delimiter = ',';             // its delimiter
  std::vector<std::string> header;  // its header's cells (none with --no-header)
  bool quotedCells = false;         // its header quotes every cell: so are the rows rebuilt
  Columns columns;                  // its temperature and wind columns
  bool refused = false;             // it cannot be read as it says: no rows answered
  // Its sections, each after a blank line with a header of its own (a
  // preamble's, Open-Meteo's hourly and daily values): the one whose header
  // names the readings is answered, the others passed over.
  bool answering = false;  // a section's header named the readings
  bool passing = false;    // the section being read is passed over
  bool afterBlank = false;
  std::vector<std::int64_t> passed;  // the sections passed over before one named the readings
  // Why the first section names no readings, and its line: the message
  // that refuses the file where no section does.
  std::string headerError;
  std::int64_t headerLine = 0;
  bool tempNoted = false;  // the guess of a unit said, once a file
  bool windNoted = false;
  std::string record;  // a CSV record whose quoted line break has not ended
  std::int64_t recordLine = 0;
  bool columnsChecked = false;  // --csv: this file's columns held to the header written
};

struct BatchRun {
  BatchOptions options;
  AnswerTexts texts;      // for the messages, in the locale's character set
  AnswerTexts dataTexts;  // for JSON and CSV: UTF-8 in every locale
  const Writer* writer = nullptr;
  OrderedOutput out;
  std::int64_t badLines = 0;
  std::int64_t refusedFiles = 0;  // files whose header said nothing usable
  // --csv: the output's header row, once written, and the input's columns
  // it names.
  bool csvHeaderWritten = false;
  std::vector<std::string> writtenColumns;
  FileState file;
  AnswerMemo memo;
  // Room kept from row to row: a row's reading, a record's split and its
  // cells, a number cell rewritten, the numbers as typed
  // rewritten, a JSON or CSV row made as text.
  ReadingText reading;
  CsvSplit split;
  std::vector<std::string_view> cells;
  std::string numberCells[2];
  std::string numbers;
  std::string text;
};

void StartBatch(BatchRun& run, const BatchOptions& options, const AnswerStyle& style);
// A new file (or standard input, named "-") starts: line 1, its own
// header.
void StartBatchFile(BatchRun& run, std::string_view name);
// The file's next bytes, any number of them.
void BatchFeed(BatchRun& run, std::string_view bytes);
// The file has ended: whole, where a last line without its newline is a
// line; or cut short by a failure to read it, where the unfinished last
// line is no line (a reading cut off, "30 1" of "30 10", would be answered
// wrongly) and is left out.
enum class FileEnd { kWhole, kCut };
void EndBatchFile(BatchRun& run, FileEnd end = FileEnd::kWhole);
inline std::string_view BatchOutput(const BatchRun& run) { return Answers(run.out); }
inline void ClearBatchOutput(BatchRun& run) { Clear(run.out); }
// The answers and the messages so far, in their lines' order (Drain).
template <typename AnswersOut, typename MessageOut>
void DrainBatch(const BatchRun& run, const AnswersOut& answers, const MessageOut& message) {
  Drain(run.out, answers, message);
}
// The run's exit status: 2 where a file's header was refused, 1 where a
// line or a file was bad, else 0.
int BatchStatus(const BatchRun& run);
// A file that could not be read: the message, and the run's status.
void BatchFileError(BatchRun& run, std::string_view name, std::string_view reason);

// ---- Between the stages (records.cpp, rows.cpp, writers.cpp) ----------------

// A message about the file's line `line`: "glacialis: FILE:LINE: reason";
// and about the file: "glacialis: FILE: reason".
void SayOfLine(BatchRun& run, std::int64_t line, std::string_view reason);
void SayOfFile(BatchRun& run, std::string_view reason);
// The guess of a unit said, once a file, where nothing else said it.
void NoteGuessedUnits(BatchRun& run, bool temperature, bool wind);
// A bad row: counted, its message in the reader's language, and its record
// in English (JSON's and CSV's texts are English).
void BadRow(BatchRun& run, const Row& row, std::string_view reason, std::string_view dataReason);
// A bad row for a reason of the catalogue, its %1 to %9 `args`.
void BadRowSaid(BatchRun& run, const Row& row, std::string_view english,
                std::initializer_list<std::string_view> args);
// A line of words ("30 10", "-5C 20kph") and a CSV record under the file's
// header: read, answered and written.
void WordsRow(BatchRun& run, std::int64_t line, std::string_view words);
void CsvRow(BatchRun& run, std::int64_t line, std::string_view record);
// A row's input cells: how many, and all of them.
std::size_t CellCount(const Row& row);
const std::vector<std::string_view>& CellsOf(BatchRun& run, const Row& row);
// The number of input cells --csv writes before its own: the header's, or
// without one those of the first row written; two for lines of words.
std::size_t CsvInputWidth(const BatchRun& run, std::size_t cells);

}  // namespace glacialis
