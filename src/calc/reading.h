// Answers without the screen's keys: the calculator brought to a given
// temperature and wind, in given units, exactly as the keys would bring it
// (the unit switches pressed, then the values set as the arrows leave them),
// so that every number is the one the main screen shows.
#pragma once

#include "calc/calculator.h"

namespace glacialis {

struct Reading {
  float temperature = 30;
  TempUnit tempUnit = TempUnit::kFahrenheit;
  float windSpeed = 10;  // 0 up to the calm setting is calm
  WindUnit windUnit = WindUnit::kMph;
};

enum class ReadingResult : std::uint8_t { kShown, kTemperatureOutOfRange, kWindOutOfRange };

// Runs `calc` on a host that shows nothing, to the main screen in the
// reading's units, and shows the reading's values in the readout. The
// ranges are the screen's: kTempMin to tempMax, and 0 to windMax; outside
// them nothing is shown. The state's limits then say what the ranges were.
ReadingResult ShowReading(Calculator& calc, const Reading& reading);

// The state the keys leave for `reading`, worked out without a screen: the
// values, the units and the limits of the units' rows, the wind snapped to
// the calm setting as ShowReading snaps it. Returns what ShowReading
// returns; the state is complete only for kShown.
ReadingResult ReadingState(const Reading& reading, CalcState& state);

// A value as the readout's fields show it: the whole number FormatField
// rounds it to (halves away from zero).
int ShownNumber(float value);
// The wind chill as the readout's field shows it: a whole number in the
// state's temperature unit.
int ShownChill(const CalcState& state);

}  // namespace glacialis
