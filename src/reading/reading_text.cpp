#include "reading/reading_text.h"

#include <cstdlib>
#include <string>

#include "reading/letters.h"
#include "words/quote.h"
#include "words/said.h"

namespace glacialis {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

constexpr float kPowersOfTen[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                  1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

}  // namespace

float PowerOfTen(std::size_t k) { return kPowersOfTen[k]; }

std::size_t ReadDecimal(std::string_view text, Decimal& d) {
  // Over pointers, once: the batch filter reads two of these a line.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  if (p < end && *p == '+') ++p;
  d.negative = p < end && *p == '-';
  if (d.negative) ++p;
  // The digits as one integer too, while they fit (see Decimal::small).
  std::uint64_t digits = 0;
  const char* const wholeStart = p;
  while (p < end && IsDigit(*p)) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
  const char* const wholeEnd = p;
  const char* fractionStart = p;
  if (p < end && *p == '.') {
    fractionStart = ++p;
    while (p < end && IsDigit(*p) && p - fractionStart < 16) {
      digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
    }
    while (p < end && IsDigit(*p)) ++p;
    if (wholeStart == wholeEnd && fractionStart == p) return 0;  // "." alone
  } else if (wholeStart == wholeEnd) {
    return 0;
  }
  const char* significant = wholeStart;
  while (significant < wholeEnd && *significant == '0') ++significant;
  const auto length = [](const char* a, const char* b) { return static_cast<std::size_t>(b - a); };
  d.whole = std::string_view(significant, length(significant, wholeEnd));
  d.fraction = std::string_view(fractionStart, length(fractionStart, p));
  d.small = d.whole.size() + d.fraction.size() <= 15 && d.fraction.size() <= 9;
  d.digits = d.small ? digits : 0;
  d.text = std::string_view(begin, length(begin, p));
  // As typed is as shown: no '+', no leading zero but a lone one before
  // the point, digits before and after any point.
  const bool wholeShown =
      significant == wholeStart ? wholeStart != wholeEnd : length(wholeStart, wholeEnd) == 1;
  d.canonical = *begin != '+' && wholeShown && p[-1] != '.';
  return length(begin, p);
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
  if (d.small && d.whole.size() + d.fraction.size() <= 7) {
    const float value = static_cast<float>(d.digits) / kPowersOfTen[d.fraction.size()];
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
  if (d.small) {
    // digits x num <= bound x 10^fraction, in 64 bits: the digits are
    // below 10^15 and num below 10^4; the bound below 10^7, times 10^9.
    long long scaled = bound;
    for (std::size_t k = 0; k < d.fraction.size(); ++k) scaled *= 10;
    return static_cast<long long>(d.digits) * num <= scaled;
  }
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

bool TemperatureUnitNamed(std::string_view unit, TempUnit& u) {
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
  static constexpr SpeedName kNames[] = {
      {"mph", SpeedUnit::kMph},    {"kph", SpeedUnit::kKph},     {"km/h", SpeedUnit::kKph},
      {"kmh", SpeedUnit::kKph},    {"m/s", SpeedUnit::kMps},     {"mps", SpeedUnit::kMps},
      {"kt", SpeedUnit::kKnots},   {"kts", SpeedUnit::kKnots},   {"kn", SpeedUnit::kKnots},
      {"knot", SpeedUnit::kKnots}, {"knots", SpeedUnit::kKnots},
  };
  return FindSpeedName(kNames, unit, u);
}

std::size_t TemperatureWordCount(const std::string_view* words, std::size_t count) {
  if (count < 2) return count;
  Decimal d;
  TempUnit unit{};
  return ReadDecimal(words[0], d) == words[0].size() && TemperatureUnitNamed(words[1], unit) ? 2
                                                                                             : 1;
}

WordsError ReadReadingWords(const std::string_view* words, std::size_t count, TempUnit bareTemp,
                            SpeedUnit bareWind, ReadingText& r, std::size_t& at) {
  // Each number read once: the hot path of the batch filter.
  at = 0;
  if (count == 0) return WordsError::kNoTemperature;
  const std::size_t n0 = ReadDecimal(words[0], r.temperature);
  if (n0 == 0) return WordsError::kNotTemperature;
  std::size_t i = 1;
  r.tempBare = false;
  r.windBare = false;
  // A word of its own that is a unit belongs to the number before it.
  if (n0 == words[0].size() && count > 1 && TemperatureUnitNamed(words[1], r.tempUnit)) {
    i = 2;
  } else {
    const std::string_view unit = UnitAfter(words[0], n0);
    if (unit.empty()) {
      r.tempBare = true;
      r.tempUnit = bareTemp;
    } else if (!TemperatureUnitNamed(unit, r.tempUnit)) {
      return WordsError::kNotTemperature;
    }
  }
  if (i >= count) return WordsError::kMissingWind;
  at = i;
  const std::size_t n1 = ReadDecimal(words[i], r.wind);
  if (n1 == 0) return WordsError::kNotWind;
  if (n1 == words[i].size() && i + 1 < count && WindUnitNamed(words[i + 1], r.windUnit)) {
    i += 2;
  } else {
    const std::string_view unit = UnitAfter(words[i], n1);
    if (unit.empty()) {
      r.windBare = true;
      r.windUnit = bareWind;
    } else if (!WindUnitNamed(unit, r.windUnit)) {
      return WordsError::kNotWind;
    }
    ++i;
  }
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
  const bool windInRange =
      w.negative ? MagnitudeAtMost(w, 1, 1, 0)
                 : MagnitudeAtMost(w, speed.toScreen, speed.perScreen, static_cast<int>(windMax));
  if (!windInRange) return ReadingResult::kWindOutOfRange;
  reading.temperature = DecimalValue(t);
  reading.windSpeed = ScreenSpeed(DecimalValue(w), text.windUnit);
  return ReadingResult::kShown;
}

std::string WindLimitText(ChillIndex index, SpeedUnit unit) {
  if (index == ChillIndex::k2001) return std::to_string(WindLimit2001(unit));
  return SpeedLimitText(unit);
}

ReadingResult IndexReading(const ReadingText& text, ChillIndex index, Reading& reading) {
  if (index != ChillIndex::k2001) return ScreenReading(text, reading);
  const SpeedScale& speed = ScaleOf(text.windUnit);
  reading.tempUnit = text.tempUnit;
  reading.windUnit = speed.screen;
  const TemperatureRange range = TemperatureRangeOf(index, text.tempUnit);
  const Decimal& t = text.temperature;
  const bool tempInRange = t.negative ? MagnitudeAtMost(t, 1, 1, -range.lowest)
                                      : MagnitudeAtMost(t, 1, 1, range.highest);
  if (!tempInRange) return ReadingResult::kTemperatureOutOfRange;
  const Decimal& w = text.wind;
  const bool windInRange = MagnitudeAtMost(w, 1, 1, w.negative ? 0 : WindLimit2001(text.windUnit));
  if (!windInRange) return ReadingResult::kWindOutOfRange;
  reading.temperature = DecimalValue(t);
  reading.windSpeed = IndexSpeed(DecimalValue(w), text.windUnit);
  return ReadingResult::kShown;
}

ReadingResult FileReading(const ReadingText& text, ChillIndex index, Reading& reading, bool& warm) {
  warm = false;
  const ReadingResult result = IndexReading(text, index, reading);
  if (index != ChillIndex::kSiplePassel || result != ReadingResult::kTemperatureOutOfRange) {
    return result;
  }
  const Decimal& t = text.temperature;
  if (t.negative || !MagnitudeAtMost(t, 1, 1, FileTemperatureRange(text.tempUnit).highest)) {
    return result;
  }
  // Too warm for the screen's index, within a file's readings: its wind
  // still within the screen's, as any reading's.
  ReadingText cool = text;
  (void)ReadDecimal("0", cool.temperature);
  const ReadingResult wind = ScreenReading(cool, reading);
  warm = wind == ReadingResult::kShown;
  return wind;
}

std::string SpeedLimitText(SpeedUnit unit) {
  const int hundredths = MaxHundredths(unit);
  std::string text = std::to_string(hundredths / 100);
  const int cents = hundredths % 100;
  if (cents != 0) {
    text.push_back('.');
    text.push_back(static_cast<char>('0' + cents / 10));
    if (cents % 10 != 0) text.push_back(static_cast<char>('0' + cents % 10));
  }
  return text;
}

std::string WordsErrorText(WordsError e, const std::string_view* words, std::size_t count,
                           std::size_t at, GlyphMode glyphs, Language language, QuoteWhen quoting) {
  const auto said = [&](std::string_view pattern, std::string_view word) {
    return Format(pattern, {Quote(word, glyphs, quoting)});
  };
  switch (e) {
    case WordsError::kNone: break;
    case WordsError::kNoTemperature: return Said(language, glyphs, "missing TEMPERATURE and WIND");
    case WordsError::kMissingWind:
      return said(Said(language, glyphs, "missing WIND after %1"), words[count - 1]);
    case WordsError::kNotTemperature:
      return said(Said(language, glyphs, "%1 is not a temperature (e.g. 30, -5C, 10.5F)"),
                  words[0]);
    case WordsError::kNotWind:
      return said(
          Said(language, glyphs, "%1 is not a wind speed (e.g. 10, 20kph, 15mph, 5m/s, 12kt)"),
          words[at]);
    case WordsError::kExtra: return said(Said(language, glyphs, "extra argument %1"), words[at]);
  }
  return "";
}

}  // namespace glacialis
