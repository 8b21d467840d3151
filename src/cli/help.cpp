#include "cli/help.h"

#include "cli/options.h"

namespace glacialis {

namespace {

constexpr const char* kVersion = GLACIALIS_VERSION;

}  // namespace

std::string UsageText(bool windows) {
  std::string u;
  u += "Usage: glacialis [OPTION]...\n";
  u += "  or:  glacialis [OPTION]... TEMPERATURE WIND\n";
  u += "  or:  glacialis --batch [OPTION]... [FILE]...\n";
  u += "A wind chill calculator. With no argument, the full-screen calculator (an\n";
  u += windows ? "80x24 or larger console window); with a temperature and a wind speed, the\n"
                 "wind chill;"
               : "80x24 or larger terminal); with a temperature and a wind speed, the wind chill;";
  u += windows ? " " : "\n";
  u += "with --batch, the wind chill of every reading in the files.\n\n";
  u += "  TEMPERATURE  -40 to 50 F or -40 to 10 C, with a unit F or C (F, or C with\n";
  u += "               --celsius, when none is given); decimals allowed: -5C, 10.5F\n";
  u += "  WIND         0 (calm) to 40 mph, 64 km/h, 17.77 m/s or 34.55 knots, with a\n";
  u += "               unit mph, kph (km/h), m/s (mps) or kt (kn, knots): 20kph, 5m/s\n";
  u += "               (mph, or the unit of --kph, --mps or --knots, when none is given)\n\n";
  u += "Options:\n";
  u += "      --json          the answer as one JSON object (JSON Lines with --batch)\n";
  u += "      --chart         the wind chill chart, temperatures against wind speeds\n";
  u += "      --batch         read readings, one a line (TEMPERATURE WIND) or as CSV\n";
  u += "                      with a header, from the FILEs or standard input (-)\n";
  u += "      --csv           with --batch: the answers as CSV\n";
  u += "      --celsius       degrees Celsius for bare temperatures and the chart; with\n";
  u += "                      no numbers, the screen starts in degrees Celsius\n";
  u += "      --kph           kilometres per hour for bare speeds and the chart; with\n";
  u += "                      no numbers, the screen starts in kilometres per hour\n";
  u += "      --mps, --knots  metres per second or knots, likewise (the screen: km/h)\n";
  u += "      --index=INDEX   siple-passel (the default, the screen's own; also 1945) or\n";
  u += "                      2001, the index of the US National Weather Service and\n";
  u += "                      Environment Canada since 2001, as in today's forecasts,\n";
  u += "                      with Environment Canada's frostbite risk\n";
  u += "      --plain         the calculator as lines of text, for screen readers,\n";
  u += "                      braille displays and dumb terminals\n";
  u += "      --color[=WHEN]  colour: auto (the default), always or never (--colour too)\n";
  u += windows ? "  -h, --help, /?      this help, then exit\n"
               : "  -h, --help          this help, then exit\n";
  u += "  -V, --version       the version, then exit\n";
  u += "Options may be abbreviated (--jso), and given before or after the numbers.\n\n";
  u += "Keys: Up/Down the temperature, Right/Left the wind speed, T degrees F or C,\n";
  u += "W miles or kilometres per hour, Esc ends; any other key rings the bell.\n\n";
  u += "Environment:\n";
  if (windows) {
    u += "  NO_COLOR            set and not empty: no colour in the answers\n";
    u += "  CLICOLOR_FORCE      set, not empty, not 0: colour answers even into a pipe\n\n";
    u += "Exit status: 0 done; 1 the console or a write failed, or (--batch) a line\n";
  } else {
    u += "  TERM                dumb: --plain is the default; a terminfo entry of fewer\n";
    u += "                      than 8 colours (vt100): the screen in monochrome\n";
    u += "  TERMINFO, TERMINFO_DIRS  where terminfo entries are looked for (and\n";
    u += "                      ~/.terminfo), before the system's folders\n";
    u += "  ESCDELAY            milliseconds a lone Esc waits for the rest of a key\n";
    u += "  NO_COLOR            set and not empty: no colour (the screen in monochrome)\n";
    u += "  CLICOLOR_FORCE      set, not empty, not 0: colour answers even into a pipe\n";
    u += "  COLORTERM           truecolor or 24bit: the screen in the exact CGA palette\n";
    u += "  LANG, LC_ALL, LC_CTYPE  the character set: UTF-8, ISO 8859-1 or ASCII\n\n";
    u += "Exit status: 0 done; 1 the terminal or a write failed, or (--batch) a line\n";
  }
  u += "or file was bad; 2 a usage error; 255 the input ended at the title screen.\n";
  return u;
}

std::string VersionText(const AnswerStyle& style) {
  const std::string license =
      style.licenseFile.empty() ? GLACIALIS_LICENSE_FILE : style.licenseFile;
  return std::string(kProgramName) + " " + kVersion +
         "\nCopyright (c) 2026 the Glacialis developers.\n"
         "MIT License: the full text is in " +
         license +
         ".\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace glacialis
