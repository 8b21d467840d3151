#include "cli/options.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "cli/quote.h"

namespace glacialis {

namespace {

enum class Arg : std::uint8_t { kNone, kOptional, kRequired };

enum OptionId : std::uint8_t {
  kHelp,
  kVersion,
  kJson,
  kCsv,
  kChart,
  kBatch,
  kCelsius,
  kKph,
  kMps,
  kKnots,
  kPlain,
  kColor,
  kIndex,
};

struct OptionSpec {
  std::string_view name;
  Arg arg;
  OptionId id;
};

// In the order glibc lists an ambiguous abbreviation's possibilities.
constexpr OptionSpec kLongOptions[] = {
    {"help", Arg::kNone, kHelp},        {"version", Arg::kNone, kVersion},
    {"json", Arg::kNone, kJson},        {"chart", Arg::kNone, kChart},
    {"celsius", Arg::kNone, kCelsius},  {"kph", Arg::kNone, kKph},
    {"plain", Arg::kNone, kPlain},      {"color", Arg::kOptional, kColor},
    {"colour", Arg::kOptional, kColor}, {"index", Arg::kRequired, kIndex},
    {"batch", Arg::kNone, kBatch},      {"csv", Arg::kNone, kCsv},
    {"mps", Arg::kNone, kMps},          {"knots", Arg::kNone, kKnots},
};

// --color's values, as GNU's tools spell them.
struct ColorWord {
  std::string_view word;
  ColorChoice choice;
};
constexpr ColorWord kColorWords[] = {
    {"auto", ColorChoice::kAuto},   {"tty", ColorChoice::kAuto},
    {"if-tty", ColorChoice::kAuto}, {"always", ColorChoice::kAlways},
    {"yes", ColorChoice::kAlways},  {"force", ColorChoice::kAlways},
    {"never", ColorChoice::kNever}, {"no", ColorChoice::kNever},
    {"none", ColorChoice::kNever},
};

const ColorWord* FindColorWord(std::string_view word) {
  for (const ColorWord& w : kColorWords) {
    if (w.word == word) return &w;
  }
  return nullptr;
}

// "-5", "-40C", "-.5": a value, never an option.
bool LooksNumeric(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '-' && ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

struct Parser {
  GlyphMode glyphs;
  std::string error;  // the first error met, if any
  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }
  std::string Q(std::string_view text) const { return Quote(text, glyphs); }
};

// The long option named by `name` (an abbreviation or the whole name):
// nullptr, with the error, where none or more than one is.
const OptionSpec* FindLong(Parser& p, std::string_view arg, std::string_view name) {
  std::string possibilities;
  const OptionSpec* found = nullptr;
  bool ambiguous = false;
  for (const OptionSpec& o : kLongOptions) {
    if (o.name == name) return &o;  // the whole name wins over abbreviations
    if (o.name.substr(0, name.size()) != name) continue;
    possibilities += " '--" + std::string(o.name) + "'";
    if (found != nullptr && found->id != o.id) ambiguous = true;
    if (found == nullptr) found = &o;
  }
  if (ambiguous) {
    p.Fail("option " + p.Q(arg) + " is ambiguous; possibilities:" + possibilities);
    return nullptr;
  }
  if (found == nullptr) p.Fail("unrecognized option " + p.Q(arg));
  return found;
}

struct Flags {
  bool help = false;
  bool version = false;
  bool json = false;
  bool csv = false;
  bool chart = false;
  bool batch = false;
  bool plain = false;
  int speedOptions = 0;  // how many of --kph, --mps and --knots differ
};

// One option with its value (null for none); false on an error.
bool Apply(Parser& p, const OptionSpec& spec, const std::string* value, Options& o, Flags& f) {
  switch (spec.id) {
    case kHelp: f.help = true; break;
    case kVersion: f.version = true; break;
    case kJson: f.json = true; break;
    case kCsv: f.csv = true; break;
    case kChart: f.chart = true; break;
    case kBatch: f.batch = true; break;
    case kCelsius: o.celsius = true; break;
    case kKph:
    case kMps:
    case kKnots: {
      const SpeedUnit unit = spec.id == kKph   ? SpeedUnit::kKph
                             : spec.id == kMps ? SpeedUnit::kMps
                                               : SpeedUnit::kKnots;
      if (f.speedOptions == 0 || o.speed != unit) ++f.speedOptions;
      o.speed = unit;
      break;
    }
    case kPlain: f.plain = true; break;
    case kColor: {
      if (value == nullptr) {
        o.color = ColorChoice::kAlways;
        break;
      }
      const ColorWord* w = FindColorWord(*value);
      if (w == nullptr) {
        return p.Fail("invalid argument " + p.Q(*value) + " for '--color' (auto, always or never)");
      }
      o.color = w->choice;
      break;
    }
    case kIndex:
      if (*value == "2001") {
        o.index = ChillIndex::k2001;
      } else if (*value == "siple-passel" || *value == "1945") {
        o.index = ChillIndex::kSiplePassel;
      } else {
        return p.Fail("invalid argument " + p.Q(*value) + " for '--index' (siple-passel or 2001)");
      }
      break;
  }
  return true;
}

Options Error(std::string message) {
  Options o;
  o.command = Command::kUsageError;
  o.error = std::move(message);
  return o;
}

}  // namespace

std::vector<std::string_view> LongOptionNames() {
  std::vector<std::string_view> names;
  for (const OptionSpec& o : kLongOptions) names.push_back(o.name);
  return names;
}

bool ReadOperands(const std::vector<std::string_view>& words, Options& o, GlyphMode glyphs,
                  std::string& error) {
  ReadingText text;
  std::size_t at = 0;
  const WordsError e =
      ReadReadingWords(words.data(), words.size(),
                       o.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit, o.speed, text, at);
  if (e != WordsError::kNone) {
    error = WordsErrorText(e, words.data(), words.size(), at, glyphs);
    return false;
  }
  o.temperatureText.clear();
  AppendDecimalText(o.temperatureText, text.temperature);
  o.windText.clear();
  AppendDecimalText(o.windText, text.wind);
  o.windUnit = text.windUnit;
  o.range = ScreenReading(text, o.reading);
  return true;
}

Options ParseOptions(int argc, const char* const* argv, GlyphMode glyphs) {
  Options o;
  Flags f;
  Parser p{glyphs, {}};
  std::vector<std::string_view> operands;
  bool ended = false;  // after "--"
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (ended || arg == "-" || arg.empty() || arg[0] != '-' || LooksNumeric(arg)) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      ended = true;
      continue;
    }
    if (arg[1] != '-') {  // -hV: short options, bundled
      for (std::size_t k = 1; k < arg.size(); ++k) {
        if (arg[k] == 'h') {
          f.help = true;
        } else if (arg[k] == 'V') {
          f.version = true;
        } else {
          p.Fail("invalid option -- " + p.Q(arg.substr(k, 1)));
          break;
        }
      }
      if (!p.error.empty()) break;
      continue;
    }
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(2, eq == std::string_view::npos ? eq : eq - 2);
    const OptionSpec* spec = FindLong(p, arg, name);
    if (spec == nullptr) break;
    const std::string full = "'--" + std::string(spec->name) + "'";
    std::string value;
    const bool hasValue = eq != std::string_view::npos;
    if (hasValue) value = std::string(arg.substr(eq + 1));
    if (spec->arg == Arg::kNone && hasValue) {
      p.Fail("option " + full + " doesn't allow an argument");
      break;
    }
    if (spec->arg == Arg::kRequired && !hasValue) {
      if (i + 1 >= argc) {
        p.Fail("option " + full + " requires an argument");
        break;
      }
      value = argv[++i];  // the next argument, whatever it looks like
    }
    // "--color always": the value of an optional argument is only ever
    // given after '='; a value word on its own is that mistake.
    if (spec->arg == Arg::kOptional && !hasValue && i + 1 < argc &&
        FindColorWord(argv[i + 1]) != nullptr) {
      p.Fail("option " + full + " takes its value after '=': --" + std::string(spec->name) + "=" +
             std::string(FindColorWord(argv[i + 1])->word));
      break;
    }
    const bool valued = hasValue || spec->arg == Arg::kRequired;
    if (!Apply(p, *spec, valued ? &value : nullptr, o, f)) break;
  }
  if (!p.error.empty()) return Error(p.error);

  if (f.help) {
    o.command = Command::kHelp;
    return o;
  }
  if (f.version) {
    o.command = Command::kVersion;
    return o;
  }
  if (f.speedOptions > 1) return Error("--kph, --mps and --knots cannot be used together");
  if (f.json && f.csv) return Error("--json and --csv cannot be used together");
  const int modes = (f.chart ? 1 : 0) + (f.plain ? 1 : 0) + (f.batch ? 1 : 0);
  if (modes > 1) {
    return Error(f.batch ? (f.chart ? "--batch and --chart cannot be used together"
                                    : "--batch and --plain cannot be used together")
                         : "--chart and --plain cannot be used together");
  }
  o.format = f.json ? AnswerFormat::kJson : f.csv ? AnswerFormat::kCsv : AnswerFormat::kSentence;
  if (f.csv && !f.batch) return Error("--csv needs --batch");
  if (f.batch) {
    for (std::string_view file : operands) o.files.emplace_back(file);
    o.command = Command::kBatch;
    return o;
  }
  if (f.chart || f.plain) {
    if (!operands.empty()) {
      return Error(std::string(f.chart ? "--chart" : "--plain") + " takes no TEMPERATURE or WIND");
    }
    if (f.json) return Error("--json needs TEMPERATURE and WIND");
    // The line mode is the screen's, which has its own index only.
    if (f.plain && o.index != ChillIndex::kSiplePassel)
      return Error("--index needs TEMPERATURE and WIND, or --chart");
    o.command = f.chart ? Command::kChart : Command::kPlain;
    return o;
  }
  if (operands.empty()) {
    if (f.json) return Error("--json needs TEMPERATURE and WIND");
    if (o.index != ChillIndex::kSiplePassel)
      return Error("--index needs TEMPERATURE and WIND, or --chart");
    o.command = Command::kFullScreen;
    return o;
  }
  std::string error;
  if (!ReadOperands(operands, o, glyphs, error)) return Error(error);
  o.command = Command::kOneShot;
  return o;
}

}  // namespace glacialis
