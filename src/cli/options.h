// The command line by the GNU conventions, read here rather than by the C
// library's getopt_long so that it reads and words its errors the same on
// every system (glibc's, the BSDs', musl's and MinGW's differ) and needs no
// global state: long options with "--" and their unambiguous abbreviations,
// "--name=value", -h and -V bundled or not, options anywhere, "--" to end
// the options, and "-" an operand. A negative number ("-5", "-40C") is
// always a value. The errors are worded as glibc's getopt words them, with
// the argument quoted as coreutils quotes it.
#pragma once

#include <string>
#include <vector>

#include "arith/answer.h"
#include "cli/option_table.h"
#include "console/cp437.h"
#include "reading/sentence.h"
#include "words/said.h"
#include "words/words.h"

namespace glacialis {

enum class Command : std::uint8_t {
  kFullScreen,  // no argument: the screen
  kPlain,       // the screen's flow as lines of text
  kHelp,
  kVersion,
  kOneShot,  // TEMPERATURE WIND: one answer
  kChart,
  kBatch,  // --batch [FILE]...: an answer for every line
  kUsageError,
};

enum class ColorChoice : std::uint8_t { kAuto, kAlways, kNever };

struct Options {
  Command command = Command::kFullScreen;
  AnswerFormat format = AnswerFormat::kSentence;
  // --celsius: the chart's unit, a bare temperature's, and the screen's
  // from its start; --kph, --mps or --knots likewise for wind speeds (the
  // screen's from its start: km/h for all three).
  TempUnit tempUnit = TempUnit::kFahrenheit;
  SpeedUnit speed = SpeedUnit::kMph;
  // Whether an option said them (--fahrenheit and --mph say the defaults).
  bool tempUnitGiven = false;
  bool speedGiven = false;
  ColorChoice color = ColorChoice::kAuto;
  ChillIndex index = ChillIndex::kSiplePassel;
  // kOneShot: the reading's words as given (TEMPERATURE [UNIT] WIND
  // [UNIT]), which the run reads; kBatch: the files, none for standard
  // input.
  std::vector<std::string> readingWords;
  std::vector<std::string> files;
  std::vector<int> fileArgs;  // each file's place in argv
  // kBatch: the columns chosen by --temperature-column and --wind-column (a
  // header's cell or a number from 1; empty: found by name), and whether
  // the files have no header (--no-header).
  std::string temperatureColumn;
  std::string windColumn;
  bool noHeader = false;
  // kBatch: --no-csv-header, and --first-line's number.
  bool csvHeader = true;
  std::int64_t firstLine = 1;
  std::string error;  // kUsageError: what is wrong, in one line
};

// Pre: argv[0..argc) are the program's arguments, argv[0] its name.
// `glyphs` is the locale's character set, and `quoting` the reader's way,
// for quoting arguments in errors.
Options ParseOptions(int argc, const char* const* argv, GlyphMode glyphs,
                     Language language = Language::kEnglish,
                     QuoteWhen quoting = QuoteWhen::kAlways);

// Every long option's name, as the command line reads them ("json",
// "color", ...): for the help, the manual and their tests.
std::vector<std::string_view> LongOptionNames();
// The options as the help, the manual and the completions list them, by
// rank (the second names left out).
std::vector<const OptionSpec*> ListedOptions();

}  // namespace glacialis
