// The command line, read by the C library's getopt_long (POSIX, the BSDs and
// glibc alike): long options with "--" and their unambiguous abbreviations,
// -h and -V bundled or not, options anywhere, "--" to end the options; a
// negative number ("-5", "-40C") is always a value. Errors are worded as GNU
// getopt words them, on every system.
#pragma once

#include <string>

#include "calc/reading.h"

namespace glacialis {

inline constexpr const char* kProgramName = "glacialis";

enum class Command : std::uint8_t {
  kFullScreen,  // no argument: the screen
  kPlain,       // the screen's flow as lines of text
  kHelp,
  kVersion,
  kOneShot,  // TEMPERATURE WIND: one answer
  kChart,
  kUsageError,
};

enum class ColorChoice : std::uint8_t { kAuto, kAlways, kNever };
enum class ChillIndex : std::uint8_t { kSiplePassel, k2001 };

struct Options {
  Command command = Command::kFullScreen;
  bool json = false;
  // --celsius: the chart's unit, a bare temperature's, and the screen's
  // from its start; --kph likewise for wind speeds.
  bool celsius = false;
  bool kph = false;
  ColorChoice color = ColorChoice::kAuto;
  ChillIndex index = ChillIndex::kSiplePassel;
  Reading reading;  // kOneShot
  // kOneShot: the numbers as given (a '+' and leading zeros left out), for
  // the answer to echo and the errors to quote.
  std::string temperatureText;
  std::string windText;
  std::string error;  // kUsageError: what is wrong, in one line
};

// Pre: argv[0..argc) are the program's arguments, argv[0] its name.
Options ParseOptions(int argc, const char* const* argv);

}  // namespace glacialis
