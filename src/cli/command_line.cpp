#include "cli/command_line.h"

#include <string>
#include <string_view>
#include <vector>

#include "batch/files.h"
#include "cli/chart.h"
#include "cli/help.h"
#include "reading/json.h"
#include "reading/reading_text.h"
#include "system/system.h"
#include "words/said.h"

namespace glacialis {

namespace {

// The answer of `reading`, or why it has none (`result`), echoing `in`.
Answer ReadingAnswer(const AnswerInput& in, const Reading& reading, ReadingResult result,
                     ChillIndex index, AnswerFormat format, const AnswerStyle& style) {
  Answer a;
  const AnswerTexts texts = PrepareAnswerTexts(style, index);
  ChillAnswer chill;
  chill.result = result;
  if (chill.result == ReadingResult::kShown) chill = AnswerOf(reading, index);
  if (chill.result != ReadingResult::kShown) {
    a.err = std::string(kProgramName) + ": " + RangeErrorText(texts, in, chill.result) + "\n";
    a.status = 2;
    return a;
  }
  if (format == AnswerFormat::kJson) {
    AppendJsonAnswer(a.out, texts, in, chill);
  } else {
    AppendAnswerSentence(a.out, texts, in, chill);
  }
  return a;
}

// The reading's words read as the command line gives them, its numbers
// echoed as typed (a '+' and leading zeros left out).
Answer OneShot(const Options& o, const AnswerStyle& style) {
  const std::vector<std::string_view> words(o.readingWords.begin(), o.readingWords.end());
  ReadingText text;
  std::size_t at = 0;
  const WordsError e = ReadReadingWords(words.data(), words.size(), o.tempUnit, o.speed, text, at);
  if (e != WordsError::kNone) {
    return Answer{"",
                  std::string(kProgramName) + ": " +
                      WordsErrorText(e, words.data(), words.size(), at, style.glyphs,
                                     style.language, WordQuoting(style.windows)) +
                      "\n",
                  2};
  }
  std::string temperature;
  AppendDecimalText(temperature, text.temperature);
  std::string wind;
  AppendDecimalText(wind, text.wind);
  Reading reading;
  const ReadingResult result = IndexReading(text, o.index, reading);
  return ReadingAnswer(AnswerInput{temperature, text.tempUnit, wind, text.windUnit}, reading,
                       result, o.index, o.format, style);
}

// The line after a usage error: where the help is.
std::string TryHelp(const AnswerStyle& style) {
  return Format(SaidTo(style, "Try '%1 --help'."), {kProgramName}) + "\n";
}

}  // namespace

Answer RunAnswer(const Options& o, const AnswerStyle& style) {
  switch (o.command) {
    case Command::kHelp: return Answer{UsageText(style), "", 0};
    case Command::kVersion: return Answer{VersionText(style), "", 0};
    case Command::kOneShot: {
      Answer a = OneShot(o, style);
      if (a.status == 2) a.err += TryHelp(style);
      return a;
    }
    case Command::kChart: return Answer{ChartText(o, style), "", 0};
    case Command::kUsageError:
      return Answer{"", std::string(kProgramName) + ": " + o.error + "\n" + TryHelp(style), 2};
    case Command::kFullScreen:
    case Command::kPlain:
    case Command::kBatch: break;
  }
  return Answer{"", "", 0};
}

Answer NumbersAnswer(const Reading& reading, ChillIndex index, AnswerFormat format,
                     const AnswerStyle& style) {
  const std::string temperature = DecimalText(reading.temperature);
  const std::string wind = DecimalText(reading.windSpeed);
  Answer a =
      ReadingAnswer(AnswerInput{temperature, reading.tempUnit, wind, SpeedUnitOf(reading.windUnit)},
                    reading, ReadingResult::kShown, index, format, style);
  if (a.status == 2) a.err += TryHelp(style);
  return a;
}

BatchOptions BatchOptionsOf(const Options& o) {
  BatchOptions b;
  b.format = o.format;
  b.index = o.index;
  b.tempUnit = o.tempUnit;
  b.speed = o.speed;
  b.tempUnitGiven = o.tempUnitGiven;
  b.speedGiven = o.speedGiven;
  b.csvHeader = o.csvHeader;
  b.firstLine = o.firstLine;
  b.temperatureColumn = o.temperatureColumn;
  b.windColumn = o.windColumn;
  b.noHeader = o.noHeader;
  return b;
}

bool ColorOn(ColorChoice choice, const ColorFacts& facts) {
  if (choice != ColorChoice::kAuto) return choice == ColorChoice::kAlways;
  if (facts.noColor) return false;
  if (facts.forced) return true;
  return facts.toTerminal && !facts.dumb && !facts.monochrome;
}

int RunCommandLine(const Options& options, const AnswerStyle& style) {
  if (options.command == Command::kBatch) {
    return RunBatch(BatchOptionsOf(options), style, options.files);
  }
  const Answer answer = RunAnswer(options, style);
  int error = 0;
  const bool written = WriteAll(kStandardOutput, answer.out, error);
  int ignored = 0;
  (void)WriteAll(kStandardError, answer.err, ignored);
  if (!written) {
    SayWriteError(error, style.language, style.glyphs);
    return 1;
  }
  return answer.status;
}

}  // namespace glacialis
