#include "batch/columns.h"

#include "reading/letters.h"
#include "words/mark.h"
#include "words/quote.h"
#include "words/said.h"

namespace glacialis {

namespace {

// A header cell taken apart: its name's letters and digits in lower case,
// without separators ("Wind Spd (km/h)" is "windspd"), and the unit it
// names, if any.
struct HeaderCell {
  std::string name;
  std::string unit;  // as written: "°C", "km/h", "m s-1", "c"
};

bool IsAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string Squeezed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (IsAlphanumeric(c)) out.push_back(Lower(c));
  }
  return out;
}

// The words that name units, as headers write them after a '_' or a space
// ("temp_c", "wind_kph", "temperature degC"), and the heights that follow a
// name ("temperature_2m", "wind_speed_10m").
bool KnownUnitWord(std::string_view word) {
  TempUnit t{};
  SpeedUnit s{};
  return TemperatureUnitNamed(word, t) || WindUnitNamed(word, s) || SameLetters(word, "degc") ||
         SameLetters(word, "degf");
}
bool Height(std::string_view word) {
  if (word.size() < 2 || Lower(word.back()) != 'm') return false;
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
  }
  return true;
}

HeaderCell ReadCell(std::string_view cell) {
  HeaderCell c;
  cell = Trimmed(cell);
  const std::size_t open = cell.find_first_of("([");
  if (open != std::string_view::npos) {
    const std::size_t close = cell.find_first_of(")]", open);
    c.unit = std::string(
        Trimmed(cell.substr(open + 1, close == std::string_view::npos ? close : close - open - 1)));
    cell = cell.substr(0, open);
  }
  // The last words after '_' or ' ': a unit, then a height, are taken off.
  for (int k = 0; k < 2; ++k) {
    const std::size_t last = Trimmed(cell).find_last_of("_ ");
    if (last == std::string_view::npos) break;
    const std::string_view word = Trimmed(cell).substr(last + 1);
    if (c.unit.empty() && KnownUnitWord(word)) {
      c.unit = std::string(word);
    } else if (!Height(word)) {
      break;
    }
    cell = Trimmed(cell).substr(0, last);
  }
  c.name = Squeezed(cell);
  // NOAA's hourly columns: "HourlyDryBulbTemperature", "HourlyWindSpeed".
  if (c.name.rfind("hourly", 0) == 0) c.name.erase(0, 6);
  return c;
}

// The names of the two columns, once squeezed. Everything else (a wind
// chill, a gust, a direction, a dew point, a flag, a daily extreme) is no
// candidate.
bool TemperatureName(std::string_view name) {
  for (const std::string_view n : {"temp", "temperature", "airtemp", "airtemperature", "drybulb",
                                   "drybulbtemp", "drybulbtemperature"}) {
    if (name == n) return true;
  }
  return false;
}
bool WindName(std::string_view name) {
  for (const std::string_view n : {"wind", "windspeed", "windspd", "wspd", "windvelocity"}) {
    if (name == n) return true;
  }
  return false;
}

// The units headers write beyond those a reading may be typed in: degC,
// Celsius, m s-1, mp/h, km h-1.
bool HeaderTemperatureUnit(std::string_view unit, TempUnit& u) {
  const std::string s = Squeezed(unit);
  if (TemperatureUnitNamed(unit, u)) return true;
  if (s == "degc" || s == "celsius" || s == "degreesc" || s == "degreescelsius") {
    u = TempUnit::kCelsius;
    return true;
  }
  if (s == "degf" || s == "fahrenheit" || s == "degreesf" || s == "degreesfahrenheit") {
    u = TempUnit::kFahrenheit;
    return true;
  }
  return false;
}
bool HeaderWindUnit(std::string_view unit, SpeedUnit& u) {
  // Squeezed: "km h-1" is "kmh1", "m s-1" "ms1".
  static constexpr SpeedName kSpellings[] = {
      {"kmh1", SpeedUnit::kKph}, {"kmhr", SpeedUnit::kKph},   {"kmph", SpeedUnit::kKph},
      {"ms1", SpeedUnit::kMps},  {"msec", SpeedUnit::kMps},   {"mph", SpeedUnit::kMph},
      {"mih", SpeedUnit::kMph},  {"knot", SpeedUnit::kKnots}, {"knots", SpeedUnit::kKnots},
  };
  return WindUnitNamed(unit, u) || FindSpeedName(kSpellings, Squeezed(unit), u);
}

// The column --temperature-column or --wind-column names: a number from 1,
// or a header's cell (its text, blanks at its ends aside, in any case).
bool ChosenColumn(const std::vector<std::string>& header, const std::string& chosen,
                  std::size_t& column) {
  bool digits = !chosen.empty();
  for (const char c : chosen) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    const unsigned long n = chosen.size() > 9 ? 0 : std::stoul(chosen);
    if (n == 0 || (!header.empty() && n > header.size())) return false;
    column = n - 1;
    return true;
  }
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (SameLetters(Trimmed(header[k]), Trimmed(chosen))) {
      column = k;
      return true;
    }
  }
  return false;
}

struct Wanted {
  std::string_view what;  // "temperature" or "wind speed", for translation
  const char* option;     // its option
  bool (*name)(std::string_view squeezed);
};

// One of the two columns: the one chosen, or the one candidate; its unit
// from its name where it gives one.
bool FindOne(const std::vector<std::string>& header, const std::string& chosen, const Wanted& w,
             GlyphMode glyphs, Language language, std::size_t& column, std::string& unit,
             std::string& error) {
  if (!chosen.empty()) {
    if (!ChosenColumn(header, chosen, column)) {
      error = SaidWith(language, glyphs, "no column %1 in the header for %2",
                       {Quote(chosen, glyphs), w.option});
      return false;
    }
    unit = ReadCell(header[column]).unit;
    return true;
  }
  std::vector<std::size_t> found;
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (w.name(ReadCell(header[k]).name)) found.push_back(k);
  }
  if (found.size() == 1) {
    column = found[0];
    unit = ReadCell(header[column]).unit;
    return true;
  }
  const std::string what = Said(language, glyphs, w.what);
  if (found.empty()) {
    error = SaidWith(language, glyphs, "the header names no %1 column (choose one with %2)",
                     {what, w.option});
  } else {
    error = SaidWith(
        language, glyphs,
        "the header's columns %1 and %2 could both be the %3 (choose one with %4)",
        {Quote(header[found[0]], glyphs), Quote(header[found[1]], glyphs), what, w.option});
  }
  return false;
}

// Meteostat's layout (its hourly data: time, temp, dwpt, rhum, prcp, snow,
// wdir, wspd, wpgt, pres, tsun, coco) names no units: its documentation
// gives them, degrees Celsius and km/h. Known by its own abbreviations.
bool MeteostatHeader(const std::vector<std::string>& header) {
  bool wspd = false;
  bool dwpt = false;
  for (const std::string& cell : header) {
    wspd = wspd || Trimmed(cell) == "wspd";
    dwpt = dwpt || Trimmed(cell) == "dwpt";
  }
  return wspd && dwpt;
}

}  // namespace

bool FindColumns(const std::vector<std::string>& header, const ColumnChoice& choice,
                 GlyphMode glyphs, Language language, Columns& columns, std::string& error) {
  columns.tempUnit = choice.tempUnit;
  columns.windUnit = choice.windUnit;
  std::string tempUnit;
  std::string windUnit;
  if (!FindOne(header, choice.temperature,
               {N_("temperature"), "--temperature-column=NAME|N", TemperatureName}, glyphs,
               language, columns.temperature, tempUnit, error) ||
      !FindOne(header, choice.wind, {N_("wind speed"), "--wind-column=NAME|N", WindName}, glyphs,
               language, columns.wind, windUnit, error)) {
    return false;
  }
  if (columns.temperature == columns.wind) {
    error =
        SaidWith(language, glyphs, "the temperature and the wind speed cannot be one column, %1",
                 {Quote(header[columns.wind], glyphs)});
    return false;
  }
  if (!tempUnit.empty() && !HeaderTemperatureUnit(tempUnit, columns.tempUnit)) {
    error = SaidWith(language, glyphs,
                     "the unit %1 of the column %2 is not one the program knows (C or F)",
                     {Quote(tempUnit, glyphs), Quote(header[columns.temperature], glyphs)});
    return false;
  }
  if (!windUnit.empty() && !HeaderWindUnit(windUnit, columns.windUnit)) {
    error = SaidWith(language, glyphs,
                     "the unit %1 of the column %2 is not one the program knows (mph, km/h, m/s or "
                     "knots)",
                     {Quote(windUnit, glyphs), Quote(header[columns.wind], glyphs)});
    return false;
  }
  if (MeteostatHeader(header)) {
    if (tempUnit.empty() && Trimmed(header[columns.temperature]) == "temp") {
      columns.tempUnit = TempUnit::kCelsius;
    }
    if (windUnit.empty() && Trimmed(header[columns.wind]) == "wspd") {
      columns.windUnit = SpeedUnit::kKph;
    }
  }
  return true;
}

bool NumberedColumns(const ColumnChoice& choice, GlyphMode glyphs, Language language,
                     Columns& columns, std::string& error) {
  const std::vector<std::string> none;
  columns.tempUnit = choice.tempUnit;
  columns.windUnit = choice.windUnit;
  if (!ChosenColumn(none, choice.temperature, columns.temperature) ||
      !ChosenColumn(none, choice.wind, columns.wind) || columns.temperature == columns.wind) {
    error = Said(language, glyphs,
                 "a file without a header needs --temperature-column=N and --wind-column=N, two "
                 "numbers from 1");
    return false;
  }
  return true;
}

bool MissingValue(std::string_view cell) {
  static constexpr std::string_view kMarks[] = {"", "M", "NA", "NaN", "N/A", "-", "--"};
  // Longer than every mark, or a number's digit first: the common cell.
  if (cell.size() > 5 || (!cell.empty() && cell[0] >= '0' && cell[0] <= '9')) return false;
  cell = Trimmed(cell);
  if (cell.size() > 3) return false;
  for (const std::string_view m : kMarks) {
    if (SameLetters(cell, m)) return true;
  }
  return false;
}

std::string_view NumberCell(std::string_view cell, char delimiter, std::string& scratch) {
  std::string_view out = Trimmed(cell);
  // A flag right after a digit: "-5.0s", "12*".
  while (out.size() > 1 && (out.back() == 's' || out.back() == '*') && out[out.size() - 2] >= '0' &&
         out[out.size() - 2] <= '9') {
    out.remove_suffix(1);
  }
  if (delimiter == ';') {
    const std::size_t comma = out.find(',');
    if (comma != std::string_view::npos && out.find(',', comma + 1) == std::string_view::npos) {
      scratch.assign(out);
      scratch[comma] = '.';
      return scratch;
    }
  }
  return out;
}

}  // namespace glacialis
