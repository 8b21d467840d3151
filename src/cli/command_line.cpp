#include "cli/command_line.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/chart.h"
#include "cli/gzip_input.h"
#include "cli/help.h"
#include "cli/json.h"
#include "system/system.h"

namespace glacialis {

namespace {

// The words for an errno value in the reader's language.
std::string SaidError(const AnswerStyle& style, int error) {
  return SaidTo(style, ErrorText(error));
}

// Output that cannot be written is a failure, said as coreutils say it
// ("write error: No space left on device").
int WriteError(int error, const AnswerStyle& style) {
  int ignored = 0;
  (void)WriteAll(kStandardError,
                 std::string(kProgramName) + ": " +
                     Format(SaidTo(style, "write error: %1"), {SaidError(style, error)}) + "\n",
                 ignored);
  return 1;
}

// The batch filter over the files named, or standard input for none or
// "-". The answers go out after every read, so that a slow producer's
// lines are answered as they come; a read takes what is there (read(2), not
// stdio's buffer, which would wait for a whole buffer).
int RunBatch(const Options& options, const AnswerStyle& style) {
  BatchRun run;
  StartBatch(run, options, style);
  std::vector<std::string> files = options.files;
  if (files.empty()) files.emplace_back("-");
  static char buffer[1 << 16];
  constexpr std::size_t kSlice = 1 << 14;
  int writeError = 0;  // the error of a failed write: it ends the run
  // The answers and the messages in the order of their lines, so that a
  // terminal or a file that takes both shows each message in its place.
  const auto flush = [&run, &writeError]() {
    DrainBatch(
        run,
        [&writeError](std::string_view bytes) {
          if (writeError == 0) (void)WriteAll(kStandardOutput, bytes, writeError);
          return writeError == 0;
        },
        [](std::string_view message) {
          int ignored = 0;
          (void)WriteAll(kStandardError, message, ignored);
        });
    ClearBatchOutput(run);
    return writeError == 0;
  };
  for (const std::string& name : files) {
    const bool standardInput = name == "-";
    int error = 0;
    const int fd = standardInput ? kStandardInput : OpenForReading(name, error);
    if (fd < 0) {
      BatchFileError(run, name, SaidError(style, error));
      if (!flush()) break;
      continue;
    }
    StartBatchFile(run, name);
    // Fed in slices, so that the answers waiting to be written stay a few
    // hundred kilobytes whatever the lines are like.
    const auto feed = [&run, &flush](std::string_view bytes) {
      for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
        BatchFeed(run, bytes.substr(at, kSlice));
        if (!flush()) return false;
      }
      return true;
    };
    // Plain text or gzip data, told by the first two bytes; where a read
    // gave only the first, it is held at the buffer's start for the next.
    enum class Kind { kUntold, kPlain, kGzip } kind = Kind::kUntold;
    std::size_t held = 0;
    Inflation inflation{.language = style.language, .glyphs = style.glyphs};
    std::string failure;  // why the rest of the file is not read
    bool written = true;
    for (;;) {
      const long n = ReadSome(fd, buffer + held, sizeof buffer - held, error);
      if (n < 0) failure = SaidError(style, error);
      if (n <= 0 && held == 0) break;
      const std::string_view bytes(buffer, held + static_cast<std::size_t>(n > 0 ? n : 0));
      held = 0;
      if (kind == Kind::kUntold) {
        if (n > 0 && MayStartGzipped(bytes)) {
          held = bytes.size();
          continue;
        }
        kind = StartsGzipped(bytes) ? Kind::kGzip : Kind::kPlain;
        if (kind == Kind::kGzip && !StartInflation(inflation)) {
          failure = GzipReadable()
                        ? SaidError(style, ENOMEM)
                        : SaidTo(style,
                                 "gzip-compressed, and this build reads no gzip (zcat it "
                                 "into glacialis --batch)");
          break;
        }
      }
      if (kind == Kind::kPlain) {
        written = feed(bytes);
      } else {
        failure = Inflate(inflation, bytes, feed);
        written = writeError == 0;
        if (!failure.empty()) break;
      }
      if (!written || n <= 0) break;
    }
    if (written && failure.empty() && kind == Kind::kGzip) failure = EndInflatedInput(inflation);
    EndInflation(inflation);
    // At an error the whole lines read so far stand; the rest is unread.
    if (written) {
      EndBatchFile(run, failure.empty() ? FileEnd::kWhole : FileEnd::kCut);
      if (!failure.empty()) BatchFileError(run, name, failure);
    }
    if (!standardInput) CloseFile(fd);
    if (!flush()) break;
  }
  if (writeError != 0) return WriteError(writeError, style);
  return BatchStatus(run);
}

Answer OneShot(const Options& o, const AnswerStyle& style) {
  Answer a;
  const Reading& r = o.reading;
  // The numbers as given; a reading made of numbers alone shows them as
  // the shortest decimals that are those numbers.
  const std::string temperature =
      o.temperatureText.empty() ? DecimalText(r.temperature) : o.temperatureText;
  const std::string wind = o.windText.empty() ? DecimalText(r.windSpeed) : o.windText;
  const AnswerInput in{temperature, r.tempUnit, wind,
                       o.windText.empty() ? SpeedUnitOf(r.windUnit) : o.windUnit};
  const AnswerTexts texts = PrepareAnswerTexts(style, o.index);
  ChillAnswer chill;
  chill.result = o.range;
  if (chill.result == ReadingResult::kShown) chill = AnswerOf(r, o.index);
  if (chill.result != ReadingResult::kShown) {
    a.err = std::string(kProgramName) + ": " + RangeErrorText(texts, in, chill.result) + "\n";
    a.status = 2;
    return a;
  }
  if (o.format == AnswerFormat::kJson) {
    AppendJsonAnswer(a.out, texts, in, chill);
  } else {
    AppendAnswerSentence(a.out, texts, in, chill);
  }
  return a;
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

bool ColorOn(ColorChoice choice, const ColorFacts& facts) {
  if (choice != ColorChoice::kAuto) return choice == ColorChoice::kAlways;
  if (facts.noColor) return false;
  if (facts.forced) return true;
  return facts.toTerminal && !facts.dumb && !facts.monochrome;
}

int RunCommandLine(const Options& options, const AnswerStyle& style) {
  if (options.command == Command::kBatch) return RunBatch(options, style);
  const Answer answer = RunAnswer(options, style);
  int error = 0;
  const bool written = WriteAll(kStandardOutput, answer.out, error);
  int ignored = 0;
  (void)WriteAll(kStandardError, answer.err, ignored);
  if (!written) return WriteError(error, style);
  return answer.status;
}

}  // namespace glacialis
