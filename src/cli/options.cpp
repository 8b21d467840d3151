#include "cli/options.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "words/mark.h"
#include "words/quote.h"
#include "words/said.h"

namespace glacialis {

namespace {

using enum OptionId;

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
  Language language;
  QuoteWhen quoting;
  std::string error;  // the first error met, if any
  // The first error: `english` in the reader's language, its %1 (and %2)
  // the words given.
  bool Reject(std::string_view english, std::initializer_list<std::string_view> args) {
    if (error.empty()) error = SaidWith(language, glyphs, english, args);
    return false;
  }
  std::string Q(std::string_view text) const { return Quote(text, glyphs, quoting); }
};

// The long option named by `name` (an abbreviation or the whole name):
// nullptr, with the error, where none or more than one is.
const OptionSpec* FindLong(Parser& p, std::string_view arg, std::string_view name) {
  std::string possibilities;
  const OptionSpec* found = nullptr;
  bool ambiguous = false;
  for (const OptionSpec& o : kOptions) {
    if (o.name == name) return &o;  // the whole name wins over abbreviations
    if (o.name.substr(0, name.size()) != name) continue;
    possibilities += " '--" + std::string(o.name) + "'";
    if (found != nullptr && found->id != o.id) ambiguous = true;
    if (found == nullptr) found = &o;
  }
  if (ambiguous) {
    p.Reject("option %1 is ambiguous; possibilities:%2", {p.Q(arg), possibilities});
    return nullptr;
  }
  if (found == nullptr) p.Reject("unrecognized option %1", {p.Q(arg)});
  return found;
}

// Which options were given, by OptionId.
struct Flags {
  bool given[static_cast<std::size_t>(kFirstLine) + 1] = {};
  int speedOptions = 0;  // how many of --mph, --kph, --mps and --knots differ
  bool operator[](OptionId id) const { return given[static_cast<std::size_t>(id)]; }
};

std::string Dashed(OptionId id) {
  for (const OptionSpec& o : kOptions) {
    if (o.id == id) return "--" + std::string(o.name);
  }
  return "";
}

// One option with its value (null for none); false on an error.
bool Apply(Parser& p, const OptionSpec& spec, const std::string* value, Options& o, Flags& f) {
  f.given[static_cast<std::size_t>(spec.id)] = true;
  switch (spec.id) {
    case kCelsius:
    case kFahrenheit:
      o.tempUnit = spec.id == kCelsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
      o.tempUnitGiven = true;
      break;
    case kMph:
    case kKph:
    case kMps:
    case kKnots: {
      const SpeedUnit unit = spec.id == kMph   ? SpeedUnit::kMph
                             : spec.id == kKph ? SpeedUnit::kKph
                             : spec.id == kMps ? SpeedUnit::kMps
                                               : SpeedUnit::kKnots;
      if (f.speedOptions == 0 || o.speed != unit) ++f.speedOptions;
      o.speed = unit;
      o.speedGiven = true;
      break;
    }
    case kNoCsvHeader: o.csvHeader = false; break;
    case kFirstLine: {
      // A line's number from 1, as messages and records give it.
      std::int64_t n = 0;
      bool number = !value->empty() && value->size() <= 18;
      for (const char c : *value) {
        number = number && c >= '0' && c <= '9';
        if (number) n = n * 10 + (c - '0');
      }
      if (!number || n == 0) {
        return p.Reject("invalid argument %1 for '--first-line' (a line's number from 1)",
                        {p.Q(*value)});
      }
      o.firstLine = n;
      break;
    }
    case kColor: {
      if (value == nullptr) {
        o.color = ColorChoice::kAlways;
        break;
      }
      const ColorWord* w = FindColorWord(*value);
      if (w == nullptr) {
        return p.Reject("invalid argument %1 for '--color' (auto, always or never)", {p.Q(*value)});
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
        return p.Reject("invalid argument %1 for '--index' (siple-passel or 2001)", {p.Q(*value)});
      }
      break;
    case kTemperatureColumn: o.temperatureColumn = *value; break;
    case kWindColumn: o.windColumn = *value; break;
    case kNoHeader: o.noHeader = true; break;
    default: break;  // a flag alone
  }
  return true;
}

// -hV: short options, bundled.
bool ReadShortOptions(Parser& p, std::string_view arg, Options& o, Flags& f) {
  for (std::size_t k = 1; k < arg.size(); ++k) {
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : kOptions) {
      if (s.shortName != 0 && s.shortName == arg[k]) spec = &s;
    }
    if (spec == nullptr) return p.Reject("invalid option -- %1", {p.Q(arg.substr(k, 1))});
    if (!Apply(p, *spec, nullptr, o, f)) return false;
  }
  return true;
}

// --name, --name=value, or --name value for a required value (the next
// argument, whatever it looks like); `i` moves past what it took.
bool ReadLongOption(Parser& p, int argc, const char* const* argv, int& i, Options& o, Flags& f) {
  const std::string_view arg = argv[i];
  const std::size_t eq = arg.find('=');
  const std::string_view name = arg.substr(2, eq == std::string_view::npos ? eq : eq - 2);
  const OptionSpec* spec = FindLong(p, arg, name);
  if (spec == nullptr) return false;
  const std::string full = "'--" + std::string(spec->name) + "'";
  std::string value;
  const bool hasValue = eq != std::string_view::npos;
  if (hasValue) value = std::string(arg.substr(eq + 1));
  if (spec->arg == Arg::kNone && hasValue) {
    return p.Reject("option %1 doesn't allow an argument", {full});
  }
  if (spec->arg == Arg::kRequired && !hasValue) {
    if (i + 1 >= argc) return p.Reject("option %1 requires an argument", {full});
    value = argv[++i];
  }
  // "--color always": the value of an optional argument is only ever
  // given after '='; a value word on its own is that mistake.
  if (spec->arg == Arg::kOptional && !hasValue && i + 1 < argc &&
      FindColorWord(argv[i + 1]) != nullptr) {
    std::string form = "--";
    form.append(spec->name).append("=").append(FindColorWord(argv[i + 1])->word);
    return p.Reject("option %1 takes its value after '=': %2", {full, form});
  }
  const bool valued = hasValue || spec->arg == Arg::kRequired;
  return Apply(p, *spec, valued ? &value : nullptr, o, f);
}

// The options and the operands, by the GNU conventions; false on the
// first error, which `p` holds.
bool ReadArguments(Parser& p, int argc, const char* const* argv, Options& o, Flags& f,
                   std::vector<std::string_view>& operands, std::vector<int>& operandAt) {
  bool ended = false;  // after "--"
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (ended || arg == "-" || arg.empty() || arg[0] != '-' || LooksNumeric(arg)) {
      operands.push_back(arg);
      operandAt.push_back(i);
    } else if (arg == "--") {
      ended = true;
    } else if (arg[1] != '-') {
      if (!ReadShortOptions(p, arg, o, f)) return false;
    } else if (!ReadLongOption(p, argc, argv, i, o, f)) {
      return false;
    }
  }
  return true;
}

Options Error(std::string message) {
  Options o;
  o.command = Command::kUsageError;
  o.error = std::move(message);
  return o;
}

// The first pair of options given that the table says cannot be given
// together (its rows in order, each row's conflicts in order): false for
// none.
bool FirstConflict(const Flags& f, OptionId& a, OptionId& b) {
  for (const OptionSpec& row : kOptions) {
    if (!f[row.id]) continue;
    for (std::size_t at = 0; at < row.conflicts.size();) {
      const std::size_t end = row.conflicts.find(' ', at);
      const std::string_view name = row.conflicts.substr(at + 2, end - at - 2);
      for (const OptionSpec& other : kOptions) {
        if (other.name == name && f[other.id]) {
          a = row.id;
          b = other.id;
          return true;
        }
      }
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
  }
  return false;
}

// A usage error in the reader's language, its %1 and %2 the words given.
Options Error(const Parser& p, std::string_view english,
              std::initializer_list<std::string_view> args) {
  return Error(SaidWith(p.language, p.glyphs, english, args));
}

// `what` is an option, or words of the usage marked for translation.
Options Needs(const Parser& p, OptionId id, std::string_view what) {
  return Error(p, "%1 needs %2", {Dashed(id), Said(p.language, p.glyphs, what)});
}

// What the options given ask for: the command, or the usage error.
Options Decide(Options o, const Flags& f, const std::vector<std::string_view>& operands,
               const std::vector<int>& operandAt, GlyphMode glyphs, Language language,
               QuoteWhen quoting) {
  if (f[kHelp]) {
    o.command = Command::kHelp;
    return o;
  }
  if (f[kVersion]) {
    o.command = Command::kVersion;
    return o;
  }
  const Parser p{glyphs, language, quoting, {}};
  if (f.speedOptions > 1) {
    return Error(p, "--mph, --kph, --mps and --knots cannot be used together", {});
  }
  if (OptionId a{}, b{}; FirstConflict(f, a, b)) {
    return Error(p, "%1 and %2 cannot be used together", {Dashed(a), Dashed(b)});
  }
  o.format = f[kJson]  ? AnswerFormat::kJson
             : f[kCsv] ? AnswerFormat::kCsv
                       : AnswerFormat::kSentence;
  for (const OptionId batchOnly : {kCsv, kTemperatureColumn, kWindColumn, kNoHeader, kFirstLine}) {
    if (f[batchOnly] && !f[kBatch]) return Needs(p, batchOnly, "--batch");
  }
  if (f[kNoCsvHeader] && !f[kCsv]) return Needs(p, kNoCsvHeader, "--csv");
  if (f[kBatch]) {
    for (std::string_view file : operands) o.files.emplace_back(file);
    o.fileArgs = operandAt;
    o.command = Command::kBatch;
    return o;
  }
  const bool screen = !f[kChart] && operands.empty();  // the screen, or --plain
  if (f[kChart] || f[kPlain]) {
    if (!operands.empty())
      return Error(p, "%1 takes no TEMPERATURE or WIND", {Dashed(f[kChart] ? kChart : kPlain)});
  }
  if (f[kJson] && (f[kChart] || f[kPlain] || operands.empty())) {
    return Needs(p, kJson, N_("TEMPERATURE and WIND"));
  }
  // The screen and the line mode have their own index only.
  if (screen && o.index != ChillIndex::kSiplePassel) {
    return Needs(p, kIndex, N_("TEMPERATURE and WIND, or --chart"));
  }
  if (f[kChart] || f[kPlain] || operands.empty()) {
    o.command = f[kChart] ? Command::kChart : f[kPlain] ? Command::kPlain : Command::kFullScreen;
    return o;
  }
  o.readingWords.assign(operands.begin(), operands.end());
  o.command = Command::kOneShot;
  return o;
}

}  // namespace

std::vector<std::string_view> LongOptionNames() {
  std::vector<std::string_view> names;
  for (const OptionSpec& o : kOptions) names.push_back(o.name);
  return names;
}

std::vector<const OptionSpec*> ListedOptions() {
  std::vector<const OptionSpec*> listed;
  for (int rank = 1;; ++rank) {
    const OptionSpec* found = nullptr;
    for (const OptionSpec& o : kOptions) {
      if (o.rank == rank) found = &o;
    }
    if (found == nullptr) return listed;
    listed.push_back(found);
  }
}

Options ParseOptions(int argc, const char* const* argv, GlyphMode glyphs, Language language,
                     QuoteWhen quoting) {
  Options o;
  Flags f;
  Parser p{glyphs, language, quoting, {}};
  std::vector<std::string_view> operands;
  std::vector<int> operandAt;
  if (!ReadArguments(p, argc, argv, o, f, operands, operandAt)) return Error(p.error);
  return Decide(o, f, operands, operandAt, glyphs, language, quoting);
}

}  // namespace glacialis
