// The records stage: a file's bytes as lines (every line end people's files
// have), a CSV record across the lines its quoted line breaks span, the
// header and what it says, and the end of a file.
#include <cstring>

#include "batch/batch.h"
#include "batch/csv.h"
#include "reading/letters.h"
#include "words/quote.h"
#include "words/said.h"

namespace glacialis {

namespace {

// A header may be longer than any reading's line (a service's hundreds of
// columns), but not without end: past this it is no header.
constexpr std::size_t kMaxHeaderBytes = std::size_t{64} << 20;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Files' names in messages as the system's shells take them back.
QuoteWhen NameQuoting(const BatchRun& run) {
  return run.texts.style.windows ? QuoteWhen::kWindowsName : QuoteWhen::kNeeded;
}

// The file's header said nothing usable: it is refused, said once.
void RefuseFile(BatchRun& run) {
  FileState& f = run.file;
  ++run.refusedFiles;
  f.refused = true;
  SayOfLine(run, f.headerLine, f.headerError);
  f.headerError.clear();
}

ColumnChoice ChoiceOf(const BatchOptions& o, const AnswerStyle& style) {
  ColumnChoice choice;
  choice.temperature = o.temperatureColumn;
  choice.wind = o.windColumn;
  choice.tempUnitGiven = o.tempUnitGiven;
  choice.tempUnit = o.tempUnit;
  choice.windUnitGiven = o.speedGiven;
  choice.windUnit = o.speed;
  choice.quoting = WordQuoting(style.windows);
  return choice;
}

// A section passed over, said where it begins.
void SayPassed(BatchRun& run, std::int64_t line) {
  SayOfLine(run, line,
            SaidTo(run.texts.style,
                   "a section whose header names no temperature and wind speed, passed over"));
}

// A section's header: the columns by name, their units where the names or
// the layout give them. The first section that names the readings is
// answered; one that names none is passed over (a preamble, another
// section), and where no section names them the first one's reason
// refuses the file at its end.
void SectionHeader(BatchRun& run, std::string_view line) {
  FileState& f = run.file;
  const AnswerStyle& style = run.texts.style;
  std::string error;
  CsvSplit& split = run.split;
  const CsvError e = SplitCsv(line, f.delimiter, split);
  HeaderSays says = HeaderSays::kNothing;
  Columns columns;
  std::vector<std::string> header;
  if (e == CsvError::kNone) {
    CsvFields(split, run.cells);
    header.assign(run.cells.begin(), run.cells.end());
    says = ReadHeaderColumns(header, ChoiceOf(run.options, run.texts.style), style.glyphs,
                             style.language, columns, error);
  } else {
    error = e == CsvError::kOpenQuote
                ? SaidTo(style, "the header is not CSV (a quote is left open)")
                : SaidTo(style, "the header is not CSV (a stray quote)");
  }
  if (says == HeaderSays::kRefused) {
    f.headerError = error;
    f.headerLine = f.recordLine;
    RefuseFile(run);
    return;
  }
  if (says != HeaderSays::kReadings || f.answering) {
    f.passing = true;
    if (f.answering) {
      SayPassed(run, f.recordLine);
    } else if (says != HeaderSays::kLocation) {
      f.passed.push_back(f.recordLine);
    }
    if (f.headerError.empty() && !f.answering) {
      f.headerError = error;
      f.headerLine = f.recordLine;
    }
    return;
  }
  f.answering = true;
  f.passing = false;
  f.headerError.clear();
  f.header = std::move(header);
  f.columns = columns;
  f.quotedCells = EveryFieldQuoted(split);
  for (const std::int64_t at : f.passed) SayPassed(run, at);
  f.passed.clear();
  NoteGuessedUnits(run, columns.tempUnitGuessed, columns.windUnitGuessed);
}

// The first line that is not blank or a comment: a header (or, with
// --no-header, the first record) where it holds a delimiter, else the
// first reading of words.
void FirstLine(BatchRun& run, std::string_view line, std::string_view content) {
  FileState& f = run.file;
  f.sawFirstLine = true;
  const char delimiter = DetectDelimiter(content);
  if (delimiter == '\0' && !run.options.noHeader) return;
  f.csv = true;
  f.delimiter = delimiter == '\0' ? ',' : delimiter;
  if (!run.options.noHeader) {
    SectionHeader(run, line);
    return;
  }
  const AnswerStyle& style = run.texts.style;
  std::string error;
  if (!NumberedColumns(ChoiceOf(run.options, run.texts.style), style.glyphs, style.language,
                       f.columns, error)) {
    f.headerError = error;
    f.headerLine = f.recordLine;
    f.refused = true;
    return;
  }
  f.answering = true;
  NoteGuessedUnits(run, f.columns.tempUnitGuessed, f.columns.windUnitGuessed);
}

void CsvLine(BatchRun& run, std::string_view line, std::string_view content) {
  FileState& f = run.file;
  if (content.empty()) {
    f.afterBlank = true;
    return;
  }
  if (content.front() == '#') return;
  if (f.afterBlank && !run.options.noHeader) {
    // After a blank line: a new section's header, where no section has
    // named the readings yet, or where the line names columns.
    f.afterBlank = false;
    bool header = !f.answering;
    if (!header && SplitCsv(line, f.delimiter, run.split) == CsvError::kNone) {
      CsvFields(run.split, run.cells);
      header = NamesColumns(run.cells);
    }
    if (header) {
      SectionHeader(run, line);
      return;
    }
  }
  if (f.passing) return;
  CsvRow(run, f.recordLine, line);
}

void TooLong(BatchRun& run, std::size_t limit) {
  BadRowSaid(run, RowAt(run.file.recordLine), "line longer than %1 bytes", {std::to_string(limit)});
}

// One whole line, its end taken off.
void Line(BatchRun& run, std::string_view line) {
  FileState& f = run.file;
  ++f.lineNumber;
  if (f.lineNumber == run.options.firstLine &&
      line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    line.remove_prefix(kByteOrderMark.size());
    f.byteOrderMark = true;
  }
  // Past the limit of a line, it is named (even inside a record, which goes
  // on at the next line); only a header is read whole past it.
  if (line.size() > kMaxLineBytes && f.sawFirstLine) {
    f.recordLine = f.lineNumber;
    if (!f.refused) TooLong(run, kMaxLineBytes);
    return;
  }
  if (f.refused) return;
  if (!f.record.empty()) {
    // A record's next line, after a quoted line break.
    std::string record = std::move(f.record);
    f.record.clear();
    record.append("\n").append(line);
    if (record.size() > kMaxLineBytes) {
      BadRowSaid(run, RowAt(f.recordLine), "a CSV record longer than %1 bytes",
                 {std::to_string(kMaxLineBytes)});
    } else {
      CsvRow(run, f.recordLine, record);
    }
    return;
  }
  f.recordLine = f.lineNumber;
  const std::string_view content = Trimmed(line);
  if (!f.sawFirstLine) {
    if (content.empty() || content.front() == '#') return;
    FirstLine(run, line, content);
    if (f.csv && !run.options.noHeader) return;  // the header, read
    if (f.refused) {
      RefuseFile(run);
      return;
    }
  }
  if (f.csv) {
    CsvLine(run, line, content);
    return;
  }
  if (content.empty() || content.front() == '#') return;
  WordsRow(run, f.recordLine, content);
}

// A line whose bytes passed its limit: counted and named, its bytes never
// kept.
void OverlongLine(BatchRun& run) {
  FileState& f = run.file;
  ++f.lineNumber;
  f.recordLine = f.lineNumber;
  if (!f.refused) TooLong(run, f.sawFirstLine ? kMaxLineBytes : kMaxHeaderBytes);
}

// The line that ends here: the pending start and `piece`, or `piece` alone
// (the common case: a whole line in the bytes, not copied); where an LF
// ends lines, without the CRs before it.
void EndLine(BatchRun& run, std::string_view piece) {
  LineFraming& lf = run.file.framing;
  if (lf.overlong) {
    OverlongLine(run);
    lf.overlong = false;
  } else {
    std::string_view line = piece;
    if (!lf.partial.empty()) {
      lf.partial.append(piece);
      line = lf.partial;
    }
    if (lf.ends != LineEnds::kCr) {
      while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    Line(run, line);
  }
  lf.partial.clear();
}

// The start of a line whose end is still to come: kept up to the line's
// limit (a header's while the file's first line is still to come), then
// only counted.
void KeepStart(BatchRun& run, std::string_view piece) {
  LineFraming& lf = run.file.framing;
  const std::size_t limit = run.file.sawFirstLine ? kMaxLineBytes : kMaxHeaderBytes;
  if (lf.overlong || lf.partial.size() + piece.size() > limit) {
    lf.overlong = true;
    lf.partial.clear();
    return;
  }
  lf.partial.append(piece);
}

// Where `bytes` go on past a run of CRs starting at `from`: its end if
// they end there.
std::size_t PastCrs(std::string_view bytes, std::size_t from) {
  while (from < bytes.size() && bytes[from] == '\r') ++from;
  return from;
}

// How the file ends its lines, told by its first line end. True once told;
// false, with the bytes kept, where they hold no line end yet, or end in
// CRs whose meaning the next bytes tell.
bool TellLineEnds(BatchRun& run, std::string_view bytes) {
  LineFraming& lf = run.file.framing;
  std::size_t past = 0;
  if (!lf.partial.empty() && lf.partial.back() == '\r') {
    // The start kept ends in CRs: an LF after them (and after any CRs
    // more) makes them part of an LF's end.
    past = PastCrs(bytes, 0);
  } else {
    const void* nl = std::memchr(bytes.data(), '\n', bytes.size());
    const std::size_t end =
        nl == nullptr ? bytes.size()
                      : static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data());
    const void* cr = std::memchr(bytes.data(), '\r', end);
    if (cr == nullptr) {
      if (nl == nullptr) {
        KeepStart(run, bytes);
        return false;
      }
      lf.ends = LineEnds::kLf;
      return true;
    }
    past = PastCrs(bytes, static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()));
  }
  if (past == bytes.size()) {
    KeepStart(run, bytes);
    return false;
  }
  lf.ends = bytes[past] == '\n' ? LineEnds::kLf : LineEnds::kCr;
  if (lf.ends == LineEnds::kCr && !lf.partial.empty()) {
    // What was kept is read as lines ended by CRs, before these bytes.
    std::string kept = std::move(lf.partial);
    lf.partial.clear();
    BatchFeed(run, kept);
  }
  return true;
}

}  // namespace

void StartBatch(BatchRun& run, const BatchOptions& options, const AnswerStyle& style) {
  run.options = options;
  run.texts = PrepareAnswerTexts(style, options.index);
  AnswerStyle data = style;
  data.glyphs = GlyphMode::kUtf8;
  data.color = false;
  data.language = Language::kEnglish;  // JSON and CSV are machine readable
  run.dataTexts = PrepareAnswerTexts(data, options.index);
  run.writer = &WriterOf(options.format);
  run.out.bytes.resize(1 << 17);
}

void StartBatchFile(BatchRun& run, std::string_view name) {
  run.file = FileState{};
  run.file.lineNumber = run.options.firstLine - 1;
  run.file.name = Quote(name, run.texts.style.glyphs, NameQuoting(run));
  run.file.rawName = std::string(name);
  // A name that is no UTF-8 (Linux allows any bytes) in the records as the
  // messages quote it, which shows it and can be pasted back.
  run.file.recordName =
      ValidUtf8(name) ? std::string(name) : Quote(name, GlyphMode::kUtf8, QuoteWhen::kNeeded);
}

void BatchFeed(BatchRun& run, std::string_view bytes) {
  LineFraming& lf = run.file.framing;
  while (!bytes.empty()) {
    if (lf.ends == LineEnds::kUntold && !TellLineEnds(run, bytes)) return;
    if (lf.afterCr) {
      // The last line ended at a CR: an LF right after it is part of its end.
      lf.afterCr = false;
      if (bytes.front() == '\n') {
        bytes.remove_prefix(1);
        continue;
      }
    }
    const char ending = lf.ends == LineEnds::kCr ? '\r' : '\n';
    const void* at = std::memchr(bytes.data(), ending, bytes.size());
    if (at == nullptr) {
      KeepStart(run, bytes);
      return;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data());
    EndLine(run, bytes.substr(0, end));
    lf.afterCr = ending == '\r';
    bytes.remove_prefix(end + 1);
  }
}

void EndBatchFile(BatchRun& run, FileEnd end) {
  FileState& f = run.file;
  LineFraming& lf = f.framing;
  const bool whole = end == FileEnd::kWhole;
  if (whole && lf.ends == LineEnds::kUntold && !lf.partial.empty() && lf.partial.back() == '\r') {
    lf.ends = LineEnds::kCr;  // the file's only line end, a CR at its very end
    lf.partial.pop_back();
  }
  if (whole && (lf.overlong || !lf.partial.empty())) EndLine(run, {});
  lf = LineFraming{};
  if (!whole) {
    f.record.clear();
  } else if (!f.record.empty()) {
    f.record.clear();
    BadRowSaid(run, RowAt(f.recordLine), "not a CSV record (a quote is left open)", {});
  }
  // No section's header named the readings.
  if (!f.answering && !f.headerError.empty() && !f.refused) RefuseFile(run);
}

void BatchFileError(BatchRun& run, std::string_view name, std::string_view reason) {
  ++run.badLines;
  Say(run.out, std::string(kProgramName) + ": " +
                   Quote(name, run.texts.style.glyphs, NameQuoting(run)) + ": " +
                   std::string(reason) + "\n");
}

int BatchStatus(const BatchRun& run) {
  if (run.refusedFiles > 0) return 2;
  return run.badLines > 0 ? 1 : 0;
}

void SayOfFile(BatchRun& run, std::string_view reason) {
  Say(run.out,
      std::string(kProgramName) + ": " + run.file.name + ": " + std::string(reason) + "\n");
}

void NoteGuessedUnits(BatchRun& run, bool temperature, bool wind) {
  FileState& f = run.file;
  const AnswerStyle& style = run.texts.style;
  if (temperature && !f.tempNoted) {
    f.tempNoted = true;
    SayOfFile(run, SaidWith(style.language, style.glyphs,
                            "the temperatures have no unit: read as %1 (say --fahrenheit, or "
                            "--celsius for %2)",
                            {run.texts.tempSymbol[0], run.texts.tempSymbol[1]}));
  }
  if (wind && !f.windNoted) {
    f.windNoted = true;
    SayOfFile(run, SaidTo(style,
                          "the wind speeds have no unit: read as mph (say --mph, or --kph, --mps "
                          "or --knots)"));
  }
}

void SayOfLine(BatchRun& run, std::int64_t line, std::string_view reason) {
  Say(run.out, std::string(kProgramName) + ": " + run.file.name + ":" + std::to_string(line) +
                   ": " + std::string(reason) + "\n");
}

}  // namespace glacialis
