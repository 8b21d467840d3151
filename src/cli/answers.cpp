#include "cli/answers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/readout_text.h"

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
void AppendRisk(std::string& out, const RiskAnswer& r) {
  const RiskBand& band = BandOf(r.risk);
  out.append("; ").append(band.name).append(" risk");
  if (!band.meaning.empty()) out.append(", ").append(band.meaning);
  if (r.sooner) out.append(", sooner in a wind over 50 km/h");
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

char* WriteInt(char* p, long value) {
  char digits[12];
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  return p;
}

void AppendInt(std::string& out, long value) {
  char digits[12];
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
        EncodePlainText(scale.symbol, style.glyphs);
  }
  // The sentence's words, from the sentence itself: its parts with the
  // numbers left out.
  for (const TempScale& temp : kTempScales) {
    const auto tu = static_cast<std::size_t>(temp.unit);
    for (const SpeedScale& speed : kSpeedScales) {
      const auto su = static_cast<std::size_t>(speed.unit);
      std::string head;
      AppendReadoutHead(head, "", t.tempSymbol[tu], "\x01", speed.sentence);
      const std::size_t wind = head.find('\x01');
      t.afterTemperature[tu][su] = MakePiece(std::string_view(head).substr(0, wind));
      t.afterWind[tu][su] = MakePiece(std::string_view(head).substr(wind + 1));
      // The same words, "feels like" given up for what the index says.
      std::string warm(head.substr(wind + 1));
      warm.resize(warm.size() - std::string_view("feels like ").size());
      warm.append("no wind chill above ");
      AppendInt(warm, static_cast<long>(temp.max));
      warm.append(" ").append(t.tempSymbol[tu]);
      t.warmAfterWind[tu][su] = warm;
    }
    t.afterChill[tu] = MakePiece(" " + t.tempSymbol[tu]);
  }
  std::size_t k = 0;
  for (int n = -128; n <= 127; ++n, ++k) {
    t.numberSizes[k] =
        static_cast<std::uint8_t>(WriteInt(t.numbers[k].data(), n) - t.numbers[k].data());
  }
  for (const RiskBand& band : kRiskBands) {
    if (band.risk == Risk::kNone) continue;
    AppendRisk(t.riskClause[static_cast<std::size_t>(band.risk)], RiskAnswer{band.risk, false});
  }
  AppendRisk(t.soonerClause, RiskAnswer{Risk::kVeryHigh, true});
  if (style.color) {
    // Yellow on red, as the readout shows a result at or below freezing.
    t.freezingOn = Sgr(kYellow, kRed);
    t.colorOff = "\x1b[0m";
  }
  return t;
}

char* WriteAnswerSentence(char* p, const AnswerTexts& t, const AnswerInput& in, ChillAnswer a) {
  if (a.warm) {
    const auto tu = static_cast<std::size_t>(in.tempUnit);
    const auto su = static_cast<std::size_t>(in.windUnit);
    p = Put(p, in.temperature);
    p = Put(p, t.afterTemperature[tu][su]);
    p = Put(p, in.wind);
    const std::string& rest = t.warmAfterWind[tu][su];
    p = std::copy(rest.begin(), rest.end(), p);
    *p++ = '\n';
    return p;
  }
  const auto tu = static_cast<std::size_t>(in.tempUnit);
  const auto su = static_cast<std::size_t>(in.windUnit);
  p = Put(p, in.temperature);
  p = Put(p, t.afterTemperature[tu][su]);
  p = Put(p, in.wind);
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

std::string RangeErrorText(const AnswerTexts& t, const AnswerInput& in, ReadingResult result) {
  std::string text;
  if (result == ReadingResult::kTemperatureOutOfRange) {
    const std::string& unit = t.tempSymbol[static_cast<std::size_t>(in.tempUnit)];
    text.append("temperature ").append(in.temperature).append(" ").append(unit);
    const TemperatureRange range = TemperatureRangeOf(t.index, in.tempUnit);
    text.append(" is out of range (");
    AppendInt(text, range.lowest);
    text.append(" to ");
    AppendInt(text, range.highest);
    text.append(" ").append(unit).append(")");
    return text;
  }
  const std::string_view unit = ScaleOf(in.windUnit).symbol;
  text.append("wind speed ").append(in.wind).append(" ").append(unit);
  text.append(" is out of range (0 to ").append(WindLimitText(t.index, in.windUnit)).append(" ");
  text.append(unit).append(")");
  return text;
}

}  // namespace glacialis
