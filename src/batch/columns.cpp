#include "batch/columns.h"

#include "reading/letters.h"
#include "reading/unit_words.h"
#include "words/mark.h"
#include "words/quote.h"
#include "words/said.h"

namespace glacialis {

namespace {

// ==== A header's cells ======================================================

// A header cell taken apart: its name's letters and digits in lower case,
// without separators ("Wind Spd (km/h)" is "windspd"), the height after it
// ("temperature_2m" is 2 m), and the unit it names, if any.
struct HeaderCell {
  std::string name;
  int height = -1;   // in metres; -1 for none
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
// ("temp_c", "wind_kph", "temperature degC").
bool KnownUnitWord(std::string_view word) {
  TempUnit t{};
  SpeedUnit s{};
  return TemperatureUnitNamed(word, t) || WindUnitNamed(word, s) || SameLetters(word, "degc") ||
         SameLetters(word, "degf");
}
// A height after a name: "2m", "10m"; -1 for none.
int HeightOf(std::string_view word) {
  if (word.size() < 2 || word.size() > 5 || Lower(word.back()) != 'm') return -1;
  int metres = 0;
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return -1;
    metres = metres * 10 + (word[i] - '0');
  }
  return metres;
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
    } else if (c.height < 0 && HeightOf(word) >= 0) {
      c.height = HeightOf(word);
    } else {
      break;
    }
    cell = Trimmed(cell).substr(0, last);
  }
  c.name = Squeezed(cell);
  // NOAA's hourly columns: "HourlyDryBulbTemperature", "HourlyWindSpeed".
  if (c.name.rfind("hourly", 0) == 0) c.name.erase(0, 6);
  return c;
}

// ==== The names of the readings =============================================

// A name of a reading's column, once squeezed: how sure it is (a generic
// "wind" may be a direction where a "wind speed" stands beside it), and
// the unit the name itself says, where it says one (the IEM's "tmpf",
// "sknt").
struct ReadingName {
  std::string_view squeezed;
  bool generic;
  bool unitNamed;
  int unit;  // a TempUnit or a SpeedUnit, where unitNamed
};
constexpr int kF = static_cast<int>(TempUnit::kFahrenheit);
constexpr int kC = static_cast<int>(TempUnit::kCelsius);
constexpr int kMph = static_cast<int>(SpeedUnit::kMph);
constexpr int kKt = static_cast<int>(SpeedUnit::kKnots);
// Everything else (a wind chill, a feels-like, a gust, a direction, a dew
// point, a flag, a daily extreme) is no candidate.
// clang-format off
constexpr ReadingName kTemperatureNames[] = {
  {"temp", false, false, 0},          {"temperature", false, false, 0},
  {"airtemp", false, false, 0},       {"airtemperature", false, false, 0},
  {"drybulb", false, false, 0},       {"drybulbtemp", false, false, 0},
  {"drybulbtemperature", false, false, 0},
  {"tmpf", false, true, kF},          {"tmpc", false, true, kC},      // the IEM's ASOS
};
constexpr ReadingName kWindNames[] = {
  {"windspeed", false, false, 0},     {"windspd", false, false, 0},
  {"wspd", false, false, 0},          {"windvelocity", false, false, 0},
  {"vitduvent", false, false, 0},     {"vitessevent", false, false, 0},  // French
  {"vitessedevent", false, false, 0},
  {"sknt", false, true, kKt},         {"sped", false, true, kMph},   // the IEM's ASOS
  {"wind", true, false, 0},
};
// clang-format on

template <std::size_t N>
const ReadingName* NameIn(const ReadingName (&names)[N], std::string_view squeezed) {
  for (const ReadingName& n : names) {
    if (n.squeezed == squeezed) return &n;
  }
  return nullptr;
}

// A day's extremes and means, which a daily file has in place of the hour's
// readings: "Max Temp (°C)", "Mean Temp", "TMAX", "temperature_2m_max".
bool DailyName(std::string_view squeezed) {
  if (squeezed == "tmax" || squeezed == "tmin" || squeezed == "tavg") return true;  // GHCN-Daily's
  const bool temperature = squeezed.find("temp") != std::string_view::npos;
  bool extreme = false;
  for (const std::string_view of : {"max", "min", "mean", "moy", "avg"}) {
    extreme = extreme || squeezed.find(of) != std::string_view::npos;
  }
  return temperature && extreme;
}

// ==== Layouts ===============================================================

// A column named exactly so (blanks aside, any case).
bool HasColumn(const std::vector<std::string>& header, std::string_view name) {
  for (const std::string& cell : header) {
    if (SameLetters(Trimmed(cell), name)) return true;
  }
  return false;
}

// The units a layout's publisher documents for columns whose names give
// none, and the facts of its rows.
struct Layout {
  bool known = false;
  TempUnit temperature = TempUnit::kFahrenheit;
  SpeedUnit wind = SpeedUnit::kMph;
  bool rowsStopBeforeReadings = false;
};

// Meteostat's hourly data (time, temp, dwpt, rhum, prcp, snow, wdir, wspd,
// wpgt, pres, tsun, coco): degrees Celsius and km/h, its documentation
// says; known by its own abbreviations. weatherstats.ca's hourly data
// (date_time_local, unixtime, ..., wind_speed, ..., temperature,
// windchill, humidex, ...): Environment Canada's observations, in °C and
// km/h. NOAA's Local Climatological Data: version 1 (STATION, DATE,
// REPORT_TYPE, SOURCE, Hourly...) in °F and mph; version 2, whose rows
// name their station's place (LATITUDE, LONGITUDE, ELEVATION, NAME), in
// °C and m/s. Environment Canada's hourly downloads, whose units their
// header names: a row with nothing after its time is an hour not observed.
Layout LayoutOf(const std::vector<std::string>& header) {
  Layout l;
  const bool meteostat = HasColumn(header, "wspd") && HasColumn(header, "dwpt");
  const bool weatherstats = HasColumn(header, "date_time_local") && HasColumn(header, "unixtime");
  if (meteostat || weatherstats) {
    l = {true, TempUnit::kCelsius, SpeedUnit::kKph, false};
  } else if (HasColumn(header, "HourlyDryBulbTemperature")) {
    const bool version2 = HasColumn(header, "LATITUDE") && HasColumn(header, "LONGITUDE");
    l = version2 ? Layout{true, TempUnit::kCelsius, SpeedUnit::kMps, false}
                 : Layout{true, TempUnit::kFahrenheit, SpeedUnit::kMph, false};
  }
  for (const std::string_view time :
       {"Date/Time (LST)", "Date/Time", "Date/Heure (HNL)", "Date/Heure"}) {
    l.rowsStopBeforeReadings = l.rowsStopBeforeReadings || HasColumn(header, time);
  }
  l.rowsStopBeforeReadings = l.rowsStopBeforeReadings && (HasColumn(header, "Wind Spd (km/h)") ||
                                                          HasColumn(header, "Vit. du vent (km/h)"));
  return l;
}

// A location's preamble: where it is, no readings (Open-Meteo's first
// lines).
bool LocationHeader(const std::vector<std::string>& header) {
  return HasColumn(header, "latitude") && HasColumn(header, "longitude");
}

// ==== Units =================================================================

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

// The words of a unit and of the option that gives it.
std::string TempWords(TempUnit u, GlyphMode glyphs) {
  return EncodePlainText(TempSymbol(u), glyphs);
}
constexpr std::string_view kTempOptions[] = {"--fahrenheit", "--celsius"};  // by TempUnit
constexpr std::string_view kSpeedOptions[] = {"--mph", "--kph", "--mps",
                                              "--knots"};  // by SpeedUnit

// ==== The two columns =======================================================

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

template <std::size_t N>
struct Wanted {
  std::string_view what;  // "temperature" or "wind speed", for translation
  const char* option;     // its option
  const ReadingName (&names)[N];
  int height;  // the height the index is defined at: 2 m for the air, 10 m for the wind
};

// Among several candidates, the one the index wants: the only one at the
// index's height (Open-Meteo's temperature_2m, wind_speed_10m beside their
// other heights), or the only one whose name is not the generic one (a
// "Wind" that is a direction beside a "Wind Speed").
template <std::size_t N>
std::vector<std::size_t> Narrowed(const std::vector<std::size_t>& found,
                                  const std::vector<HeaderCell>& cells, const Wanted<N>& w) {
  std::vector<std::size_t> atHeight;
  std::vector<std::size_t> specific;
  for (const std::size_t k : found) {
    if (cells[k].height == w.height) atHeight.push_back(k);
    if (!NameIn(w.names, cells[k].name)->generic) specific.push_back(k);
  }
  if (atHeight.size() == 1) return atHeight;
  if (specific.size() == 1) return specific;
  return found;
}

// One of the two columns: the one chosen, or the one candidate; its unit
// from its header where it gives one (`unit`, as written, or the name's
// own, `named`).
template <std::size_t N>
bool FindOne(const std::vector<std::string>& header, const std::vector<HeaderCell>& cells,
             const std::string& chosen, const Wanted<N>& w, GlyphMode glyphs, Language language,
             QuoteWhen quoting, std::size_t& column, std::string& unit, const ReadingName*& named,
             std::string& error) {
  named = nullptr;
  if (!chosen.empty()) {
    if (!ChosenColumn(header, chosen, column)) {
      error = SaidWith(language, glyphs, "no column %1 in the header for %2",
                       {Quote(chosen, glyphs, quoting), w.option});
      return false;
    }
    unit = cells[column].unit;
    named = NameIn(w.names, cells[column].name);
    return true;
  }
  std::vector<std::size_t> found;
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (NameIn(w.names, cells[k].name) != nullptr) found.push_back(k);
  }
  if (found.size() > 1) found = Narrowed(found, cells, w);
  if (found.size() == 1) {
    column = found[0];
    unit = cells[column].unit;
    named = NameIn(w.names, cells[column].name);
    return true;
  }
  const std::string what = Said(language, glyphs, w.what);
  if (found.empty()) {
    error = SaidWith(language, glyphs, "the header names no %1 column (choose one with %2)",
                     {what, w.option});
  } else {
    error = SaidWith(language, glyphs,
                     "the header's columns %1 and %2 could both be the %3 (choose one with %4)",
                     {Quote(header[found[0]], glyphs, quoting),
                      Quote(header[found[1]], glyphs, quoting), what, w.option});
  }
  return false;
}

}  // namespace

HeaderSays ReadHeaderColumns(const std::vector<std::string>& header, const ColumnChoice& choice,
                             GlyphMode glyphs, Language language, Columns& columns,
                             std::string& error) {
  const QuoteWhen quoting = choice.quoting;
  std::vector<HeaderCell> cells;
  cells.reserve(header.size());
  for (const std::string& cell : header) cells.push_back(ReadCell(cell));
  std::string tempUnit;
  std::string windUnit;
  const ReadingName* tempNamed = nullptr;
  const ReadingName* windNamed = nullptr;
  if (!FindOne(header, cells, choice.temperature,
               Wanted<std::size(kTemperatureNames)>{
                   N_("temperature"), "--temperature-column=NAME|N", kTemperatureNames, 2},
               glyphs, language, quoting, columns.temperature, tempUnit, tempNamed, error) ||
      !FindOne(
          header, cells, choice.wind,
          Wanted<std::size(kWindNames)>{N_("wind speed"), "--wind-column=NAME|N", kWindNames, 10},
          glyphs, language, quoting, columns.wind, windUnit, windNamed, error)) {
    // What a header that names no readings is, where it can be told.
    if (LocationHeader(header)) return HeaderSays::kLocation;
    for (const HeaderCell& c : cells) {
      if (DailyName(c.name)) {
        error = Said(language, glyphs,
                     "a daily file: its temperatures are each day's highest, lowest or mean, "
                     "with no wind speed of the same hour (answer a file of hourly readings)");
        break;
      }
    }
    return HeaderSays::kNothing;
  }
  if (columns.temperature == columns.wind) {
    error =
        SaidWith(language, glyphs, "the temperature and the wind speed cannot be one column, %1",
                 {Quote(header[columns.wind], glyphs, quoting)});
    return HeaderSays::kNothing;
  }
  // The units: the header's, else the layout's, else the options', else a
  // guess the run says.
  const Layout layout = LayoutOf(header);
  bool tempSaid = true;
  if (!tempUnit.empty()) {
    if (!HeaderTemperatureUnit(tempUnit, columns.tempUnit)) {
      error = SaidWith(
          language, glyphs, "the unit %1 of the column %2 is not one the program knows (C or F)",
          {Quote(tempUnit, glyphs, quoting), Quote(header[columns.temperature], glyphs, quoting)});
      return HeaderSays::kNothing;
    }
  } else if (tempNamed != nullptr && tempNamed->unitNamed) {
    columns.tempUnit = static_cast<TempUnit>(tempNamed->unit);
  } else if (layout.known) {
    columns.tempUnit = layout.temperature;
  } else {
    tempSaid = false;
    columns.tempUnit = choice.tempUnit;
    columns.tempUnitGuessed = !choice.tempUnitGiven;
  }
  bool windSaid = true;
  if (!windUnit.empty()) {
    if (!HeaderWindUnit(windUnit, columns.windUnit)) {
      error = SaidWith(
          language, glyphs,
          "the unit %1 of the column %2 is not one the program knows (mph, km/h, "
          "m/s or knots)",
          {Quote(windUnit, glyphs, quoting), Quote(header[columns.wind], glyphs, quoting)});
      return HeaderSays::kNothing;
    }
  } else if (windNamed != nullptr && windNamed->unitNamed) {
    columns.windUnit = static_cast<SpeedUnit>(windNamed->unit);
  } else if (layout.known) {
    columns.windUnit = layout.wind;
  } else {
    windSaid = false;
    columns.windUnit = choice.windUnit;
    columns.windUnitGuessed = !choice.windUnitGiven;
  }
  // A unit the file says that the options contradict: which one is meant
  // cannot be told, and a reading read in the wrong one is a wrong answer.
  if (tempSaid && choice.tempUnitGiven && choice.tempUnit != columns.tempUnit) {
    error = SaidWith(
        language, glyphs, "the column %1 is in %2, where %3 says %4",
        {Quote(header[columns.temperature], glyphs, quoting), TempWords(columns.tempUnit, glyphs),
         kTempOptions[static_cast<int>(choice.tempUnit)], TempWords(choice.tempUnit, glyphs)});
    return HeaderSays::kRefused;
  }
  if (windSaid && choice.windUnitGiven && choice.windUnit != columns.windUnit) {
    error = SaidWith(language, glyphs, "the column %1 is in %2, where %3 says %4",
                     {Quote(header[columns.wind], glyphs, quoting),
                      Said(language, glyphs, WordsOf(columns.windUnit).symbol),
                      kSpeedOptions[static_cast<int>(choice.windUnit)],
                      Said(language, glyphs, WordsOf(choice.windUnit).symbol)});
    return HeaderSays::kRefused;
  }
  columns.rowsStopBeforeReadings = layout.rowsStopBeforeReadings;
  return HeaderSays::kReadings;
}

bool NumberedColumns(const ColumnChoice& choice, GlyphMode glyphs, Language language,
                     Columns& columns, std::string& error) {
  const std::vector<std::string> none;
  columns.tempUnit = choice.tempUnit;
  columns.windUnit = choice.windUnit;
  columns.tempUnitGuessed = !choice.tempUnitGiven;
  columns.windUnitGuessed = !choice.windUnitGiven;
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

std::string_view NumberCell(std::string_view cell, std::string& scratch) {
  std::string_view out = Trimmed(cell);
  // A flag right after a digit: "-5.0s", "12*".
  while (out.size() > 1 && (out.back() == 's' || out.back() == '*') && out[out.size() - 2] >= '0' &&
         out[out.size() - 2] <= '9') {
    out.remove_suffix(1);
  }
  const std::size_t comma = out.find(',');
  if (comma != std::string_view::npos && out.find(',', comma + 1) == std::string_view::npos) {
    scratch.assign(out);
    scratch[comma] = '.';
    return scratch;
  }
  return out;
}

bool NamesColumns(const std::vector<std::string_view>& cells) {
  for (const std::string_view cell : cells) {
    // A number, or a value's mark of missing (an empty cell among them):
    // a row's.
    if (MissingValue(cell)) return false;
    std::string scratch;
    Decimal d;
    if (ReadDecimal(NumberCell(cell, scratch), d) > 0) return false;
  }
  return true;
}

}  // namespace glacialis
