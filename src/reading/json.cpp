#include "reading/json.h"

#include "reading/risk_words.h"

namespace glacialis {

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      const Utf8Char character = DecodeUtf8(text, i);
      if (character.valid) {
        out.append(text.substr(i, character.length));
      } else {
        out.append("\xEF\xBF\xBD");  // U+FFFD, the replacement character
      }
      i += character.length - 1;
    } else if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20 || u == 0x7F) {
      out += "\\u00";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendJsonAnswer(std::string& out, const AnswerTexts& t, const AnswerInput& in,
                      const ChillAnswer& a) {
  out.append("{\"temperature\": ").append(in.temperature);
  out.append(", \"temperature_unit\": \"").append(ScaleOf(in.tempUnit).code);
  out.append("\", \"wind_speed\": ").append(in.wind);
  out.append(", \"wind_unit\": \"").append(ScaleOf(in.windUnit).code);
  out.append("\", \"wind_chill\": ");
  if (a.warm) {
    // Where the index is not defined: no value, and why.
    if (t.index == ChillIndex::k2001) {
      out.append("null, \"index\": \"2001\", \"risk\": null, \"frostbite_minutes\": null, ");
    } else {
      out.append("null, \"index\": \"siple-passel\", ");
    }
    out.append("\"no_wind_chill\": \"above ");
    AppendInt(out, static_cast<long>(ScaleOf(in.tempUnit).max));
    out.append(" ")
        .append(ScaleOf(in.tempUnit).code)
        .append(", where the index is not defined\"}\n");
    return;
  }
  AppendInt(out, a.chill);
  if (t.index == ChillIndex::kSiplePassel) {
    out.append(", \"index\": \"siple-passel\"}\n");
    return;
  }
  out.append(", \"index\": \"2001\", \"risk\": ");
  const RiskBand& band = BandOf(a.risk.risk);
  if (a.risk.risk == Risk::kNone) {
    out.append("null");
  } else {
    out.append("\"").append(WordsOf(a.risk.risk).name).append("\"");
  }
  out.append(", \"frostbite_minutes\": ");
  if (band.fromMinutes < 0) {
    out.append("null");
  } else {
    out.push_back('[');
    AppendInt(out, band.fromMinutes);
    out.append(", ");
    AppendInt(out, band.toMinutes);
    out.push_back(']');
  }
  out.append("}\n");
}

void AppendJsonMissing(std::string& out, std::string_view file, std::int64_t line, bool temperature,
                       bool wind) {
  out += "{\"file\": ";
  AppendJsonString(out, file);
  out += ", \"line\": ";
  AppendInt(out, line);
  out += ", \"missing\": [";
  if (temperature) out += "\"temperature\"";
  if (temperature && wind) out += ", ";
  if (wind) out += "\"wind_speed\"";
  out += "]}\n";
}

void AppendJsonError(std::string& out, std::string_view file, std::int64_t line,
                     std::string_view reason) {
  out += "{\"file\": ";
  AppendJsonString(out, file);
  out += ", \"line\": ";
  AppendInt(out, line);
  out += ", \"error\": ";
  AppendJsonString(out, reason);
  out += "}\n";
}

}  // namespace glacialis
