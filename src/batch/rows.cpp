// The rows stage: one reading for every row, a line of words or a CSV
// record's two cells, read by the one reader of readings; its answer from
// the memo or worked out; and what the writers are handed.
#include <string>

#include "batch/batch.h"
#include "batch/csv.h"
#include "reading/letters.h"
#include "words/said.h"

namespace glacialis {

namespace {

// A bad row's words, quoted in the locale's character set for the message
// and in UTF-8 for the record.
void BadWords(BatchRun& run, const Row& row, WordsError e, const std::string_view* words,
              std::size_t count, std::size_t at) {
  const AnswerStyle& style = run.texts.style;
  BadRow(
      run, row,
      WordsErrorText(e, words, count, at, style.glyphs, style.language, WordQuoting(style.windows)),
      WordsErrorText(e, words, count, at, GlyphMode::kUtf8, Language::kEnglish,
                     WordQuoting(style.windows)));
}

// A reading's answer: from the memo where it was met before, else worked
// out (and kept); a reading out of the index's range is a bad row.
void AnswerRow(BatchRun& run, const Row& row, const ReadingText& text) {
  // The numbers as typed: most often the very characters of the row;
  // otherwise rewritten side by side in one buffer that is reused.
  AnswerInput in{text.temperature.text, text.tempUnit, text.wind.text, text.windUnit};
  if (!text.temperature.canonical || !text.wind.canonical) {
    std::string& s = run.numbers;
    s.clear();
    AppendDecimalText(s, text.temperature);
    const std::size_t tempLength = s.size();
    AppendDecimalText(s, text.wind);
    in.temperature = std::string_view(s).substr(0, tempLength);
    in.wind = std::string_view(s).substr(tempLength);
  }
  const MemoPlace place = MemoPlaceOf(run.memo, text);
  ChillAnswer a;
  if (!Recall(place, a)) {
    Reading reading;
    bool warm = false;
    a.result = FileReading(text, run.options.index, reading, warm);
    if (warm) {
      a.warm = true;  // no wind chill, and no error
    } else if (a.result == ReadingResult::kShown) {
      a = AnswerOf(reading, run.options.index);
    }
    if (a.result != ReadingResult::kShown) {
      BadRow(run, row, RangeErrorText(run.texts, in, a.result, true),
             RangeErrorText(run.dataTexts, in, a.result, true));
      return;
    }
    Keep(place, a);
  }
  if (run.writer->start(run, row)) run.writer->answer(run, row, in, a);
}

// The one reading of a row: its words, with the units of bare numbers.
void ReadingRow(BatchRun& run, const Row& row, const std::string_view* words, std::size_t count,
                TempUnit bareTemp, SpeedUnit bareWind) {
  // The run's own record, not one made anew (and zeroed) for each row:
  // the reader sets every field it reads back.
  ReadingText& text = run.reading;
  std::size_t at = 0;
  const WordsError e = ReadReadingWords(words, count, bareTemp, bareWind, text, at);
  if (e != WordsError::kNone) {
    BadWords(run, row, e, words, count, at);
    return;
  }
  // A line's bare number in a unit nothing said (a CSV file's units are
  // said, or guessed, at its header).
  if (!run.file.csv) {
    NoteGuessedUnits(run, text.tempBare && !run.options.tempUnitGiven,
                     text.windBare && !run.options.speedGiven);
  }
  AnswerRow(run, row, text);
}

}  // namespace

void BadRow(BatchRun& run, const Row& row, std::string_view reason, std::string_view dataReason) {
  if (!run.writer->start(run, row)) return;
  ++run.badLines;
  SayOfLine(run, row.line, reason);
  run.writer->bad(run, row, dataReason);
}

void BadRowSaid(BatchRun& run, const Row& row, std::string_view english,
                std::initializer_list<std::string_view> args) {
  const AnswerStyle& style = run.texts.style;
  BadRow(run, row, SaidWith(style.language, style.glyphs, english, args), Format(english, args));
}

void WordsRow(BatchRun& run, std::int64_t line, std::string_view words) {
  // Up to five words: TEMPERATURE [UNIT] WIND [UNIT], and one more to say
  // it is extra.
  std::string_view word[5];
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < words.size() && count < 5) {
    while (i < words.size() && IsBlank(words[i])) ++i;
    if (i >= words.size()) break;
    const std::size_t start = i;
    while (i < words.size() && !IsBlank(words[i])) ++i;
    word[count++] = words.substr(start, i - start);
  }
  Row row = RowAt(line);
  if (run.options.format == AnswerFormat::kCsv) {
    // The input's two columns for --csv: the temperature's words, then
    // the rest of the line.
    const std::size_t n = TemperatureWordCount(word, count);
    const auto offset = [&words](std::string_view w) {
      return static_cast<std::size_t>(w.data() - words.data());
    };
    const std::size_t tempEnd = count == 0 ? 0 : offset(word[n - 1]) + word[n - 1].size();
    run.cells = {words.substr(0, tempEnd),
                 n < count ? words.substr(offset(word[n])) : std::string_view()};
    row.cells = &run.cells;
  }
  ReadingRow(run, row, word, count, run.options.tempUnit, run.options.speed);
}

void CsvRow(BatchRun& run, std::int64_t line, std::string_view record) {
  FileState& f = run.file;
  CsvSplit& split = run.split;
  const CsvError e = SplitCsv(record, f.delimiter, split);
  if (e == CsvError::kOpenQuote && record.size() < kMaxLineBytes) {
    // A quoted line break: the record goes on at the next line.
    f.record.assign(record);
    return;
  }
  Row row = RowAt(line);
  if (e != CsvError::kNone) {
    if (e == CsvError::kOpenQuote) {
      BadRowSaid(run, row, "not a CSV record (a quote is left open)", {});
    } else {
      BadRowSaid(run, row, "not a CSV record (a stray quote)", {});
    }
    return;
  }
  row.split = &split;
  const std::size_t cells = split.count;
  // A comma-separated record with the cells its columns have is written
  // by --csv as its very bytes (cells quoted as they were quoted).
  if (f.delimiter == ',' && cells == CsvInputWidth(run, cells)) row.record = record;
  if (!run.options.noHeader && cells > f.header.size()) {
    BadRowSaid(run, row, "%1 cells where the header has %2",
               {std::to_string(cells), std::to_string(f.header.size())});
    return;
  }
  const Columns& c = f.columns;
  if ((c.temperature >= cells || c.wind >= cells) && !c.rowsStopBeforeReadings) {
    BadRowSaid(run, row, "missing the temperature or the wind column", {});
    return;
  }
  // A row that stops before its readings, where the layout writes so an
  // hour not (yet) observed, lacks them.
  const std::string_view temperature =
      c.temperature < cells ? CsvField(split, c.temperature) : std::string_view();
  const std::string_view wind = c.wind < cells ? CsvField(split, c.wind) : std::string_view();
  const bool noTemperature = MissingValue(temperature);
  const bool noWind = MissingValue(wind);
  if (noTemperature || noWind) {
    if (run.writer->start(run, row)) run.writer->missing(run, row, noTemperature, noWind);
    return;
  }
  const std::string_view words[2] = {NumberCell(temperature, run.numberCells[0]),
                                     NumberCell(wind, run.numberCells[1])};
  ReadingRow(run, row, words, 2, c.tempUnit, c.windUnit);
}

}  // namespace glacialis
