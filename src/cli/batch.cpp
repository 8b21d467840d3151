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

void Message(BatchRun& run, const std::string& reason) {
  run.err += std::string(kProgramName) + ": " + run.fileName + ":" +
             std::to_string(run.lineNumber) + ": " + reason + "\n";
}

// The answer's columns of --csv, after the input's (the header's, or the
// two of lines of words).
void AppendCsvHeader(BatchRun& run) {
  std::string& out = run.text;
  if (run.csv) {
    for (const std::string& cell : run.header) {
      AppendCsvField(out, cell);
      out.push_back(',');
    }
  } else {
    out += "temperature,wind,";
  }
  AppendCsvAnswerHeader(out, run.options->index);
}

void AppendCsvInput(BatchRun& run, const std::vector<std::string_view>& input) {
  for (std::string_view cell : input) {
    AppendCsvField(run.text, cell);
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
void BadLine(BatchRun& run, const std::vector<std::string_view>& input, const std::string& reason) {
  ++run.badLines;
  Message(run, reason);
  switch (run.options->format) {
    case AnswerFormat::kSentence: return;
    case AnswerFormat::kJson:
      AppendJsonError(run.text, run.fileName, run.lineNumber, reason);
      return;
    case AnswerFormat::kCsv: {
      AppendCsvInput(run, input);
      // Input columns short of the header's keep the answer's in place.
      for (std::size_t k = input.size(); run.csv && k < run.header.size(); ++k) run.text += ",";
      if (!run.csv) {
        for (std::size_t k = input.size(); k < 2; ++k) run.text += ",";
      }
      AppendCsvErrorCells(run.text, run.options->index, reason);
      return;
    }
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
  Reading reading;
  ChillAnswer a;
  a.result = ScreenReading(text, reading);
  if (a.result == ReadingResult::kShown) a = AnswerOf(reading, run.options->index);
  if (a.result != ReadingResult::kShown) {
    BadLine(run, input, RangeErrorText(run.texts, in, a.result));
    return;
  }
  switch (run.options->format) {
    case AnswerFormat::kSentence: {
      // Written in place at the end of the output, rather than appended
      // piece by piece.
      char* const start = Room(run, SentenceRoom(in));
      run.outputUsed +=
          static_cast<std::size_t>(WriteAnswerSentence(start, run.texts, in, a) - start);
      return;
    }
    case AnswerFormat::kJson: AppendJsonAnswer(run.text, run.texts, in, a); return;
    case AnswerFormat::kCsv:
      AppendCsvInput(run, input);
      AppendCsvAnswerCells(run.text, run.options->index, in.tempUnit, a);
      return;
  }
}

// ==== CSV under a header, and lines of words ================================

// A header row: the columns by name, their units where the names give them.
void ReadHeader(BatchRun& run, std::string_view line) {
  std::vector<std::string> cells;
  run.csv = true;
  if (!SplitCsv(line, cells)) {
    BadLine(run, {}, "the header is not CSV (a quote is left open)");
    run.csv = false;
    return;
  }
  run.header = cells;
  const Options& o = *run.options;
  run.csvTempUnit = o.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  run.csvWindUnit = o.speed;
  bool temp = false;
  bool wind = false;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const std::string name = LowerText(Trimmed(cells[k]));
    const std::string_view unit = HeaderUnit(Trimmed(cells[k]));
    if (!temp && name.rfind("temp", 0) == 0) {
      temp = true;
      run.tempColumn = k;
      if (!unit.empty()) (void)TemperatureUnitNamed(unit, run.csvTempUnit);
    } else if (!wind && name.rfind("wind", 0) == 0 && name.find("dir") == std::string::npos &&
               name.find("gust") == std::string::npos) {
      wind = true;
      run.windColumn = k;
      if (!unit.empty()) (void)WindUnitNamed(unit, run.csvWindUnit);
    }
  }
  if (!temp || !wind) {
    BadLine(run, {}, "the header names no temperature and wind columns (temp..., wind...)");
    run.csv = false;
    run.header.clear();
  }
}

void CsvLine(BatchRun& run, std::string_view line) {
  std::vector<std::string> cells;
  if (!SplitCsv(line, cells)) {
    std::vector<std::string_view> none;
    BadLine(run, none, "not a CSV record (a quote is left open)");
    return;
  }
  std::vector<std::string_view> input(cells.begin(), cells.end());
  if (run.tempColumn >= cells.size() || run.windColumn >= cells.size()) {
    BadLine(run, input, "missing the temperature or the wind column");
    return;
  }
  const std::string_view words[2] = {Trimmed(cells[run.tempColumn]),
                                     Trimmed(cells[run.windColumn])};
  ReadingText text;
  std::size_t at = 0;
  const WordsError e = ReadReadingWords(words, 2, run.csvTempUnit, run.csvWindUnit, text, at);
  if (e != WordsError::kNone) {
    BadLine(run, input, WordsErrorText(e, words, 2, at, run.texts.style.glyphs));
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
    BadLine(run, input, WordsErrorText(e, words, count, at, run.texts.style.glyphs));
    return;
  }
  AnswerLine(run, input, text);
}

// ==== The one-pass path for plain lines =====================================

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

// An answer packed into 16 bits for the table of PlainLine: the wind chill
// (-128 to 127, every answer's), freezing, the risk and its "sooner".
constexpr std::uint16_t kRemembered = 0x8000;

std::uint16_t Remembered(const ChillAnswer& a) {
  return static_cast<std::uint16_t>(
      kRemembered | static_cast<std::uint8_t>(a.chill) | (a.freezing ? 0x100 : 0) |
      (static_cast<unsigned>(a.risk.risk) << 9) | (a.risk.sooner ? 0x1000 : 0));
}

ChillAnswer Recalled(std::uint16_t packed) {
  ChillAnswer a;
  const int low = packed & 0xFF;  // the wind chill as a byte, two's complement
  a.chill = low >= 128 ? low - 256 : low;
  a.freezing = (packed & 0x100) != 0;
  a.risk.risk = static_cast<Risk>((packed >> 9) & 7);
  a.risk.sooner = (packed & 0x1000) != 0;
  return a;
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
  if (run.answers.empty()) {
    // Laid out by the wind's tenth first, so that the answers of whole
    // winds (most files') lie together: a few dozen kilobytes, which stay
    // in the processor's cache.
    run.tempTenths = static_cast<int>(ScaleOf(tu).max - kTempMin) * 10 + 1;
    run.windTenths = MaxHundredths(o.speed) / 10 + 1;
    run.windWholes = (run.windTenths - 1) / 10 + 1;
    const int cells = 10 * run.tempTenths * run.windWholes;
    run.answers.assign(static_cast<std::size_t>(cells), 0);
  }
  ChillAnswer a;
  std::uint16_t* remembered = nullptr;
  if (t.fraction <= 1 && w.fraction <= 1) {
    // Readings in tenths at most, the most common by far, are answered from
    // the run's table once worked out: the answer is a function of the two
    // numbers alone, here. The table's bounds are the ranges as typed
    // (in tenths, the wind's limit rounded down: 17.7 m/s, 34.5 kt).
    const int tempTenths = static_cast<int>(t.fraction == 0 ? t.digits * 10 : t.digits);
    const int row = (t.negative ? -tempTenths : tempTenths) - static_cast<int>(kTempMin) * 10;
    const int wind = static_cast<int>(w.fraction == 0 ? w.digits * 10 : w.digits);
    if (row < 0 || row >= run.tempTenths || wind >= run.windTenths) return false;
    const int cell = ((wind % 10) * run.tempTenths + row) * run.windWholes + wind / 10;
    remembered = &run.answers[static_cast<std::size_t>(cell)];
    if ((*remembered & kRemembered) != 0) a = Recalled(*remembered);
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
  }
  if (remembered == nullptr || (*remembered & kRemembered) == 0) {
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

void LineOf(BatchRun& run, std::string_view line) {
  ++run.lineNumber;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CRLF
  const std::string_view content = Trimmed(line);
  if (content.empty() || content.front() == '#') return;
  if (!run.sawFirstLine) {
    run.sawFirstLine = true;
    if (content.find(',') != std::string_view::npos) {
      ReadHeader(run, content);
      return;
    }
  }
  if (run.options->format == AnswerFormat::kCsv && !run.csvHeaderWritten) {
    AppendCsvHeader(run);
    run.csvHeaderWritten = true;
  }
  if (run.csv) {
    CsvLine(run, line);
    return;
  }
  if (run.options->format == AnswerFormat::kSentence && run.sawFirstLine &&
      PlainLine(run, content)) {
    return;
  }
  WordsLine(run, content);
}

// One line's answer; what was staged as text (every format but the
// sentences) goes out after it, in order.
void Line(BatchRun& run, std::string_view line) {
  LineOf(run, line);
  EmitText(run);
}

void OverlongLine(BatchRun& run) {
  ++run.lineNumber;
  ++run.badLines;
  const std::string reason = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
  Message(run, reason);
  if (run.options->format == AnswerFormat::kJson)
    AppendJsonError(run.text, run.fileName, run.lineNumber, reason);
  EmitText(run);
}

}  // namespace

void StartBatch(BatchRun& run, const Options& options, const AnswerStyle& style) {
  run.options = &options;
  run.texts = PrepareAnswerTexts(style, options.index);
  run.output.resize(1 << 17);
}

void StartBatchFile(BatchRun& run, std::string_view name) {
  run.fileName = Quote(name, run.texts.style.glyphs, QuoteWhen::kNeeded);
  run.lineNumber = 0;
  run.partial.clear();
  run.overlong = false;
  run.sawFirstLine = false;
  run.csv = false;
  run.header.clear();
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

void EndBatchFile(BatchRun& run) {
  if (run.overlong) {
    OverlongLine(run);
  } else if (!run.partial.empty()) {
    Line(run, run.partial);
  }
  run.partial.clear();
  run.overlong = false;
}

void BatchFileError(BatchRun& run, std::string_view name, std::string_view reason) {
  ++run.badLines;
  run.err += std::string(kProgramName) + ": " +
             Quote(name, run.texts.style.glyphs, QuoteWhen::kNeeded) + ": " + std::string(reason) +
             "\n";
}

}  // namespace glacialis
