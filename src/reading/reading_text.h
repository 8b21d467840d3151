// A reading as people type it: "30", "-5C", "-40°F", "20kph", "10 m/s",
// "15kt". The numbers are read as decimals and kept as typed, so that a
// range is decided on the decimal itself (50.000001 is above 50 even though
// the nearest single-precision number is 50) and the answer echoes what was
// typed. Shared by the command line and the batch filter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arith/answer.h"
#include "console/cp437.h"
#include "reading/letters.h"
#include "words/quote.h"
#include "words/words.h"

namespace glacialis {

// A decimal number as typed: a sign, the whole part without its leading
// zeros (empty for 0) and the fraction's digits (empty for none).
struct Decimal {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  std::string_view text;   // the characters it was read from
  bool canonical = false;  // text is already as AppendDecimalText writes it
  // At most 15 digits without the leading zeros, at most 9 of them after
  // the point (every reading people type): then `digits` is all of them as
  // one integer, "30.25" 3025.
  bool small = false;
  std::uint64_t digits = 0;
};

// The decimal at the start of `text` ("+007.50", "-.5", "5."): how many
// characters it took, 0 for none.
std::size_t ReadDecimal(std::string_view text, Decimal& d);
// The decimal as the answers echo it: no '+', no leading zeros, the
// fraction as typed: "+007.50" is "7.50", ".5" is "0.5", "5." is "5".
void AppendDecimalText(std::string& out, const Decimal& d);
// The nearest single-precision number (an infinity beyond the largest).
float DecimalValue(const Decimal& d);
// Whether |d| x num / den <= limit, decided on the decimal digits exactly.
// Pre: num, den >= 1; 0 <= limit <= 1e6.
bool MagnitudeAtMost(const Decimal& d, int num, int den, int limit);

// A reading's text taken apart: the two numbers as typed and their units.
struct ReadingText {
  Decimal temperature;
  TempUnit tempUnit = TempUnit::kFahrenheit;
  Decimal wind;
  SpeedUnit windUnit = SpeedUnit::kMph;
  // A number typed without its unit, read in the bare one given.
  bool tempBare = false;
  bool windBare = false;
};

// A temperature's unit: F or C, with or without a degree sign (UTF-8 or
// Latin-1), in either case.
bool TemperatureUnitNamed(std::string_view unit, TempUnit& u);
// A wind speed's unit: mph; kph, km/h, kmh; m/s, mps; kt, kts, kn, knot,
// knots; in either case.
bool WindUnitNamed(std::string_view unit, SpeedUnit& u);
// A wind unit's name in a table of them: the unit of the row whose name is
// `name` (in either case); false for none.
struct SpeedName {
  std::string_view name;
  SpeedUnit unit;
};
template <std::size_t N>
bool FindSpeedName(const SpeedName (&names)[N], std::string_view name, SpeedUnit& u) {
  for (const SpeedName& n : names) {
    if (SameLetters(name, n.name)) {
      u = n.unit;
      return true;
    }
  }
  return false;
}

// The words of one reading, TEMPERATURE [UNIT] WIND [UNIT]: each unit after
// its number in the same word (at most one space between them) or as the
// next word.
// How many of the words are the temperature: 2 where the second is its
// unit on its own ("30", "C"), else 1 (0 for none).
std::size_t TemperatureWordCount(const std::string_view* words, std::size_t count);
enum class WordsError : std::uint8_t {
  kNone,
  kNoTemperature,
  kMissingWind,
  kNotTemperature,
  kNotWind,
  kExtra
};
WordsError ReadReadingWords(const std::string_view* words, std::size_t count, TempUnit bareTemp,
                            SpeedUnit bareWind, ReadingText& r, std::size_t& at);
// Why the words are no reading, in one line, the word at fault quoted
// (kAlways, or kWindowsWord for a reader on Windows).
std::string WordsErrorText(WordsError e, const std::string_view* words, std::size_t count,
                           std::size_t at, GlyphMode glyphs, Language language = Language::kEnglish,
                           QuoteWhen quoting = QuoteWhen::kAlways);

// The reading on the screen's terms, or which of its numbers is beyond the
// screen's range, as typed (kTempMin to the scale's max; 0 to the wind
// unit's max, converted for m/s and knots).
ReadingResult ScreenReading(const ReadingText& text, Reading& reading);

// (The ranges of each index: TemperatureRangeOf, in the arithmetic's room.)
// The highest wind speed in `unit` for `index`, as the range errors give it.
std::string WindLimitText(ChillIndex index, SpeedUnit unit);
// The reading on the index's terms: the screen's for its own index
// (ScreenReading), the 2001 index's above, the wind in mph or km/h.
ReadingResult IndexReading(const ReadingText& text, ChillIndex index, Reading& reading);
// A reading of a file, where a year's hours are warm as often as cold:
// every temperature the 2001 index takes, for either index, one warmer
// than the index's own range (50 F, 10 C) having no wind chill (`warm`),
// which is no error; otherwise as IndexReading. One-shot answers keep the
// screen's ranges for its index.
ReadingResult FileReading(const ReadingText& text, ChillIndex index, Reading& reading, bool& warm);
// A float's power of ten, exactly, for k = 0 to 10.
float PowerOfTen(std::size_t k);

// The highest wind speed in `unit`, as the range errors give it: exact for
// the screen's units, else rounded down to two decimals ("34.55").
std::string SpeedLimitText(SpeedUnit unit);

}  // namespace glacialis
