// The output stage: one writer for each format, into the run's ordered
// output. A sentence is written in place at the output's end; a JSON record
// and a CSV row are written whole, the input's cells as UTF-8.
#include <cstring>

#include "batch/batch.h"
#include "batch/csv.h"
#include "reading/json.h"
#include "reading/letters.h"
#include "words/said.h"

namespace glacialis {

namespace {

// ---- Sentences ---------------------------------------------------------------

bool AnyRow(BatchRun& /*run*/, const Row& /*row*/) { return true; }

void SentenceAnswer(BatchRun& run, const Row& /*row*/, const AnswerInput& in,
                    const ChillAnswer& a) {
  Wrote(run.out, WriteAnswerSentence(Room(run.out, SentenceRoom(in)), run.texts, in, a));
}

// A reading with a value missing has no sentence, and a bad one only its
// message.
void NoMissing(BatchRun& /*run*/, const Row& /*row*/, bool /*temperature*/, bool /*wind*/) {}
void NoBad(BatchRun& /*run*/, const Row& /*row*/, std::string_view /*reason*/) {}

// ---- JSON Lines ----------------------------------------------------------------

void JsonAnswer(BatchRun& run, const Row& /*row*/, const AnswerInput& in, const ChillAnswer& a) {
  run.text.clear();
  AppendJsonAnswer(run.text, run.dataTexts, in, a);
  Emit(run.out, run.text);
}

void JsonMissing(BatchRun& run, const Row& row, bool temperature, bool wind) {
  run.text.clear();
  AppendJsonMissing(run.text, run.file.recordName, row.line, temperature, wind);
  Emit(run.out, run.text);
}

void JsonBad(BatchRun& run, const Row& row, std::string_view reason) {
  run.text.clear();
  AppendJsonError(run.text, run.file.recordName, row.line, reason);
  Emit(run.out, run.text);
}

// ---- CSV -----------------------------------------------------------------------

// The input's columns as the output names them: the header's, the two of
// lines of words, or those of a file without a header by number.
std::vector<std::string> InputColumns(const BatchRun& run, std::size_t cells) {
  const FileState& f = run.file;
  if (f.csv && !run.options.noHeader) return f.header;
  if (!f.csv) return {"temperature", "wind"};
  std::vector<std::string> names;
  for (std::size_t k = 1; k <= cells; ++k) names.push_back("column_" + std::to_string(k));
  return names;
}

// A cell of the input, as UTF-8 (a Latin-1 file's too) and quoted as CSV
// needs, or always where the file quotes every cell (so that the rows
// written anew look as those passed through).
void AppendInputCell(std::string& out, std::string_view cell, bool quoted) {
  if (ValidUtf8(cell)) {
    AppendCsvField(out, cell, quoted);
    return;
  }
  std::string utf8;
  AppendAsUtf8(utf8, cell);
  AppendCsvField(out, utf8, quoted);
}

// --csv's header row, before the first row of the first file; a later file
// whose columns differ is refused rather than put under a header that does
// not describe it. False for such a file.
bool CsvStart(BatchRun& run, const Row& row) {
  FileState& f = run.file;
  if (f.columnsChecked) return !f.refused;  // once a file
  f.columnsChecked = true;
  const std::vector<std::string> columns = InputColumns(run, CellCount(row));
  if (run.csvHeaderWritten) {
    if (columns == run.writtenColumns) return true;
    ++run.badLines;
    f.refused = true;
    Say(run.out, std::string(kProgramName) + ": " + f.name + ": " +
                     SaidTo(run.texts.style,
                            "its columns are not those of the CSV written so far; answer it in a "
                            "run of its own") +
                     "\n");
    return false;
  }
  run.csvHeaderWritten = true;
  run.writtenColumns = columns;
  if (!run.options.csvHeader) return true;  // a chunk after the first: its header is written
  // The answer's columns never take an input column's name: where one does,
  // all of them are prefixed.
  bool clash = false;
  for (const std::string& c : columns) clash = clash || CsvAnswerColumn(Trimmed(c));
  std::string& text = run.text;
  text.clear();
  // A file that began with a byte-order mark is read as UTF-8 by the
  // spreadsheets that need the mark (Excel reads a CSV without one in the
  // system's ANSI code page): so is the output.
  if (f.byteOrderMark) text.append("\xEF\xBB\xBF");
  for (const std::string& c : columns) {
    AppendInputCell(text, c, f.quotedCells);
    text.push_back(',');
  }
  AppendCsvAnswerHeader(text, run.options.index, clash ? "glacialis_" : "");
  Emit(run.out, text);
  return true;
}

// The input's cells, as they were, with the header's number of them (so
// that the answer's columns stay in place), and their comma.
void AppendCsvInput(BatchRun& run, const Row& row, std::string& out) {
  if (!row.record.empty()) {
    AppendAsUtf8(out, row.record);
    out.push_back(',');
    return;
  }
  const std::vector<std::string_view>& cells = CellsOf(run, row);
  const std::size_t width = CsvInputWidth(run, cells.size());
  for (std::size_t k = 0; k < width; ++k) {
    // A short row's cells past its last are empty, quoted as the others.
    AppendInputCell(out, k < cells.size() ? cells[k] : std::string_view(), run.file.quotedCells);
    out.push_back(',');
  }
}

void CsvAnswer(BatchRun& run, const Row& row, const AnswerInput& in, const ChillAnswer& a) {
  const std::string_view record = row.record;
  if (!record.empty() && ((row.split != nullptr && row.split->ascii) || ValidUtf8(record))) {
    // The common row, written as its very bytes and the answer's cells.
    char* p = Room(run.out, record.size() + 1 + kCsvAnswerRoom);
    std::memcpy(p, record.data(), record.size());
    p += record.size();
    *p++ = ',';
    Wrote(run.out, WriteCsvAnswerCells(p, run.options.index, in.tempUnit, a));
    return;
  }
  run.text.clear();
  AppendCsvInput(run, row, run.text);
  Emit(run.out, run.text);
  Wrote(run.out,
        WriteCsvAnswerCells(Room(run.out, kCsvAnswerRoom), run.options.index, in.tempUnit, a));
}

// A row without an answer: the input's cells, and only the error's cell
// among the answer's (empty for a reading with a value missing).
void CsvNoAnswer(BatchRun& run, const Row& row, std::string_view reason) {
  run.text.clear();
  AppendCsvInput(run, row, run.text);
  AppendCsvErrorCells(run.text, run.options.index, reason);
  Emit(run.out, run.text);
}

void CsvMissing(BatchRun& run, const Row& row, bool /*temperature*/, bool /*wind*/) {
  CsvNoAnswer(run, row, "");
}

// By AnswerFormat (ORDER).
constexpr Writer kWriters[] = {
    {AnyRow, SentenceAnswer, NoMissing, NoBad},
    {AnyRow, JsonAnswer, JsonMissing, JsonBad},
    {CsvStart, CsvAnswer, CsvMissing, CsvNoAnswer},
};
static_assert(std::size(kWriters) == static_cast<std::size_t>(AnswerFormat::kCsv) + 1,
              "a writer for every format");

}  // namespace

const Writer& WriterOf(AnswerFormat format) { return kWriters[static_cast<std::size_t>(format)]; }

std::size_t CellCount(const Row& row) {
  if (row.split != nullptr) return row.split->count;
  return row.cells == nullptr ? 0 : row.cells->size();
}

const std::vector<std::string_view>& CellsOf(BatchRun& run, const Row& row) {
  if (row.split != nullptr) {
    CsvFields(*row.split, run.cells);
    return run.cells;
  }
  static const std::vector<std::string_view> kNone;
  return row.cells == nullptr ? kNone : *row.cells;
}

std::size_t CsvInputWidth(const BatchRun& run, std::size_t cells) {
  if (!run.file.csv) return 2;
  if (!run.options.noHeader) return run.file.header.size();
  return run.csvHeaderWritten ? run.writtenColumns.size() : cells;
}

}  // namespace glacialis
