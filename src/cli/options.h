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

#include "cli/option_table.h"
#include "console/cp437.h"
#include "reading/reading.h"
#include "reading/reading_text.h"
#include "words/words.h"

namespace glacialis {

inline constexpr const char* kProgramName = "glacialis";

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
enum class AnswerFormat : std::uint8_t { kSentence, kJson, kCsv };

struct Options {
  Command command = Command::kFullScreen;
  AnswerFormat format = AnswerFormat::kSentence;
  // --celsius: the chart's unit, a bare temperature's, and the screen's
  // from its start; --kph, --mps or --knots likewise for wind speeds (the
  // screen's from its start: km/h for all three).
  bool celsius = false;
  SpeedUnit speed = SpeedUnit::kMph;
  ColorChoice color = ColorChoice::kAuto;
  ChillIndex index = ChillIndex::kSiplePassel;
  // kOneShot: the reading on the screen's terms, whether it is within the
  // screen's ranges as typed, the unit its wind was typed in, and the
  // numbers as typed (a '+' and leading zeros left out) for the answer to
  // echo. Numbers without text are echoed as the shortest decimals.
  Reading reading;
  ReadingResult range = ReadingResult::kShown;
  SpeedUnit windUnit = SpeedUnit::kMph;
  std::string temperatureText;
  std::string windText;
  std::vector<std::string> files;  // kBatch: none is standard input
  // kBatch: the columns chosen by --temperature-column and --wind-column (a
  // header's cell or a number from 1; empty: found by name), and whether
  // the files have no header (--no-header).
  std::string temperatureColumn;
  std::string windColumn;
  bool noHeader = false;
  std::string error;  // kUsageError: what is wrong, in one line
};

// Pre: argv[0..argc) are the program's arguments, argv[0] its name.
// `glyphs` is the locale's character set, for quoting arguments in errors.
Options ParseOptions(int argc, const char* const* argv, GlyphMode glyphs,
                     Language language = Language::kEnglish);

// Every long option's name, as the command line reads them ("json",
// "color", ...): for the help, the manual and their tests.
std::vector<std::string_view> LongOptionNames();
// The options as the help, the manual and the completions list them, by
// rank (the second names left out).
std::vector<const OptionSpec*> ListedOptions();

// A reading's two operands, as on the command line: TEMPERATURE then WIND,
// each with its unit or followed by it as the next word ("10", "kt"). On
// success `o` holds the reading as kOneShot reads it; otherwise `error` says
// why, with the operand quoted.
bool ReadOperands(const std::vector<std::string_view>& words, Options& o, GlyphMode glyphs,
                  std::string& error, Language language = Language::kEnglish);

}  // namespace glacialis
