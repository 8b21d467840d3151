// The batch filter: a file of readings in, an answer for every reading out,
// in input order and in the one-shot answer's exact bytes. A line is one
// reading in the command line's syntax ("30 10", "-5C 20kph", "-3 12 kt"),
// or, where the first line that is not blank or a comment holds a comma, a
// tab or a semicolon, a CSV record (RFC 4180, quoted line breaks too) under
// that header row, whose temperature and wind columns are found by name
// (cli/columns.h) or given. Blank lines and lines starting with '#' are
// passed over, and so is a byte-order mark. A missing reading (an empty
// cell, M, NA) is no error: it has no answer. A bad line is reported and
// answered with an error record, never stopping the run or shifting the
// lines after it; a header that does not say where the readings are
// refuses its file (status 2).
//
// The lines are fed as bytes in any pieces (BatchFeed) and the answers come
// out in BatchOutput, with the messages in the order of their lines
// (DrainBatch), which the caller writes and clears; nothing here does any
// input or output of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/answers.h"
#include "cli/columns.h"
#include "cli/options.h"

namespace glacialis {

// A line longer than this is not a reading: it is reported, and its bytes
// are passed over up to its end without being kept.
inline constexpr std::size_t kMaxLineBytes = 4096;

struct BatchRun {
  const Options* options = nullptr;
  AnswerTexts texts;      // for the messages, in the locale's character set
  AnswerTexts dataTexts;  // for JSON and CSV: UTF-8 in every locale
  // The answers so far, for the caller to write (BatchOutput) and then
  // forget (ClearBatchOutput): the first outputUsed bytes of `output`.
  std::vector<char> output;
  std::size_t outputUsed = 0;
  std::string text;  // one line's answer, where it is made as text
  std::string err;   // the messages so far, for standard error
  // Where each message stands among the answers: the output's length and
  // the messages' length when it came.
  std::vector<std::pair<std::size_t, std::size_t>> marks;
  int badLines = 0;
  int refusedFiles = 0;                     // files whose header said nothing usable
  bool csvHeaderWritten = false;            // --csv: the output's header row
  std::vector<std::string> writtenColumns;  // the input's columns it names
  // The file being read.
  std::string fileName;     // as messages name it, quoted where needed
  std::string rawFileName;  // as given, for JSON
  long lineNumber = 0;
  std::string partial;              // the start of a line whose end has not come yet
  bool overlong = false;            // the current line passed kMaxLineBytes
  bool sawFirstLine = false;        // a line that is not blank or a comment
  bool csv = false;                 // this file is CSV
  char delimiter = ',';             // its delimiter
  std::vector<std::string> header;  // its header's cells (none with --no-header)
  Columns columns;                  // its temperature and wind columns
  bool refused = false;             // its header said nothing usable: no rows answered
  // A header that named no columns, held until a blank line shows it was a
  // preamble (Open-Meteo's location lines) or the file ends: the message.
  std::string headerError;
  long headerLine = 0;
  std::string record;  // a CSV record whose quoted line break has not ended
  long recordLine = 0;
  bool columnsChecked = false;  // --csv: this file's columns held to the header written
  // The record being read: its cells (kept from row to row for their room)
  // and its bytes.
  std::deque<std::string> cells;  // those whose "" became one quote
  std::vector<std::string_view> cellViews;
  std::string_view rawRecord;
  std::string scratch;  // reused for each answer's numbers as typed
  // The CSV answer cells last written for each shown chill from -256 to
  // 255, by unit: the same chill, band and unit give the same cells, which
  // are then copied rather than written anew.
  struct CsvCells {
    bool made = false;
    int chill = 0;
    bool warm = false;
    Risk risk = Risk::kNone;
    std::string text;
  };
  std::array<std::array<CsvCells, 512>, 2> csvCells;
  // The answers of readings in tenths met so far, packed, 0 for none yet:
  // a table for each pair of units, of every temperature from -100.0 to
  // 99.9 and every wind from 0 to 255.9 in tenths, laid out by the wind's
  // tenth first, so that the answers of whole winds (most files') lie
  // together. Its memory is the system's zeros (calloc) until an answer is
  // kept, so that only the readings met take any.
  struct FreeCells {
    void operator()(std::uint32_t* table) const { std::free(table); }
  };
  std::array<std::unique_ptr<std::uint32_t, FreeCells>, 8> unitAnswers;
};

// Pre: `options` outlives the run.
void StartBatch(BatchRun& run, const Options& options, const AnswerStyle& style);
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
inline std::string_view BatchOutput(const BatchRun& run) {
  return {run.output.data(), run.outputUsed};
}
inline void ClearBatchOutput(BatchRun& run) {
  run.outputUsed = 0;
  run.err.clear();
  run.marks.clear();
}
// The answers and the messages so far, each message after the answers of
// the lines before it: `out` for answers (false ends the drain), `err` for
// messages. The caller then clears them (ClearBatchOutput).
void DrainBatch(const BatchRun& run, const std::function<bool(std::string_view)>& out,
                const std::function<void(std::string_view)>& err);
// The run's exit status: 2 where a file's header was refused, 1 where a
// line or a file was bad, else 0.
int BatchStatus(const BatchRun& run);
// A file that could not be read: the message, and the run's status.
void BatchFileError(BatchRun& run, std::string_view name, std::string_view reason);

}  // namespace glacialis
