#include "reading/sentence.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/colors.h"
#include "reading/reading_text.h"
#include "reading/risk_words.h"
#include "reading/unit_words.h"
#include "words/said.h"

namespace glacialis {

namespace {

Piece MakePiece(std::string_view text) {
  Piece piece;
  piece.size = text.size() < sizeof piece.text ? text.size() : sizeof piece.text;
  text.copy(piece.text.data(), piece.size);
  return piece;
}

// A piece copied whole (its room is fixed, so the copy is one move), the
// end moved on by its length. The room after `p` covers it.
char* Put(char* p, const Piece& piece) {
  std::memcpy(p, piece.text.data(), piece.text.size());
  return p + piece.size;
}

// A short text (a number as typed, most often): from 4 to 8 bytes in two
// overlapping moves of four, shorter ones byte by byte, longer ones whole.
char* Put(char* p, std::string_view text) {
  const std::size_t n = text.size();
  if (n >= 4 && n <= 8) {
    std::memcpy(p, text.data(), 4);
    std::memcpy(p + n - 4, text.data() + n - 4, 4);
  } else if (n > 8) {
    std::memcpy(p, text.data(), n);
  } else {
    for (char c : text) *p++ = c;
    return p;
  }
  return p + n;
}

// The risk's clause after the answer: "; high risk, skin can freeze in 10
// to 30 minutes".
void AppendRisk(std::string& out, const RiskAnswer& r, const AnswerStyle& style) {
  const RiskWords& band = WordsOf(r.risk);
  out.append(Format(SaidTo(style, "; %1 risk"), {SaidTo(style, band.name)}));
  if (!band.meaning.empty()) out.append(", ").append(SaidTo(style, band.meaning));
  if (r.sooner) out.append(SaidTo(style, ", sooner in a wind over 50 km/h"));
}

// The sentence's words in the reader's language: the catalogue's sentence
// cut at its numbers, which stand in the English order (the catalogue's
// check holds a translation to it).
void PreparePieces(AnswerTexts& t, const AnswerStyle& style) {
  for (const TempScale& temp : kTempScales) {
    const auto tu = static_cast<std::size_t>(temp.unit);
    const std::string& degrees = t.tempSymbol[tu];
    for (const SpeedScale& speed : kSpeedScales) {
      const auto su = static_cast<std::size_t>(speed.unit);
      const std::string wind = SaidTo(style, WordsOf(speed.unit).sentence);
      const std::string sentence =
          Format(SaidTo(style, kReadoutPattern), {"\x01", degrees, "\x02", wind, "\x03"});
      const std::size_t a = sentence.find('\x01');
      const std::size_t b = sentence.find('\x02');
      const std::size_t c = sentence.find('\x03');
      t.afterTemperature[tu][su] = MakePiece(std::string_view(sentence).substr(a + 1, b - a - 1));
      t.afterWind[tu][su] = MakePiece(std::string_view(sentence).substr(b + 1, c - b - 1));
      t.afterChill[tu] = MakePiece(std::string_view(sentence).substr(c + 1));
      std::string limit;
      AppendInt(limit, static_cast<long>(temp.max));
      const std::string warm = Format(SaidTo(style, "%1 %2, wind %3 %4: no wind chill above %5 %2"),
                                      {"\x01", degrees, "\x02", wind, limit});
      t.warmAfterWind[tu][su] = warm.substr(warm.find('\x02') + 1);
    }
  }
}

}  // namespace

// The shortest decimal that reads back as `value`, without an exponent:
// a reading given as numbers rather than as text.
std::string DecimalText(float value) {
  char buf[64] = "0";
  for (int decimals = 0; decimals <= 45; ++decimals) {
    (void)std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

char* WriteInt(char* p, std::int64_t value) {
  std::uint64_t magnitude =
      value < 0 ? 0U - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (value < 0) *p++ = '-';
  // One or two digits, as wind chills and minutes have: no loop.
  if (magnitude < 10) {
    *p++ = static_cast<char>('0' + magnitude);
    return p;
  }
  if (magnitude < 100) {
    *p++ = static_cast<char>('0' + magnitude / 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
    return p;
  }
  char digits[20];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (n > 0) *p++ = digits[--n];
  return p;
}

void AppendInt(std::string& out, std::int64_t value) {
  char digits[20];
  out.append(digits, static_cast<std::size_t>(WriteInt(digits, value) - digits));
}

std::string Sgr(int fg, int bg) {
  return "\x1b[" + std::to_string(SgrColor(fg, true)) + ";" + std::to_string(SgrColor(bg, false)) +
         "m";
}

AnswerTexts PrepareAnswerTexts(const AnswerStyle& style, ChillIndex index) {
  AnswerTexts t;
  t.style = style;
  t.index = index;
  for (const TempScale& scale : kTempScales) {
    t.tempSymbol[static_cast<std::size_t>(scale.unit)] =
        EncodePlainText(TempSymbol(scale.unit), style.glyphs);
  }
  PreparePieces(t, style);
  t.decimalComma = DecimalComma(style.language);
  std::size_t k = 0;
  for (int n = -128; n <= 127; ++n, ++k) {
    t.numberSizes[k] =
        static_cast<std::uint8_t>(WriteInt(t.numbers[k].data(), n) - t.numbers[k].data());
  }
  for (const RiskBand& band : kRiskBands) {
    if (band.risk == Risk::kNone) continue;
    AppendRisk(t.riskClause[static_cast<std::size_t>(band.risk)], RiskAnswer{band.risk, false},
               style);
  }
  AppendRisk(t.soonerClause, RiskAnswer{Risk::kVeryHigh, true}, style);
  if (style.color) {
    // Yellow on red, as the readout shows a result at or below freezing.
    t.freezingOn = Sgr(kYellow, kRed);
    t.colorOff = "\x1b[0m";
  }
  return t;
}

// A number as typed, with the decimal comma where the language writes one.
char* PutNumber(char* p, const AnswerTexts& t, std::string_view number) {
  char* const start = p;
  p = Put(p, number);
  if (t.decimalComma) std::replace(start, p, '.', ',');
  return p;
}

char* WriteAnswerSentence(char* p, const AnswerTexts& t, const AnswerInput& in, ChillAnswer a) {
  const auto tu = static_cast<std::size_t>(in.tempUnit);
  const auto su = static_cast<std::size_t>(in.windUnit);
  p = PutNumber(p, t, in.temperature);
  p = Put(p, t.afterTemperature[tu][su]);
  p = PutNumber(p, t, in.wind);
  if (a.warm) {
    const std::string& rest = t.warmAfterWind[tu][su];
    p = std::copy(rest.begin(), rest.end(), p);
    *p++ = '\n';
    return p;
  }
  p = Put(p, t.afterWind[tu][su]);
  const bool colored = a.freezing && t.style.color;
  if (colored) p = Put(p, t.freezingOn);
  if (a.chill >= -128 && a.chill <= 127) {
    const int from = a.chill + 128;
    const auto n = static_cast<std::size_t>(from);
    std::memcpy(p, t.numbers[n].data(), 4);
    p += t.numberSizes[n];
  } else {
    p = WriteInt(p, a.chill);
  }
  p = Put(p, t.afterChill[tu]);
  if (colored) p = Put(p, t.colorOff);
  if (t.index == ChillIndex::k2001 && a.risk.risk != Risk::kNone) {
    const std::string& clause =
        a.risk.sooner ? t.soonerClause : t.riskClause[static_cast<std::size_t>(a.risk.risk)];
    p = std::copy(clause.begin(), clause.end(), p);
  }
  *p++ = '\n';
  return p;
}

void AppendAnswerSentence(std::string& out, const AnswerTexts& t, const AnswerInput& in,
                          const ChillAnswer& a) {
  const std::size_t start = out.size();
  out.resize(start + SentenceRoom(in));
  char* end = WriteAnswerSentence(out.data() + start, t, in, a);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string RangeErrorText(const AnswerTexts& t, const AnswerInput& in, ReadingResult result,
                           bool inFile) {
  const auto typed = [&t](std::string_view number) {
    std::string text(number);
    if (t.decimalComma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
  };
  std::string low;
  std::string high;
  if (result == ReadingResult::kTemperatureOutOfRange) {
    const std::string& unit = t.tempSymbol[static_cast<std::size_t>(in.tempUnit)];
    TemperatureRange range = TemperatureRangeOf(t.index, in.tempUnit);
    if (inFile) range.highest = FileTemperatureRange(in.tempUnit).highest;
    AppendInt(low, range.lowest);
    AppendInt(high, range.highest);
    return Format(SaidTo(t.style, "temperature %1 %2 is out of range (%3 to %4 %2)"),
                  {typed(in.temperature), unit, low, high});
  }
  const std::string unit = SaidTo(t.style, WordsOf(in.windUnit).symbol);
  return Format(SaidTo(t.style, "wind speed %1 %2 is out of range (0 to %3 %2)"),
                {typed(in.wind), unit, typed(WindLimitText(t.index, in.windUnit))});
}

}  // namespace glacialis
