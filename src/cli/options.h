// The command line, read by the GNU conventions: long options with "--",
// -h and -V, "--" to end the options, and a negative number always a value.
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
  bool celsius = false;  // --celsius: the chart's unit, and a bare temperature's
  bool kph = false;      // --kph: likewise for wind speeds
  ColorChoice color = ColorChoice::kAuto;
  ChillIndex index = ChillIndex::kSiplePassel;
  Reading reading;    // kOneShot
  std::string error;  // kUsageError: what is wrong, in one line
};

// Pre: argv[0..argc) are the program's arguments, argv[0] its name.
Options ParseOptions(int argc, const char* const* argv);

}  // namespace glacialis
