// Which columns of a CSV header hold the temperature and the wind speed, and
// in which units, as the files weather services publish name them:
// Environment Canada's "Temp (°C)" and "Wind Spd (km/h)" (in French "Vit.
// du vent (km/h)"), Open-Meteo's "temperature_2m (°C)" and
// "wind_speed_10m (km/h)", Meteostat's "temp" and "wspd", NOAA's
// "HourlyDryBulbTemperature" and "HourlyWindSpeed", the IEM's "tmpf" and
// "sknt", weatherstats.ca's "temperature" and "wind_speed", and plain
// "temp_c", "wind_kph", "wind speed (m s-1)". Never a wind chill, a feels-
// like, a gust, a direction or a dew point; never a guess between two
// candidates, nor a unit the program does not know.
//
// A column's unit is the one its header names; else the one its layout's
// publisher documents (Meteostat, weatherstats.ca, NOAA's LCD in its two
// versions); else the options'; and where nothing says, degrees Fahrenheit
// and miles per hour, which the run then says it guessed. A unit a header
// or a layout says that the options contradict refuses the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "reading/reading_text.h"
#include "words/words.h"

namespace glacialis {

// What the command line says of the columns: --temperature-column and
// --wind-column (a header's cell, or a number from 1; empty for none), and
// the units the options give, where they give one.
struct ColumnChoice {
  std::string temperature;
  std::string wind;
  bool tempUnitGiven = false;
  TempUnit tempUnit = TempUnit::kFahrenheit;
  bool windUnitGiven = false;
  SpeedUnit windUnit = SpeedUnit::kMph;
  QuoteWhen quoting = QuoteWhen::kAlways;  // of the cells a message names
};

struct Columns {
  std::size_t temperature = 0;  // from 0
  std::size_t wind = 0;
  TempUnit tempUnit = TempUnit::kFahrenheit;
  SpeedUnit windUnit = SpeedUnit::kMph;
  // Nothing said the unit: read as degrees Fahrenheit, as miles per hour.
  bool tempUnitGuessed = false;
  bool windUnitGuessed = false;
  // Environment Canada's hourly layout: a row that stops before its
  // readings is an hour not observed (yet), a missing reading.
  bool rowsStopBeforeReadings = false;
};

// What a header row says.
enum class HeaderSays : std::uint8_t {
  kReadings,  // the columns of the readings, found
  kNothing,   // no readings (`error` says why): another section's, a preamble's
  kLocation,  // a location's preamble (Open-Meteo's latitude, longitude, ...)
  kRefused,   // a file that cannot be read as it says (`error`): refused
};
HeaderSays ReadHeaderColumns(const std::vector<std::string>& header, const ColumnChoice& choice,
                             GlyphMode glyphs, Language language, Columns& columns,
                             std::string& error);
// The columns of a file without a header: the choice's numbers, which must
// be given. False with `error` otherwise.
bool NumberedColumns(const ColumnChoice& choice, GlyphMode glyphs, Language language,
                     Columns& columns, std::string& error);

// A cell that holds no reading: empty, or the services' marks of a missing
// value (M, NA, NaN, N/A, and "-" or "--").
bool MissingValue(std::string_view cell);
// A cell's number as the formats write it: NOAA's flags after the number
// (s suspect, * estimated) taken off, and a decimal comma (Environment
// Canada's French files, and those of every locale that writes one) as a
// point: a view of the cell itself, or of `scratch` where a comma became a
// point.
std::string_view NumberCell(std::string_view cell, std::string& scratch);
// A line whose every cell is text (no number in any): a header's, where a
// new section of a file begins after a blank line.
bool NamesColumns(const std::vector<std::string_view>& cells);

}  // namespace glacialis
