#include "cli/batch.h"

#include <cstring>

#include "cli/csv.h"
#include "cli/json.h"
#include "cli/messages.h"
#include "cli/quote.h"
#include "reading/letters.h"

namespace glacialis {

namespace {

// ==== The output and the messages ===========================================

// Room for `n` more bytes at the end of the output; the buffer grows
// (and so is zeroed) only when it must.
inline char* Room(BatchRun& run, std::size_t n) {
  if (run.output.size() - run.outputUsed < n) run.output.resize(2 * (run.outputUsed + n));
  return run.output.data() + run.outputUsed;
}

void Emit(BatchRun& run, std::string_view bytes) {
  std::memcpy(Room(run, bytes.size()), bytes.data(), bytes.size());
  run.outputUsed += bytes.size();
}

// A message, marked where it stands among the answers: after those of the
// lines before its own.
// The answer's CSV cells: as written for the same chill, band and unit
// before, or written now and kept.
void AppendCsvCells(BatchRun& run, TempUnit unit, const ChillAnswer& a) {
  const int slot = a.chill + 256;
  if (slot < 0 || slot >= 512) {
    AppendCsvAnswerCells(run.text, run.options->index, unit, a);
    return;
  }
  BatchRun::CsvCells& c =
      run.csvCells[static_cast<std::size_t>(unit)][static_cast<std::size_t>(slot)];
  if (!c.made || c.chill != a.chill || c.warm != a.warm || c.risk != a.risk.risk) {
    c.text.clear();
    AppendCsvAnswerCells(c.text, run.options->index, unit, a);
    c.made = true;
    c.chill = a.chill;
    c.warm = a.warm;
    c.risk = a.risk.risk;
  }
  run.text.append(c.text);
}

// Files' names in messages as the system's shells take them back.
QuoteWhen NameQuoting(const BatchRun& run) {
  return run.texts.style.windows ? QuoteWhen::kWindowsName : QuoteWhen::kNeeded;
}

void Say(BatchRun& run, const std::string& text) {
  run.marks.emplace_back(run.outputUsed, run.err.size());
  run.err += text;
}

void Message(BatchRun& run, long line, const std::string& reason) {
  Say(run, std::string(kProgramName) + ": " + run.fileName + ":" + std::to_string(line) + ": " +
               reason + "\n");
}

bool CsvOut(const BatchRun& run) { return run.options->format == AnswerFormat::kCsv; }

// The input's columns as the output names them: the header's, the two of
// lines of words, or those of a file without a header by number.
std::vector<std::string> InputColumns(const BatchRun& run, std::size_t cells) {
  if (run.csv && !run.options->noHeader) return run.header;
  if (!run.csv) return {"temperature", "wind"};
  std::vector<std::string> names;
  for (std::size_t k = 1; k <= cells; ++k) names.push_back("column_" + std::to_string(k));
  return names;
}

// --csv's header row, before the first row of the first file; a later file
// whose columns differ is refused rather than put under a header that does
// not describe it. False for such a file.
bool CsvHeaderFor(BatchRun& run, std::size_t cells) {
  if (!CsvOut(run) || run.columnsChecked) return true;  // once a file
  run.columnsChecked = true;
  const std::vector<std::string> columns = InputColumns(run, cells);
  if (run.csvHeaderWritten) {
    if (columns == run.writtenColumns) return true;
    ++run.badLines;
    run.refused = true;
    Say(run, std::string(kProgramName) + ": " + run.fileName + ": " +
                 SaidTo(run.texts.style,
                        "its columns are not those of the CSV written so far; answer it in a run "
                        "of its own") +
                 "\n");
    return false;
  }
  run.csvHeaderWritten = true;
  run.writtenColumns = columns;
  // The answer's columns never take an input column's name: where one does,
  // all of them are prefixed.
  bool clash = false;
  for (const std::string& c : columns) {
    for (const std::string_view ours :
         {"wind_chill", "wind_chill_unit", "index", "risk", "frostbite_minutes_min",
          "frostbite_minutes_max", "error"}) {
      clash = clash || SameLetters(Trimmed(c), ours);
    }
  }
  for (const std::string& c : columns) {
    AppendCsvField(run.text, c);
    run.text.push_back(',');
  }
  AppendCsvAnswerHeader(run.text, run.options->index, clash ? "glacialis_" : "");
  return true;
}

// The number of input cells --csv writes before its own: the header's, or
// without one those of the first row written; two for lines of words.
std::size_t CsvInputWidth(const BatchRun& run, std::size_t cells) {
  if (!run.csv) return 2;
  if (!run.options->noHeader) return run.header.size();
  return run.csvHeaderWritten ? run.writtenColumns.size() : cells;
}

// The input's cells, as they were, with the header's number of them (so
// that the answer's columns stay in place).
void AppendCsvInput(BatchRun& run, const std::vector<std::string_view>& input) {
  // A comma-separated record with all its cells: its very bytes (cells
  // quoted as they were quoted), which CsvRecord keeps for such a record.
  if (!run.rawRecord.empty()) {
    run.text.append(run.rawRecord).push_back(',');
    return;
  }
  const std::size_t width = CsvInputWidth(run, input.size());
  for (std::size_t k = 0; k < width; ++k) {
    if (k < input.size()) AppendCsvField(run.text, input[k]);
    run.text.push_back(',');
  }
}

// What was made as text goes out, in order.
void EmitText(BatchRun& run) {
  if (run.text.empty()) return;
  Emit(run, run.text);
  run.text.clear();
}

// A bad line: the message, and the error record where the format has one.
// `reason` is in the locale's character set, `dataReason` in UTF-8.
void BadLine(BatchRun& run, const std::vector<std::string_view>& input, const std::string& reason,
             const std::string& dataReason) {
  // --csv's header goes out before the first message.
  if (CsvOut(run)) {
    if (!CsvHeaderFor(run, input.size())) return;
    EmitText(run);
  }
  ++run.badLines;
  Message(run, run.recordLine, reason);
  switch (run.options->format) {
    case AnswerFormat::kSentence: return;
    case AnswerFormat::kJson:
      AppendJsonError(run.text, run.rawFileName, run.recordLine, dataReason);
      return;
    case AnswerFormat::kCsv:
      AppendCsvInput(run, input);
      AppendCsvErrorCells(run.text, run.options->index, dataReason);
      return;
  }
}

// A bad line for a reason of the catalogue: said in the reader's language,
// and in English in the data (JSON's and CSV's texts are English).
void BadLineSaid(BatchRun& run, const std::vector<std::string_view>& input,
                 std::string_view english, std::initializer_list<std::string_view> args) {
  BadLine(run, input, SaidWith(run.texts.style.language, run.texts.style.glyphs, english, args),
          Format(english, args));
}

// A reading with a value missing: no answer and no message; JSON says
// which, CSV keeps the row with its answer's cells empty.
void MissingLine(BatchRun& run, const std::vector<std::string_view>& input, bool temperature,
                 bool wind) {
  switch (run.options->format) {
    case AnswerFormat::kSentence: return;
    case AnswerFormat::kJson:
      AppendJsonMissing(run.text, run.rawFileName, run.recordLine, temperature, wind);
      return;
    case AnswerFormat::kCsv:
      if (!CsvHeaderFor(run, input.size())) return;
      AppendCsvInput(run, input);
      AppendCsvErrorCells(run.text, run.options->index, "");
      return;
  }
}

// The shape most files of readings have, "-27.9 14": two bare numbers of
// at most seven digits, each written as the answer echoes it, in range.
// Such a line is read here in one pass, its answer the same bytes the
// general path below gives it (a test holds the two to that); any other
// line, or one out of range, is left to the general path.
struct PlainNumber {
  std::string_view text;
  std::uint32_t digits = 0;
  std::size_t fraction = 0;
  bool negative = false;
};

bool IsDigitByte(char c) { return static_cast<unsigned char>(c - '0') < 10; }

inline bool PlainNumberAt(const char*& p, const char* end, bool signed_, PlainNumber& n) {
  const char* const start = p;
  n.negative = signed_ && p < end && *p == '-';
  if (n.negative) ++p;
  const char* const first = p;
  // Digits past the seventh wrap the sum; such a number is refused below.
  std::uint32_t digits = 0;
  while (p < end && IsDigitByte(*p)) digits = digits * 10 + static_cast<std::uint32_t>(*p++ - '0');
  const auto whole = static_cast<std::size_t>(p - first);
  if (whole == 0 || (whole > 1 && *first == '0')) return false;
  n.fraction = 0;
  if (p < end && *p == '.') {
    const char* const point = ++p;
    while (p < end && IsDigitByte(*p))
      digits = digits * 10 + static_cast<std::uint32_t>(*p++ - '0');
    n.fraction = static_cast<std::size_t>(p - point);
    if (n.fraction == 0) return false;
  }
  if (whole + n.fraction > 7) return false;
  n.digits = digits;
  n.text = std::string_view(start, static_cast<std::size_t>(p - start));
  return true;
}

// An answer packed into 32 bits for the tables of answers met: the wind
// chill (every answer's fits 16 bits), freezing, the risk, its "sooner"
// and the 2001 index's warm reading.
constexpr std::uint32_t kRemembered = 0x80000000U;

std::uint32_t Remembered(const ChillAnswer& a) {
  return kRemembered | static_cast<std::uint16_t>(a.chill) | (a.freezing ? 1U << 16 : 0) |
         static_cast<std::uint32_t>(a.risk.risk) << 17 | (a.risk.sooner ? 1U << 20 : 0) |
         (a.warm ? 1U << 21 : 0);
}

ChillAnswer Recalled(std::uint32_t packed) {
  ChillAnswer a;
  a.chill = static_cast<std::int16_t>(packed & 0xFFFF);
  a.freezing = (packed & 1U << 16) != 0;
  a.risk.risk = static_cast<Risk>(packed >> 17 & 7);
  a.risk.sooner = (packed & 1U << 20) != 0;
  a.warm = (packed & 1U << 21) != 0;
  return a;
}

// A number of at most one decimal in tenths.
constexpr std::uint64_t Tenths(std::uint64_t digits, std::size_t fraction) {
  return fraction == 0 ? digits * 10 : digits;
}

// The cell of a reading in tenths (its temperature's sign and tenths, its
// wind's tenths) in the table of its units; null past the table's
// readings.
std::uint32_t* AnswerCell(BatchRun& run, TempUnit tempUnit, SpeedUnit windUnit, bool negative,
                          std::uint64_t tenths, std::uint64_t wind) {
  constexpr std::uint64_t kTemps = 2000;  // -100.0 to 99.9
  constexpr std::uint64_t kWholes = 256;  // winds 0 to 255.9
  if (tenths > kTemps / 2 - (negative ? 0 : 1) || wind >= kWholes * 10) return nullptr;
  const std::uint64_t row = negative ? kTemps / 2 - tenths : kTemps / 2 + tenths;
  auto& table =
      run.unitAnswers[static_cast<std::size_t>(tempUnit) * 4 + static_cast<std::size_t>(windUnit)];
  if (table == nullptr) {
    table.reset(
        static_cast<std::uint32_t*>(std::calloc(10 * kTemps * kWholes, sizeof(std::uint32_t))));
    if (table == nullptr) return nullptr;  // no memory for it: every answer worked out
  }
  return table.get() + ((wind % 10) * kTemps + row) * kWholes + wind / 10;
}

// The cell of a reading in tenths at most; null for any other reading
// (more decimals, a number past the table's).
std::uint32_t* KeptAnswer(BatchRun& run, const ReadingText& text) {
  const Decimal& t = text.temperature;
  const Decimal& w = text.wind;
  if (!t.small || !w.small || t.fraction.size() > 1 || w.fraction.size() > 1 || w.negative) {
    return nullptr;
  }
  return AnswerCell(run, text.tempUnit, text.windUnit, t.negative,
                    Tenths(t.digits, t.fraction.size()), Tenths(w.digits, w.fraction.size()));
}

// An answer in the run's format: a sentence, a JSON record, or the input's
// cells and the answer's.
void WriteAnswer(BatchRun& run, const std::vector<std::string_view>& input, const AnswerInput& in,
                 const ChillAnswer& a) {
  switch (run.options->format) {
    case AnswerFormat::kSentence: {
      // Written in place at the end of the output, rather than appended
      // piece by piece.
      char* const start = Room(run, SentenceRoom(in));
      run.outputUsed +=
          static_cast<std::size_t>(WriteAnswerSentence(start, run.texts, in, a) - start);
      return;
    }
    case AnswerFormat::kJson: AppendJsonAnswer(run.text, run.dataTexts, in, a); return;
    case AnswerFormat::kCsv:
      if (!CsvHeaderFor(run, input.size())) return;
      AppendCsvInput(run, input);
      AppendCsvCells(run, in.tempUnit, a);
      return;
  }
}

void AnswerLine(BatchRun& run, const std::vector<std::string_view>& input,
                const ReadingText& text) {
  // The numbers as typed: most often the very characters of the line;
  // otherwise rewritten side by side in one buffer that is reused.
  AnswerInput in{text.temperature.text, text.tempUnit, text.wind.text, text.windUnit};
  if (!text.temperature.canonical || !text.wind.canonical) {
    std::string& s = run.scratch;
    s.clear();
    AppendDecimalText(s, text.temperature);
    const std::size_t tempLength = s.size();
    AppendDecimalText(s, text.wind);
    in.temperature = std::string_view(s).substr(0, tempLength);
    in.wind = std::string_view(s).substr(tempLength);
  }
  ChillAnswer a;
  std::uint32_t* kept = KeptAnswer(run, text);
  if (kept != nullptr && (*kept & kRemembered) != 0) {
    a = Recalled(*kept);
  } else {
    Reading reading;
    a.result = IndexReading(text, run.options->index, reading);
    if (a.result == ReadingResult::kShown) a = AnswerOf(reading, run.options->index);
    if (a.result != ReadingResult::kShown) {
      BadLine(run, input, RangeErrorText(run.texts, in, a.result),
              RangeErrorText(run.dataTexts, in, a.result));
      return;
    }
    if (kept != nullptr) *kept = Remembered(a);
  }
  WriteAnswer(run, input, in, a);
}

// A bad line's words, quoted in the locale's character set for the message
// and in UTF-8 for the record.
void BadWords(BatchRun& run, const std::vector<std::string_view>& input, WordsError e,
              const std::string_view* words, std::size_t count, std::size_t at) {
  BadLine(run, input,
          WordsErrorText(e, words, count, at, run.texts.style.glyphs, run.texts.style.language),
          WordsErrorText(e, words, count, at, GlyphMode::kUtf8));
}

// ==== CSV under a header, and lines of words ================================

// A header row: the columns by name, their units where the names give them.
// One that names no columns is held: a blank line may show it was a
// preamble, and the next line is then the header.
void ReadHeader(BatchRun& run, std::string_view line) {
  const Options& o = *run.options;
  ColumnChoice choice;
  choice.temperature = o.temperatureColumn;
  choice.wind = o.windColumn;
  choice.tempUnit = o.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  choice.windUnit = o.speed;
  std::string error;
  if (o.noHeader) {
    if (!NumberedColumns(choice, run.texts.style.glyphs, run.texts.style.language, run.columns,
                         error)) {
      run.headerError = error;
      run.headerLine = run.recordLine;
      run.refused = true;
    }
    return;
  }
  const CsvError e = SplitCsv(line, run.delimiter, run.header);
  if (e == CsvError::kNone && FindColumns(run.header, choice, run.texts.style.glyphs,
                                          run.texts.style.language, run.columns, error)) {
    run.headerError.clear();
    return;
  }
  run.headerError = e == CsvError::kOpenQuote
                        ? SaidTo(run.texts.style, "the header is not CSV (a quote is left open)")
                    : e == CsvError::kStrayQuote
                        ? SaidTo(run.texts.style, "the header is not CSV (a stray quote)")
                        : error;
  run.headerLine = run.recordLine;
}

// The file's header said nothing usable: it is refused, said once.
void RefuseFile(BatchRun& run) {
  ++run.refusedFiles;
  run.refused = true;
  Message(run, run.headerLine, run.headerError);
  run.headerError.clear();
}

// A cell that is one plain number, in tenths at most.
bool PlainTenthsCell(std::string_view cell, bool signed_, PlainNumber& n) {
  const char* p = cell.data();
  const char* const end = p + cell.size();
  return PlainNumberAt(p, end, signed_, n) && p == end && n.fraction <= 1;
}

// The common row: its two cells plain numbers in tenths at most (as the
// services write them), whose answer was met before: written at once. False
// for any other row, which the whole reading then reads.
bool KeptCsvAnswer(BatchRun& run, const std::vector<std::string_view>& input,
                   std::string_view temperature, std::string_view wind) {
  PlainNumber t;
  PlainNumber w;
  if (!PlainTenthsCell(temperature, true, t) || !PlainTenthsCell(wind, false, w)) return false;
  const Columns& c = run.columns;
  const std::uint32_t* kept =
      AnswerCell(run, c.tempUnit, c.windUnit, t.negative, Tenths(t.digits, t.fraction),
                 Tenths(w.digits, w.fraction));
  if (kept == nullptr || (*kept & kRemembered) == 0) return false;
  WriteAnswer(run, input, AnswerInput{t.text, c.tempUnit, w.text, c.windUnit}, Recalled(*kept));
  return true;
}

// The record's bytes, kept while it is read where --csv may write them as
// they are: a comma-separated record with the cells its columns have.
void KeepRawRecord(BatchRun& run, std::string_view record, std::size_t cells) {
  const bool whole = run.delimiter == ',' && cells == CsvInputWidth(run, cells);
  run.rawRecord = whole ? record : std::string_view();
}

// The common row, split by its masks, answered from the table without
// making its cells: where the answer is written without them (a sentence, a
// JSON record, or --csv's row as the record's very bytes, under a header's
// columns, which are the header's whatever the row). A row with the
// header's cells only, so never one of a file without a header. False,
// with nothing written, for any other; and `tried` where its answer was
// looked for.
bool QuickCsvRow(BatchRun& run, std::string_view record, const CsvMasks& masks, bool& tried) {
  const Columns& c = run.columns;
  if (masks.count != run.header.size() || c.temperature >= masks.count || c.wind >= masks.count ||
      (CsvOut(run) && run.delimiter != ',')) {
    return false;
  }
  tried = true;
  KeepRawRecord(run, record, masks.count);
  const std::vector<std::string_view> unmade;
  return KeptCsvAnswer(run, unmade, CsvMaskedField(masks, c.temperature),
                       CsvMaskedField(masks, c.wind));
}

// A record, or the start of one: a quoted field that is still open at the
// line's end holds a line break, and the record goes on at the next line.
void CsvRecord(BatchRun& run, std::string_view record) {
  std::vector<std::string_view>& cells = run.cellViews;
  CsvMasks masks;
  CsvError e = CsvError::kNone;
  bool tried = false;
  if (SplitCsvMasks(record, run.delimiter, masks)) {
    if (QuickCsvRow(run, record, masks, tried)) return;
    CsvMaskedFields(masks, cells);
  } else {
    e = SplitCsvBytes(record, run.delimiter, cells, run.cells);
  }
  if (e == CsvError::kOpenQuote && record.size() < kMaxLineBytes) {
    run.record.assign(record);
    return;
  }
  if (e != CsvError::kNone) {
    if (e == CsvError::kOpenQuote) {
      BadLineSaid(run, {}, "not a CSV record (a quote is left open)", {});
    } else {
      BadLineSaid(run, {}, "not a CSV record (a stray quote)", {});
    }
    return;
  }
  const std::vector<std::string_view>& input = cells;
  KeepRawRecord(run, record, cells.size());  // until the line is done (Line)
  if (!run.options->noHeader && cells.size() > run.header.size()) {
    BadLineSaid(run, input, "%1 cells where the header has %2",
                {std::to_string(cells.size()), std::to_string(run.header.size())});
    return;
  }
  const Columns& c = run.columns;
  if (c.temperature >= cells.size() || c.wind >= cells.size()) {
    BadLineSaid(run, input, "missing the temperature or the wind column", {});
    return;
  }
  if (!tried && KeptCsvAnswer(run, input, cells[c.temperature], cells[c.wind])) return;
  const bool noTemperature = MissingValue(cells[c.temperature]);
  const bool noWind = MissingValue(cells[c.wind]);
  if (noTemperature || noWind) {
    MissingLine(run, input, noTemperature, noWind);
    return;
  }
  const std::string temperature = NumberCell(cells[c.temperature], run.delimiter);
  const std::string wind = NumberCell(cells[c.wind], run.delimiter);
  const std::string_view words[2] = {temperature, wind};
  ReadingText text;
  std::size_t at = 0;
  const WordsError we = ReadReadingWords(words, 2, c.tempUnit, c.windUnit, text, at);
  if (we != WordsError::kNone) {
    BadWords(run, input, we, words, 2, at);
    return;
  }
  AnswerLine(run, input, text);
}

void WordsLine(BatchRun& run, std::string_view line) {
  // Up to five words: TEMPERATURE [UNIT] WIND [UNIT], and one more to say
  // it is extra.
  std::string_view words[5];
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < line.size() && count < 5) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words[count++] = line.substr(start, i - start);
  }
  const Options& o = *run.options;
  ReadingText text;
  std::size_t at = 0;
  const WordsError e = ReadReadingWords(
      words, count, o.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit, o.speed, text, at);
  // The input's two columns for --csv: the temperature's words, then the
  // rest of the line.
  std::vector<std::string_view> input;
  if (o.format == AnswerFormat::kCsv) {
    const std::size_t n = TemperatureWordCount(words, count);
    const auto offset = [&line](std::string_view word) {
      return static_cast<std::size_t>(word.data() - line.data());
    };
    const std::size_t tempEnd = count == 0 ? 0 : offset(words[n - 1]) + words[n - 1].size();
    input = {line.substr(0, tempEnd),
             n < count ? line.substr(offset(words[n])) : std::string_view()};
  }
  if (e != WordsError::kNone) {
    BadWords(run, input, e, words, count, at);
    return;
  }
  AnswerLine(run, input, text);
}

bool PlainLine(BatchRun& run, std::string_view line) {
  const char* p = line.data();
  const char* const end = p + line.size();
  PlainNumber t;
  PlainNumber w;
  if (!PlainNumberAt(p, end, true, t) || p == end || !IsBlank(*p)) return false;
  while (p < end && IsBlank(*p)) ++p;
  if (!PlainNumberAt(p, end, false, w) || p != end) return false;
  const Options& o = *run.options;
  const TempUnit tu = o.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  const SpeedScale& speed = ScaleOf(o.speed);
  // Readings in tenths at most, the most common by far, are answered from
  // the run's table once worked out (a reading kept there was in range).
  ChillAnswer a;
  std::uint32_t* remembered =
      t.fraction <= 1 && w.fraction <= 1
          ? AnswerCell(run, tu, o.speed, t.negative, Tenths(t.digits, t.fraction),
                       Tenths(w.digits, w.fraction))
          : nullptr;
  if (remembered != nullptr && (*remembered & kRemembered) != 0) {
    a = Recalled(*remembered);
  } else {
    // The ranges as typed, in whole numbers: digits / 10^fraction against
    // the limit (at most 7 digits, so no product passes 2^63).
    std::int64_t scale = 1;
    for (std::size_t k = 0; k < t.fraction; ++k) scale *= 10;
    const auto tempLimit = static_cast<std::int64_t>(t.negative ? -kTempMin : ScaleOf(tu).max);
    if (static_cast<std::int64_t>(t.digits) > tempLimit * scale) return false;
    scale = 1;
    for (std::size_t k = 0; k < w.fraction; ++k) scale *= 10;
    const auto windLimit = static_cast<std::int64_t>(ScaleOf(speed.screen).max);
    if (static_cast<std::int64_t>(w.digits) * speed.toScreen >
        windLimit * speed.perScreen * scale) {
      return false;
    }
    // The values as DecimalValue gives them: one correctly rounded division.
    float temperature = static_cast<float>(t.digits) / PowerOfTen(t.fraction);
    if (t.negative) temperature = -temperature;
    const Reading r{temperature, tu,
                    ScreenSpeed(static_cast<float>(w.digits) / PowerOfTen(w.fraction), o.speed),
                    speed.screen};
    a = AnswerOf(r, o.index);
    if (a.result != ReadingResult::kShown) return false;
    if (remembered != nullptr) *remembered = Remembered(a);
  }
  const AnswerInput in{t.text, tu, w.text, o.speed};
  char* const start = Room(run, SentenceRoom(in));
  run.outputUsed += static_cast<std::size_t>(WriteAnswerSentence(start, run.texts, in, a) - start);
  return true;
}

// ==== One line, and the framing of lines ====================================

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first line that is not blank or a comment: a header (or, with
// --no-header, the first record) where it holds a delimiter, else the
// first reading of words.
void FirstLine(BatchRun& run, std::string_view line, std::string_view content) {
  run.sawFirstLine = true;
  const char delimiter = DetectDelimiter(content);
  if (delimiter == '\0' && !run.options->noHeader) return;
  run.csv = true;
  run.delimiter = delimiter == '\0' ? ',' : delimiter;
  ReadHeader(run, line);
}

void CsvLine(BatchRun& run, std::string_view line, std::string_view content) {
  if (!run.headerError.empty()) {
    // A blank line after a header that named no columns: it was a
    // preamble, and the header is still to come.
    if (content.empty()) {
      run.sawFirstLine = false;
      run.csv = false;
      run.headerError.clear();
    }
    return;
  }
  if (content.empty() || content.front() == '#') return;
  CsvRecord(run, line);
}

void LineOf(BatchRun& run, std::string_view line) {
  ++run.lineNumber;
  if (run.lineNumber == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    line.remove_prefix(kByteOrderMark.size());
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CRLF
  if (run.refused) return;
  if (!run.record.empty()) {
    // A record's next line, after a quoted line break.
    std::string record = std::move(run.record);
    run.record.clear();
    record.append("\n").append(line);
    if (record.size() > kMaxLineBytes) {
      BadLineSaid(run, {}, "a CSV record longer than %1 bytes", {std::to_string(kMaxLineBytes)});
    } else {
      CsvRecord(run, record);
    }
    return;
  }
  run.recordLine = run.lineNumber;
  const std::string_view content = Trimmed(line);
  if (!run.sawFirstLine) {
    if (content.empty() || content.front() == '#') return;
    FirstLine(run, line, content);
    if (run.csv && !run.options->noHeader) return;  // the header, read
    if (run.refused) {
      RefuseFile(run);
      return;
    }
  }
  if (run.csv) {
    CsvLine(run, line, content);
    return;
  }
  if (content.empty() || content.front() == '#') return;
  if (run.options->format == AnswerFormat::kSentence && PlainLine(run, content)) return;
  WordsLine(run, content);
}

// One line's answer; what was staged as text (every format but the
// sentences) goes out after it, in order.
void Line(BatchRun& run, std::string_view line) {
  LineOf(run, line);
  run.rawRecord = {};  // the record's bytes are its own only while it is read
  EmitText(run);
}

void OverlongLine(BatchRun& run) {
  ++run.lineNumber;
  run.recordLine = run.lineNumber;
  if (!run.refused) {
    BadLineSaid(run, {}, "line longer than %1 bytes", {std::to_string(kMaxLineBytes)});
  }
  EmitText(run);
}

}  // namespace

void StartBatch(BatchRun& run, const Options& options, const AnswerStyle& style) {
  run.options = &options;
  run.texts = PrepareAnswerTexts(style, options.index);
  AnswerStyle data = style;
  data.glyphs = GlyphMode::kUtf8;
  data.color = false;
  data.language = Language::kEnglish;  // JSON and CSV are machine readable
  run.dataTexts = PrepareAnswerTexts(data, options.index);
  run.output.resize(1 << 17);
}

void StartBatchFile(BatchRun& run, std::string_view name) {
  run.fileName = Quote(name, run.texts.style.glyphs, NameQuoting(run));
  run.rawFileName = std::string(name);
  run.lineNumber = 0;
  run.partial.clear();
  run.overlong = false;
  run.sawFirstLine = false;
  run.csv = false;
  run.delimiter = ',';
  run.header.clear();
  run.refused = false;
  run.headerError.clear();
  run.record.clear();
  run.columnsChecked = false;
}

void BatchFeed(BatchRun& run, std::string_view bytes) {
  while (!bytes.empty()) {
    const void* nl = std::memchr(bytes.data(), '\n', bytes.size());
    const std::size_t end =
        nl == nullptr ? bytes.size()
                      : static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data());
    const std::string_view piece = bytes.substr(0, end);
    if (run.overlong || run.partial.size() + piece.size() > kMaxLineBytes) {
      run.overlong = true;
      run.partial.clear();
    } else if (nl == nullptr || !run.partial.empty()) {
      run.partial.append(piece);
    }
    if (nl == nullptr) return;
    if (run.overlong) {
      OverlongLine(run);
      run.overlong = false;
    } else if (!run.partial.empty()) {
      Line(run, run.partial);
      run.partial.clear();
    } else {
      Line(run, piece);  // the common case: a whole line in the bytes, not copied
    }
    bytes.remove_prefix(end + 1);
  }
}

void EndBatchFile(BatchRun& run, FileEnd end) {
  const bool whole = end == FileEnd::kWhole;
  if (whole && run.overlong) {
    OverlongLine(run);
  } else if (whole && !run.partial.empty()) {
    Line(run, run.partial);
  }
  run.partial.clear();
  run.overlong = false;
  if (!whole) {
    run.record.clear();
  } else if (!run.record.empty()) {
    run.record.clear();
    BadLineSaid(run, {}, "not a CSV record (a quote is left open)", {});
    EmitText(run);
  }
  // A header that named no columns, and no blank line after it.
  if (!run.headerError.empty() && !run.refused) RefuseFile(run);
}

void BatchFileError(BatchRun& run, std::string_view name, std::string_view reason) {
  ++run.badLines;
  Say(run, std::string(kProgramName) + ": " +
               Quote(name, run.texts.style.glyphs, NameQuoting(run)) + ": " + std::string(reason) +
               "\n");
}

void DrainBatch(const BatchRun& run, const std::function<bool(std::string_view)>& out,
                const std::function<void(std::string_view)>& err) {
  const std::string_view output = BatchOutput(run);
  std::size_t written = 0;
  for (std::size_t k = 0; k < run.marks.size(); ++k) {
    const auto [at, from] = run.marks[k];
    const std::size_t to = k + 1 < run.marks.size() ? run.marks[k + 1].second : run.err.size();
    if (at > written && !out(output.substr(written, at - written))) return;
    written = at > written ? at : written;
    err(std::string_view(run.err).substr(from, to - from));
  }
  if (written < output.size()) (void)out(output.substr(written));
}

int BatchStatus(const BatchRun& run) {
  if (run.refusedFiles > 0) return 2;
  return run.badLines > 0 ? 1 : 0;
}

}  // namespace glacialis
