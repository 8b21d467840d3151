// The batch filter: a file of readings in, an answer for every reading out,
// in input order and in the one-shot answer's exact bytes. A line is one
// reading in the command line's syntax ("30 10", "-5C 20kph", "-3 12 kt"),
// or, where the first line that is not blank or a comment has a comma, a
// CSV record (RFC 4180) under that header row, whose temperature and wind
// columns are found by name ("temp...", "wind..."; units in the name or by
// --celsius and --kph). Blank lines and lines starting with '#' are passed
// over. A bad line is reported and answered with an error record, never
// stopping the run or shifting the lines after it.
//
// The lines are fed as bytes in any pieces (BatchFeed) and the answers come
// out in BatchOutput, which the caller writes and clears; nothing here does
// any input or output of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/answers.h"

namespace glacialis {

// A line longer than this is not a reading: it is reported, and its bytes
// are passed over up to its end without being kept.
inline constexpr std::size_t kMaxLineBytes = 4096;

struct BatchRun {
  const Options* options = nullptr;
  AnswerTexts texts;
  // The answers so far, for the caller to write (BatchOutput) and then
  // forget (ClearBatchOutput): the first outputUsed bytes of `output`.
  std::vector<char> output;
  std::size_t outputUsed = 0;
  std::string text;  // one line's answer, where it is made as text
  std::string err;   // the messages so far, for standard error
  int badLines = 0;
  bool csvHeaderWritten = false;  // --csv: the output's header row
  // The file being read.
  std::string fileName;  // as messages name it, quoted where needed
  long lineNumber = 0;
  std::string partial;              // the start of a line whose end has not come yet
  bool overlong = false;            // the current line passed kMaxLineBytes
  bool sawFirstLine = false;        // a line that is not blank or a comment
  bool csv = false;                 // this file is CSV with a header
  std::vector<std::string> header;  // its header's cells
  std::size_t tempColumn = 0;
  std::size_t windColumn = 0;
  TempUnit csvTempUnit = TempUnit::kFahrenheit;
  SpeedUnit csvWindUnit = SpeedUnit::kMph;
  std::string scratch;  // reused for each answer's numbers as typed
  // The answers of readings in tenths met so far, by the wind's tenth, the
  // temperature in tenths from the range's low and the wind's whole part:
  // packed, 0 for none yet.
  std::vector<std::uint16_t> answers;
  int tempTenths = 0;  // rows: the temperature range in tenths
  int windTenths = 0;  // the wind range in tenths
  int windWholes = 0;
};

// Pre: `options` outlives the run.
void StartBatch(BatchRun& run, const Options& options, const AnswerStyle& style);
// A new file (or standard input, named "-") starts: line 1, its own
// header.
void StartBatchFile(BatchRun& run, std::string_view name);
// The file's next bytes, any number of them.
void BatchFeed(BatchRun& run, std::string_view bytes);
// The file has ended: a last line without its newline is a line.
void EndBatchFile(BatchRun& run);
inline std::string_view BatchOutput(const BatchRun& run) {
  return {run.output.data(), run.outputUsed};
}
inline void ClearBatchOutput(BatchRun& run) { run.outputUsed = 0; }
// A file that could not be read: the message, and the run's status.
void BatchFileError(BatchRun& run, std::string_view name, std::string_view reason);

}  // namespace glacialis
