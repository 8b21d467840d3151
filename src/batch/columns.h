// Which columns of a CSV header hold the temperature and the wind speed, and
// in which units, as the files weather services publish name them:
// Environment Canada's "Temp (°C)" and "Wind Spd (km/h)", Open-Meteo's
// "temperature_2m (°C)" and "wind_speed_10m (km/h)", Meteostat's "temp" and
// "wspd", NOAA's "HourlyDryBulbTemperature" and "HourlyWindSpeed", and plain
// "temp_c", "wind_kph", "wind speed (m s-1)". Never a wind chill, gust,
// direction or dew point column; never a guess between two candidates or a
// unit the program does not know.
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
// the units for columns whose names give none.
struct ColumnChoice {
  std::string temperature;
  std::string wind;
  TempUnit tempUnit = TempUnit::kFahrenheit;
  SpeedUnit windUnit = SpeedUnit::kMph;
};

struct Columns {
  std::size_t temperature = 0;  // from 0
  std::size_t wind = 0;
  TempUnit tempUnit = TempUnit::kFahrenheit;
  SpeedUnit windUnit = SpeedUnit::kMph;
};

// The columns of a header row; false with `error` (one line, the cells at
// fault quoted) where they cannot be told.
bool FindColumns(const std::vector<std::string>& header, const ColumnChoice& choice,
                 GlyphMode glyphs, Language language, Columns& columns, std::string& error);
// The columns of a file without a header: the choice's numbers, which must
// be given. False with `error` otherwise.
bool NumberedColumns(const ColumnChoice& choice, GlyphMode glyphs, Language language,
                     Columns& columns, std::string& error);

// A cell that holds no reading: empty, or the services' marks of a missing
// value (M, NA, NaN, N/A, and "-" or "--").
bool MissingValue(std::string_view cell);
// A cell's number as the formats write it: NOAA's flags after the number
// (s suspect, * estimated) taken off, and a decimal comma (in a file
// separated by semicolons) as a point: a view of the cell itself, or of
// `scratch` where a comma became a point.
std::string_view NumberCell(std::string_view cell, char delimiter, std::string& scratch);

}  // namespace glacialis
