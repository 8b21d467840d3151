#include "cli/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace glacialis {

namespace {

Options Error(std::string message) {
  Options o;
  o.command = Command::kUsageError;
  o.error = std::move(message);
  return o;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A decimal number at the start of `text`: sign, digits, an optional
// fraction. Returns how many characters it took, 0 for none; `value` is the
// nearest single-precision number, an infinity beyond the largest (which
// is out of every range), and `shown` the number as given without a '+'
// or leading zeros: "+007.50" is "7.50", ".5" is "0.5", "5." is "5".
std::size_t Number(std::string_view text, float& value, std::string& shown) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const std::string_view whole = text.substr(intStart, i - intStart);
  std::string_view fraction;
  const bool point = i < text.size() && text[i] == '.';
  if (point) {
    const std::size_t fracStart = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    fraction = text.substr(fracStart, i - fracStart);
  }
  if (whole.empty() && fraction.empty()) return 0;
  const std::size_t zeros = whole.find_first_not_of('0');
  shown.clear();
  if (negative) shown.push_back('-');
  if (zeros == std::string_view::npos) {
    shown.push_back('0');
  } else {
    shown.append(whole.substr(zeros));
  }
  if (!fraction.empty()) {
    shown.push_back('.');
    shown.append(fraction);
  }
  // strtof, not the floating-point std::from_chars that libc++ lacks: the
  // nearest single-precision value. The program never calls setlocale, so
  // the decimal point is the C locale's '.'. An overflow gives an infinity
  // (ERANGE), which no range holds; an underflow the nearest value, zero.
  char* end = nullptr;
  errno = 0;
  value = std::strtof(shown.c_str(), &end);
  if (end != shown.c_str() + shown.size()) return 0;
  return i;
}

// The degree sign as UTF-8 or Latin-1, before a temperature's letter.
std::string_view WithoutDegree(std::string_view unit) {
  if (unit.substr(0, 2) == "\xC2\xB0") return unit.substr(2);
  if (unit.substr(0, 1) == "\xB0") return unit.substr(1);
  return unit;
}

bool ParseTemperature(std::string_view text, bool celsius, Reading& r, std::string& shown) {
  const std::size_t n = Number(text, r.temperature, shown);
  if (n == 0) return false;
  const std::string_view unit = text.substr(n);
  const std::string_view letter = WithoutDegree(unit);
  if (unit.empty()) {
    r.tempUnit = celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  } else if (SameLetters(letter, "F")) {
    r.tempUnit = TempUnit::kFahrenheit;
  } else if (SameLetters(letter, "C")) {
    r.tempUnit = TempUnit::kCelsius;
  } else {
    return false;
  }
  return true;
}

bool ParseWind(std::string_view text, bool kph, Reading& r, std::string& shown) {
  const std::size_t n = Number(text, r.windSpeed, shown);
  if (n == 0) return false;
  const std::string_view unit = text.substr(n);
  if (unit.empty()) {
    r.windUnit = kph ? WindUnit::kKph : WindUnit::kMph;
  } else if (SameLetters(unit, "mph")) {
    r.windUnit = WindUnit::kMph;
  } else if (SameLetters(unit, "kph") || SameLetters(unit, "km/h")) {
    r.windUnit = WindUnit::kKph;
  } else {
    return false;
  }
  return true;
}

// "-5", "-40C", "-.5": a value, never an option.
bool LooksNumeric(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '-' && ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

// The long options' values, beyond any character a short option could be.
enum LongOption : int {
  kJson = 256,
  kChart,
  kCelsius,
  kKph,
  kPlain,
  kColor,
  kIndex,
};

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"json", no_argument, nullptr, kJson},
    {"chart", no_argument, nullptr, kChart},
    {"celsius", no_argument, nullptr, kCelsius},
    {"kph", no_argument, nullptr, kKph},
    {"plain", no_argument, nullptr, kPlain},
    {"color", optional_argument, nullptr, kColor},
    {"colour", optional_argument, nullptr, kColor},
    {"index", required_argument, nullptr, kIndex},
    {nullptr, 0, nullptr, 0},
};

// getopt_long is told to be quiet (opterr 0) and the errors are worded here
// as glibc words them, so that they read the same on every system.
std::string LongOptionError(std::string_view arg) {
  const std::string_view name = arg.substr(
      2, arg.find('=') == std::string_view::npos ? std::string_view::npos : arg.find('=') - 2);
  std::string possibilities;
  int matches = 0;
  int lastVal = 0;
  for (const option& o : kLongOptions) {
    if (o.name == nullptr || std::string_view(o.name).substr(0, name.size()) != name) continue;
    possibilities += std::string(" '--") + o.name + "'";
    if (o.val != lastVal) ++matches;
    lastVal = o.val;
  }
  if (matches > 1) {
    return "option '" + std::string(arg) + "' is ambiguous; possibilities:" + possibilities;
  }
  return "unrecognized option '" + std::string(arg) + "'";
}

const char* LongName(int val) {
  for (const option& o : kLongOptions) {
    if (o.val == val) return o.name;
  }
  return "";
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
  Options o;
  bool help = false;
  bool version = false;
  bool chart = false;
  bool plain = false;
  // The arguments for getopt_long, with every negative number before "--"
  // taken out and its place kept by a stand-in that is no option ("\x01"
  // and its index): getopt_long would read "-5" as the option -5. An
  // argument that follows "--index" on its own is that option's.
  std::vector<std::string> args = {kProgramName};
  std::vector<std::string> numbers;
  bool ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const std::string_view before = i > 1 ? std::string_view(argv[i - 1]) : std::string_view();
    const bool indexValue =
        before.size() >= 3 && before.size() <= 7 && std::string_view("--index").starts_with(before);
    if (!ended && LooksNumeric(arg) && !indexValue) {
      std::string standIn(1, '\x01');
      standIn.append(std::to_string(numbers.size()));
      args.push_back(std::move(standIn));
      numbers.emplace_back(arg);
    } else {
      args.emplace_back(arg);
    }
    if (arg == "--") ended = true;
  }
  const auto original = [&numbers](const char* a) {
    const std::string_view s = a;
    if (!s.empty() && s[0] == '\x01') return numbers[std::stoul(std::string(s.substr(1)))];
    return std::string(s);
  };
  std::vector<char*> cargs;
  cargs.reserve(args.size() + 1);
  for (std::string& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  const int count = static_cast<int>(args.size());

  opterr = 0;
#if defined(__GLIBC__)
  optind = 0;  // glibc's way to start afresh
#else
  optreset = 1;  // the BSDs' and musl's
  optind = 1;
#endif
  for (;;) {
    // The element being read when the call starts: a long option is read
    // whole in one call, short ones one letter a call.
    const int element = optind == 0 ? 1 : optind;
    const int c = getopt_long(count, cargs.data(), ":hV", kLongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'h': help = true; break;
      case 'V': version = true; break;
      case kJson: o.json = true; break;
      case kChart: chart = true; break;
      case kCelsius: o.celsius = true; break;
      case kKph: o.kph = true; break;
      case kPlain: plain = true; break;
      case kColor: {
        const std::string when = optarg == nullptr ? "always" : original(optarg);
        if (when == "auto") {
          o.color = ColorChoice::kAuto;
        } else if (when == "always" || when == "yes" || when == "force") {
          o.color = ColorChoice::kAlways;
        } else if (when == "never" || when == "no" || when == "none") {
          o.color = ColorChoice::kNever;
        } else {
          return Error("invalid argument '" + when + "' for '--color' (auto, always or never)");
        }
        break;
      }
      case kIndex: {
        const std::string which = original(optarg);
        if (which == "2001") {
          o.index = ChillIndex::k2001;
        } else if (which == "siple-passel" || which == "1945") {
          o.index = ChillIndex::kSiplePassel;
        } else {
          return Error("invalid argument '" + which + "' for '--index' (siple-passel or 2001)");
        }
        break;
      }
      case ':':
        return Error(std::string("option '--") + LongName(optopt) + "' requires an argument");
      default: {  // '?'
        const std::string arg = original(cargs[static_cast<std::size_t>(element)]);
        if (arg.rfind("--", 0) != 0) {
          return Error(std::string("invalid option -- '") + static_cast<char>(optopt) + "'");
        }
        if (optopt != 0) {
          return Error(std::string("option '--") + LongName(optopt) +
                       "' doesn't allow an argument");
        }
        return Error(LongOptionError(arg));
      }
    }
  }
  std::vector<std::string> values;
  for (int i = optind; i < count; ++i)
    values.push_back(original(cargs[static_cast<std::size_t>(i)]));

  if (help) {
    o.command = Command::kHelp;
    return o;
  }
  if (version) {
    o.command = Command::kVersion;
    return o;
  }
  if (values.size() > 2) return Error("extra argument '" + values[2] + "'");
  if (chart || plain) {
    if (chart && plain) return Error("--chart and --plain cannot be used together");
    if (!values.empty()) {
      return Error(std::string(chart ? "--chart" : "--plain") + " takes no TEMPERATURE or WIND");
    }
    if (o.json) return Error("--json needs TEMPERATURE and WIND");
    o.command = chart ? Command::kChart : Command::kPlain;
    return o;
  }
  if (values.empty()) {
    if (o.json) return Error("--json needs TEMPERATURE and WIND");
    if (o.index != ChillIndex::kSiplePassel)
      return Error("--index needs TEMPERATURE and WIND, or --chart");
    o.command = Command::kFullScreen;
    return o;
  }
  if (values.size() == 1) return Error("missing WIND after '" + values[0] + "'");
  if (!ParseTemperature(values[0], o.celsius, o.reading, o.temperatureText)) {
    return Error("'" + values[0] + "' is not a temperature (e.g. 30, -5C, 10.5F)");
  }
  if (!ParseWind(values[1], o.kph, o.reading, o.windText)) {
    return Error("'" + values[1] + "' is not a wind speed (e.g. 10, 20kph, 15mph)");
  }
  o.command = Command::kOneShot;
  return o;
}

}  // namespace glacialis
