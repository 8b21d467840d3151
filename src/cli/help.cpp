#include "cli/help.h"

#include "cli/build_facts.h"
#include "cli/options.h"

namespace glacialis {

namespace {

constexpr const char* kVersion = GLACIALIS_VERSION;

// The options' column: two spaces, the short form, the long forms, and
// their texts from the 23rd column on.
constexpr std::size_t kOptionColumn = 22;

// The options from the table, in their order: each one's forms ("  -h,
// --help", "      --index=INDEX", "      --mps, --knots") and its text's
// lines beside and below them.
void AppendOptionsHelp(std::string& u, const AnswerStyle& style) {
  const bool windows = style.windows;
  std::string forms;
  for (const OptionSpec* o : ListedOptions()) {
    // Appended piece by piece: GCC 12 misreads std::string's operator+ on
    // temporaries once inlined (-Wrestrict, GCC bug 105329).
    if (forms.empty() && o->shortName != 0) {
      forms.append("  -").push_back(o->shortName);
      forms.append(", ");
    } else if (forms.empty()) {
      forms.append(6, ' ');
    }
    forms.append("--").append(o->name);
    if (o->arg == Arg::kRequired) forms.append("=").append(o->valueName);
    if (o->arg == Arg::kOptional) forms.append("[=").append(o->valueName).append("]");
    if (windows && o->id == OptionId::kHelp) forms.append(", /?");
    if (o->withNext) {
      forms += ", ";
      continue;
    }
    // Forms too wide for their column stand on a line of their own.
    const bool beside = forms.size() + 2 <= kOptionColumn;
    if (!beside) u.append(forms).push_back('\n');
    const std::string said = SaidTo(style, o->help);
    std::string_view text = said;
    for (bool first = true; first || !text.empty(); first = false) {
      const std::size_t nl = text.find('\n');
      if (first && beside) {
        u += forms;
        u.append(kOptionColumn - forms.size(), ' ');
      } else {
        u.append(kOptionColumn, ' ');
      }
      u.append(text.substr(0, nl)).push_back('\n');
      text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
    forms.clear();
  }
}

}  // namespace

std::string UsageText(const AnswerStyle& style) {
  const bool windows = style.windows;
  std::string u;
  u += SaidTo(style,
              "Usage: glacialis [OPTION]...\n"
              "  or:  glacialis [OPTION]... TEMPERATURE WIND\n"
              "  or:  glacialis --batch [OPTION]... [FILE]...\n");
  u += windows
           ? SaidTo(style,
                    "A wind chill calculator. With no argument, the full-screen calculator (an\n"
                    "80x24 or larger console window); with a temperature and a wind speed, the\n"
                    "wind chill; with --batch, the wind chill of every reading in the files.\n\n")
           : SaidTo(
                 style,
                 "A wind chill calculator. With no argument, the full-screen calculator (an\n"
                 "80x24 or larger terminal); with a temperature and a wind speed, the wind chill;\n"
                 "with --batch, the wind chill of every reading in the files.\n\n");
  u += SaidTo(style,
              "  TEMPERATURE  -40 to 50 F or -40 to 10 C, with a unit F or C (F, or C with\n"
              "               --celsius, when none is given); decimals allowed: -5C, 10.5F\n"
              "  WIND         0 (calm) to 40 mph, 64 km/h, 17.77 m/s or 34.55 knots, with a\n"
              "               unit mph, kph (km/h), m/s (mps) or kt (kn, knots): 20kph, 5m/s\n"
              "               (mph, or the unit of --kph, --mps or --knots, when none is given)\n"
              "               With --index=2001: -94 to 140 F or -70 to 60 C (no wind chill\n"
              "               above 50 F or 10 C), winds to 125 mph, 200 km/h, 56 m/s, 108 kt\n\n");
  u += SaidTo(style, "Options:\n");
  AppendOptionsHelp(u, style);
  u += SaidTo(style,
              "Options may be abbreviated (--jso), and given before or after the numbers.\n\n"
              "Keys: Up/Down the temperature, Right/Left the wind speed, T degrees F or C,\n"
              "W miles or kilometres per hour, Esc ends; any other key rings the bell.\n\n");
  if (windows) {
    u += SaidTo(style,
                "In a console window, --batch reads the lines typed until Ctrl+Z then Enter.\n\n");
  }
  u += SaidTo(style, "Environment:\n");
  u +=
      windows
          ? SaidTo(style,
                   "  NO_COLOR            set and not empty: no colour in the answers\n"
                   "  CLICOLOR_FORCE      set, not empty, not 0: colour answers even into a pipe\n"
                   "  LANGUAGE, LANG      the language, en or fr (else the display language's)\n\n"
                   "Exit status: 0 done; 1 the console or a write failed, or (--batch) a line\n"
                   "or file was bad; 2 a usage error; 255 the input ended at the title screen.\n")
          : SaidTo(style,
                   "  TERM                dumb: --plain is the default; a terminfo entry of fewer\n"
                   "                      than 8 colours (vt100): the screen in monochrome\n"
                   "  TERMINFO, TERMINFO_DIRS  where terminfo entries are looked for (and\n"
                   "                      ~/.terminfo), before the system's folders\n"
                   "  ESCDELAY            milliseconds a lone Esc waits for the rest of a key\n"
                   "  NO_COLOR            set and not empty: no colour (the screen in monochrome)\n"
                   "  CLICOLOR_FORCE      set, not empty, not 0: colour answers even into a pipe\n"
                   "  COLORTERM           truecolor or 24bit: the screen in the exact CGA palette\n"
                   "  LANG, LC_ALL, LC_CTYPE  the character set: UTF-8, ISO 8859-1 or ASCII\n\n"
                   "Exit status: 0 done; 1 the terminal or a write failed, or (--batch) a line\n"
                   "or file was bad; 2 a usage error; 255 the input ended at the title screen.\n");
  return u;
}

std::string VersionText(const AnswerStyle& style) {
  const std::string license =
      style.licenseFile.empty() ? GLACIALIS_LICENSE_FILE : style.licenseFile;
  std::string text = std::string(kProgramName) + " " + kVersion + "\n";
  text.append(Format(SaidTo(style,
                            "Copyright (c) 2026 the Glacialis developers.\n"
                            "MIT License: the full text is in %1.\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n"),
                     {license}));
  return text;
}

}  // namespace glacialis
