// The one maker of a reading's sentence ("30 °F, wind 10 MPH: feels like
// 16 °F", in the reader's language), for the command line, the batch
// filter, the line mode and the page: the reader's style, the sentence's
// pieces made once from the catalogue's pattern, the sentence itself, the
// range errors and the one decimal writer. Pure: the caller writes them
// out. The batch filter writes a million sentences with no allocation each
// from these pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "arith/answer.h"
#include "console/cp437.h"
#include "words/mark.h"
#include "words/quote.h"
#include "words/words.h"

namespace glacialis {

// How a reader's messages quote a word: for a reader on Windows, as cmd
// and PowerShell read them.
constexpr QuoteWhen WordQuoting(bool windows) {
  return windows ? QuoteWhen::kWindowsWord : QuoteWhen::kAlways;
}

// The answers' forms: the sentence, a JSON object (JSON Lines for a file),
// and CSV (a file's rows).
enum class AnswerFormat : std::uint8_t { kSentence, kJson, kCsv };

struct AnswerStyle {
  GlyphMode glyphs = GlyphMode::kUtf8;  // how the degree sign is written
  bool color = false;                   // SGR colours for results at or below freezing
  // The help for Windows: no TERM, terminfo, ESCDELAY or locale there, and
  // /? beside --help.
  bool windows = false;
  // Where --version says the licence is; empty: where it is installed.
  std::string licenseFile = {};
  // The language of the sentences and messages (JSON and CSV stay English).
  Language language = Language::kEnglish;
};

// A short text kept with room to be copied whole, in one move.
struct Piece {
  std::array<char, 48> text{};
  std::size_t size = 0;
};
// What every answer of one run is written with: the units and colours in
// the run's character set and colour choice, made once.
struct AnswerTexts {
  AnswerStyle style;
  ChillIndex index = ChillIndex::kSiplePassel;
  std::array<std::string, 2> tempSymbol;  // "°F", "°C" by TempUnit, encoded
  std::string freezingOn;                 // the readout's freezing colours as SGR, or nothing
  std::string colorOff;
  // The sentence's words around its numbers, by TempUnit and SpeedUnit,
  // cut from the catalogue's pattern in the reader's language:
  // " °F, wind " after the temperature, " MPH: feels like " after the
  // wind; and " °F" after the answer.
  std::array<std::array<Piece, 4>, 2> afterTemperature;
  std::array<std::array<Piece, 4>, 2> afterWind;
  std::array<Piece, 2> afterChill;
  // The 2001 index above its range, after the wind: " MPH: no wind chill
  // above 50 °F" (its own line; the risk has none).
  std::array<std::array<std::string, 4>, 2> warmAfterWind;
  // The answers' whole numbers from -128 to 127 as text, by number + 128.
  std::array<std::array<char, 4>, 256> numbers{};
  std::array<std::uint8_t, 256> numberSizes{};
  // The 2001 index's clause after the answer, by Risk (and "sooner").
  std::array<std::string, 7> riskClause;
  std::string soonerClause;
  // The numbers as typed are written with a decimal comma (French).
  bool decimalComma = false;
};
// The reading's sentence as a translation gives it: %1 the temperature,
// %2 its unit, %3 the wind, %4 its unit, %5 the chill.
inline constexpr std::string_view kReadoutPattern = N_("%1 %2, wind %3 %4: feels like %5 %2");
AnswerTexts PrepareAnswerTexts(const AnswerStyle& style, ChillIndex index);

// The numbers are as typed (their text); the wind in the unit typed.
struct AnswerInput {
  std::string_view temperature;
  TempUnit tempUnit;
  std::string_view wind;
  SpeedUnit windUnit;
};
// "30 °F, wind 10 MPH: feels like 16 °F", with the 2001 index's risk
// after it, and a newline: written at `p`, which has room for
// SentenceRoom(in) bytes; returns the end.
inline std::size_t SentenceRoom(const AnswerInput& in) {
  // The numbers, three pieces, the answer, the colours and the risk.
  return in.temperature.size() + in.wind.size() + 4 * std::tuple_size_v<decltype(Piece::text)> +
         256;
}
char* WriteAnswerSentence(char* p, const AnswerTexts& t, const AnswerInput& in, ChillAnswer a);
// The same, appended to `out`.
void AppendAnswerSentence(std::string& out, const AnswerTexts& t, const AnswerInput& in,
                          const ChillAnswer& a);
// "temperature 51 °F is out of range (-40 to 50 °F)", encoded, no newline;
// a file's temperatures by FileTemperatureRange.
std::string RangeErrorText(const AnswerTexts& t, const AnswerInput& in, ReadingResult result,
                           bool inFile = false);

// The one decimal writer of the answers: a whole number at `p` (room for
// 20 bytes), returning the end; appended to `out`.
char* WriteInt(char* p, std::int64_t value);
void AppendInt(std::string& out, std::int64_t value);
// The shortest decimal that reads back as `value`, without an exponent:
// a reading given as numbers rather than as text.
std::string DecimalText(float value);
// A colour pair as SGR (foreground, background: CGA numbers).
std::string Sgr(int fg, int bg);

}  // namespace glacialis
