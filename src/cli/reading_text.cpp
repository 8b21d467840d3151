#include "cli/reading_text.h"

#include <cstdlib>
#include <string>

namespace glacialis {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The degree sign as UTF-8 or Latin-1, before a temperature's letter.
std::string_view WithoutDegree(std::string_view unit) {
  if (unit.substr(0, 2) == "\xC2\xB0") return unit.substr(2);
  if (unit.substr(0, 1) == "\xB0") return unit.substr(1);
  return unit;
}

// A unit after its number: at most one space between them.
std::string_view UnitAfter(std::string_view text, std::size_t n) {
  std::string_view unit = text.substr(n);
  if (!unit.empty() && unit[0] == ' ' && unit.size() > 1) unit.remove_prefix(1);
  return unit;
}

constexpr float kPowersOfTen[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F, 1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

}  // namespace

std::size_t ReadDecimal(std::string_view text, Decimal& d) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  d.negative = i < text.size() && text[i] == '-';
  if (d.negative) ++i;
  const std::size_t intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  std::string_view whole = text.substr(intStart, i - intStart);
  d.fraction = {};
  if (i < text.size() && text[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    d.fraction = text.substr(fracStart, i - fracStart);
    if (whole.empty() && d.fraction.empty()) return 0;  // "." alone
  } else if (whole.empty()) {
    return 0;
  }
  const std::size_t zeros = whole.find_first_not_of('0');
  d.whole = zeros == std::string_view::npos ? std::string_view() : whole.substr(zeros);
  return i;
}

void AppendDecimalText(std::string& out, const Decimal& d) {
  if (d.negative) out.push_back('-');
  if (d.whole.empty()) {
    out.push_back('0');
  } else {
    out.append(d.whole);
  }
  if (!d.fraction.empty()) {
    out.push_back('.');
    out.append(d.fraction);
  }
}

float DecimalValue(const Decimal& d) {
  // Clinger's fast path: with at most 7 digits the digits are an integer
  // that a float holds exactly (below 2^24), and so is a power of ten up to
  // 10^10; one IEEE division of the two is then correctly rounded. This is
  // the readings people type; anything longer goes to strtof.
  if (d.whole.size() + d.fraction.size() <= 7) {
    std::uint32_t digits = 0;
    for (char c : d.whole) digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
    for (char c : d.fraction) digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
    const float value = static_cast<float>(digits) / kPowersOfTen[d.fraction.size()];
    return d.negative ? -value : value;
  }
  // strtof, not the floating-point std::from_chars that libc++ lacks. The
  // program never calls setlocale, so the decimal point is the C locale's.
  std::string text;
  AppendDecimalText(text, d);
  return std::strtof(text.c_str(), nullptr);
}

bool MagnitudeAtMost(const Decimal& d, int num, int den, int limit) {
  const long long bound = static_cast<long long>(limit) * den;
  // More than 12 whole digits is beyond every bound, whatever num is.
  if (d.whole.size() > 12) return false;
  // |d| x num, digit by digit from the last: the whole part as a number,
  // and whether any fraction digit of the product is not zero.
  long long carry = 0;
  bool fractionNonZero = false;
  for (std::size_t i = d.fraction.size(); i-- > 0;) {
    const long long p = static_cast<long long>(d.fraction[i] - '0') * num + carry;
    if (p % 10 != 0) fractionNonZero = true;
    carry = p / 10;
  }
  long long whole = 0;
  for (char c : d.whole) whole = whole * 10 + (c - '0');
  whole = whole * num + carry;
  return whole < bound || (whole == bound && !fractionNonZero);
}

namespace {

// The unit after the number: in the same word, after at most one space, or
// the next word (and then the number must be the whole of its word).
bool UnitOf(std::string_view text, std::string_view unitWord, Decimal& d, std::string_view& unit) {
  const std::size_t n = ReadDecimal(text, d);
  if (n == 0) return false;
  if (unitWord.empty()) {
    unit = UnitAfter(text, n);
    return true;
  }
  unit = unitWord;
  return n == text.size();
}

bool TemperatureUnit(std::string_view unit, TempUnit& u) {
  const std::string_view letter = WithoutDegree(unit);
  if (SameLetters(letter, "F")) {
    u = TempUnit::kFahrenheit;
  } else if (SameLetters(letter, "C")) {
    u = TempUnit::kCelsius;
  } else {
    return false;
  }
  return true;
}

bool WindUnitNamed(std::string_view unit, SpeedUnit& u) {
  struct Name {
    std::string_view name;
    SpeedUnit unit;
  };
  static constexpr Name kNames[] = {
      {"mph", SpeedUnit::kMph},   {"kph", SpeedUnit::kKph},     {"km/h", SpeedUnit::kKph},
      {"kmh", SpeedUnit::kKph},   {"m/s", SpeedUnit::kMps},     {"mps", SpeedUnit::kMps},
      {"kt", SpeedUnit::kKnots},  {"kts", SpeedUnit::kKnots},   {"kn", SpeedUnit::kKnots},
      {"knot", SpeedUnit::kKnots}, {"knots", SpeedUnit::kKnots},
  };
  for (const Name& name : kNames) {
    if (SameLetters(unit, name.name)) {
      u = name.unit;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ReadTemperature(std::string_view text, std::string_view unitWord, TempUnit bare,
                     ReadingText& r) {
  std::string_view unit;
  if (!UnitOf(text, unitWord, r.temperature, unit)) return false;
  if (unit.empty()) {
    r.tempUnit = bare;
    return true;
  }
  return TemperatureUnit(unit, r.tempUnit);
}

bool ReadWind(std::string_view text, std::string_view unitWord, SpeedUnit bare, ReadingText& r) {
  std::string_view unit;
  if (!UnitOf(text, unitWord, r.wind, unit)) return false;
  if (unit.empty()) {
    r.windUnit = bare;
    return true;
  }
  return WindUnitNamed(unit, r.windUnit);
}

WordsError ReadReadingWords(const std::string_view* words, std::size_t count, TempUnit bareTemp,
                            SpeedUnit bareWind, ReadingText& r, std::size_t& at) {
  at = 0;
  if (count == 0) return WordsError::kNoTemperature;
  // A word of its own that is a unit belongs to the number before it.
  std::size_t i = 0;
  TempUnit tu{};
  SpeedUnit su{};
  Decimal d;
  const bool tempUnitWord = count > 1 && ReadDecimal(words[0], d) == words[0].size() &&
                            TemperatureUnit(words[1], tu);
  if (!ReadTemperature(words[0], tempUnitWord ? words[1] : std::string_view(), bareTemp, r)) {
    return WordsError::kNotTemperature;
  }
  i = tempUnitWord ? 2 : 1;
  if (i >= count) return WordsError::kMissingWind;
  at = i;
  const bool windUnitWord = i + 1 < count && ReadDecimal(words[i], d) == words[i].size() &&
                            WindUnitNamed(words[i + 1], su);
  if (!ReadWind(words[i], windUnitWord ? words[i + 1] : std::string_view(), bareWind, r)) {
    return WordsError::kNotWind;
  }
  i += windUnitWord ? 2 : 1;
  if (i < count) {
    at = i;
    return WordsError::kExtra;
  }
  return WordsError::kNone;
}

ReadingResult ScreenReading(const ReadingText& text, Reading& reading) {
  const SpeedScale& speed = ScaleOf(text.windUnit);
  reading.tempUnit = text.tempUnit;
  reading.windUnit = speed.screen;
  const TempScale& temp = ScaleOf(text.tempUnit);
  const Decimal& t = text.temperature;
  const bool tempInRange = t.negative ? MagnitudeAtMost(t, 1, 1, static_cast<int>(-kTempMin))
                                      : MagnitudeAtMost(t, 1, 1, static_cast<int>(temp.max));
  if (!tempInRange) return ReadingResult::kTemperatureOutOfRange;
  const float windMax = ScaleOf(speed.screen).max;
  const Decimal& w = text.wind;
  // A negative wind is out of range unless it is zero ("-0").
  const bool windInRange = w.negative ? MagnitudeAtMost(w, 1, 1, 0)
                                      : MagnitudeAtMost(w, speed.toScreen, speed.perScreen,
                                                        static_cast<int>(windMax));
  if (!windInRange) return ReadingResult::kWindOutOfRange;
  reading.temperature = DecimalValue(t);
  float v = DecimalValue(w);
  if (speed.toScreen != speed.perScreen) {
    // The exact factor, in double, rounded once; a speed within the range
    // as typed stays within it once rounded.
    const double screen = static_cast<double>(v) * speed.toScreen / speed.perScreen;
    v = screen > static_cast<double>(windMax) ? windMax : static_cast<float>(screen);
  }
  reading.windSpeed = v == 0 ? 0.0F : v;  // "-0" is calm, not a negative zero
  return ReadingResult::kShown;
}

std::string SpeedLimitText(SpeedUnit unit) {
  const SpeedScale& speed = ScaleOf(unit);
  const auto max = static_cast<long long>(ScaleOf(speed.screen).max);
  const long long hundredths = max * 100 * speed.perScreen / speed.toScreen;  // rounded down
  std::string text = std::to_string(hundredths / 100);
  const long long cents = hundredths % 100;
  if (cents != 0) {
    text.push_back('.');
    text.push_back(static_cast<char>('0' + cents / 10));
    if (cents % 10 != 0) text.push_back(static_cast<char>('0' + cents % 10));
  }
  return text;
}

}  // namespace glacialis
