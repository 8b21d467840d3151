#include "cli/options.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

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
// fraction. Returns how many characters it took, 0 for none.
std::size_t Number(std::string_view text, float& value) {
  std::size_t i = 0;
  const bool plus = !text.empty() && text[0] == '+';
  if (plus) ++i;
  const std::size_t start = i;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  // strtof, not the floating-point std::from_chars that libc++ lacks: the
  // nearest single-precision value, as from_chars gives it. The program
  // never calls setlocale, so the decimal point is the C locale's '.'.
  const std::string digitsOnly(text.substr(start, i - start));
  char* end = nullptr;
  errno = 0;
  value = std::strtof(digitsOnly.c_str(), &end);
  if (errno == ERANGE || end != digitsOnly.c_str() + digitsOnly.size()) return 0;
  return i;
}

// The degree sign as UTF-8 or Latin-1, before a temperature's letter.
std::string_view WithoutDegree(std::string_view unit) {
  if (unit.substr(0, 2) == "\xC2\xB0") return unit.substr(2);
  if (unit.substr(0, 1) == "\xB0") return unit.substr(1);
  return unit;
}

bool ParseTemperature(std::string_view text, bool celsius, Reading& r) {
  const std::size_t n = Number(text, r.temperature);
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

bool ParseWind(std::string_view text, bool kph, Reading& r) {
  const std::size_t n = Number(text, r.windSpeed);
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

bool LooksNumeric(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '-' && ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
  Options o;
  bool help = false;
  bool version = false;
  bool chart = false;
  bool plain = false;
  std::string_view values[2];
  int valueCount = 0;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-" || LooksNumeric(arg)) {
      if (valueCount == 2) return Error("extra argument '" + std::string(arg) + "'");
      values[valueCount++] = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "-V" || arg == "--version") {
      version = true;
    } else if (arg == "--json") {
      o.json = true;
    } else if (arg == "--chart") {
      chart = true;
    } else if (arg == "--celsius") {
      o.celsius = true;
    } else if (arg == "--kph") {
      o.kph = true;
    } else if (arg == "--plain") {
      plain = true;
    } else if (arg == "--color" || arg == "--colour" || arg.rfind("--color=", 0) == 0 ||
               arg.rfind("--colour=", 0) == 0) {
      const std::size_t eq = arg.find('=');
      const std::string_view when = eq == std::string_view::npos ? "always" : arg.substr(eq + 1);
      if (when == "auto") {
        o.color = ColorChoice::kAuto;
      } else if (when == "always" || when == "yes" || when == "force") {
        o.color = ColorChoice::kAlways;
      } else if (when == "never" || when == "no" || when == "none") {
        o.color = ColorChoice::kNever;
      } else {
        return Error("invalid argument '" + std::string(when) +
                     "' for '--color' (auto, always or never)");
      }
    } else if (arg == "--index" || arg.rfind("--index=", 0) == 0) {
      std::string_view which;
      if (arg == "--index") {
        if (i + 1 == argc) return Error("option '--index' requires an argument");
        which = argv[++i];
      } else {
        which = arg.substr(8);
      }
      if (which == "2001") {
        o.index = ChillIndex::k2001;
      } else if (which == "siple-passel" || which == "1945") {
        o.index = ChillIndex::kSiplePassel;
      } else {
        return Error("invalid argument '" + std::string(which) +
                     "' for '--index' (siple-passel or 2001)");
      }
    } else {
      return Error(
          std::string(arg.rfind("--", 0) == 0 ? "unrecognized option '" : "invalid option '") +
          std::string(arg) + "'");
    }
  }
  if (help) {
    o.command = Command::kHelp;
    return o;
  }
  if (version) {
    o.command = Command::kVersion;
    return o;
  }
  if (chart || plain) {
    if (chart && plain) return Error("--chart and --plain cannot be used together");
    if (valueCount != 0) {
      return Error(std::string(chart ? "--chart" : "--plain") + " takes no TEMPERATURE or WIND");
    }
    if (o.json) return Error("--json needs TEMPERATURE and WIND");
    o.command = chart ? Command::kChart : Command::kPlain;
    return o;
  }
  if (valueCount == 0) {
    if (o.json) return Error("--json needs TEMPERATURE and WIND");
    if (o.index != ChillIndex::kSiplePassel)
      return Error("--index needs TEMPERATURE and WIND, or --chart");
    o.command = Command::kFullScreen;
    return o;
  }
  if (valueCount == 1) return Error("missing WIND after '" + std::string(values[0]) + "'");
  if (!ParseTemperature(values[0], o.celsius, o.reading)) {
    return Error("'" + std::string(values[0]) + "' is not a temperature (e.g. 30, -5C, 10.5F)");
  }
  if (!ParseWind(values[1], o.kph, o.reading)) {
    return Error("'" + std::string(values[1]) + "' is not a wind speed (e.g. 10, 20kph, 15mph)");
  }
  o.command = Command::kOneShot;
  return o;
}

}  // namespace glacialis
