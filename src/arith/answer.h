// One reading's answer, as a pure function of its numbers: the wind chill
// the screen's readout shows for it (the screen's own index), or the 2001
// index with its frostbite risk. The calculator's readout, the command
// line, the batch filter, the page and the library all answer through it.
#pragma once

#include <cstdint>

#include "arith/risk.h"
#include "arith/units.h"
#include "arith/wind_chill.h"

namespace glacialis {

// A reading: a temperature and a wind speed, each in a unit the screen
// shows.
struct Reading {
  float temperature = 30;
  TempUnit tempUnit = TempUnit::kFahrenheit;
  float windSpeed = 10;  // 0 up to the calm setting is calm
  WindUnit windUnit = WindUnit::kMph;
};

// The two indexes: the screen's own (Siple and Passel's of 1945) and the
// 2001 index of the NWS and Environment Canada.
enum class ChillIndex : std::uint8_t { kSiplePassel, k2001 };

enum class ReadingResult : std::uint8_t { kShown, kTemperatureOutOfRange, kWindOutOfRange };

// What the readout shows for values in the screen's units, before its field
// rounds it: the formula's whole Fahrenheit result in the temperature's
// unit (Celsius derived from it), and whether it is at or below freezing,
// decided on that whole Fahrenheit value (exactly 32 F, 0 C, is freezing).
// `formula` is in degrees Fahrenheit and miles per hour: the readout's
// own, or another for answers that compare with it.
struct ReadoutValue {
  float value;
  bool freezing;
};
using ChillFormula = float (*)(float t, float v);
ReadoutValue ReadoutChillOf(float temperature, TempUnit tempUnit, float windSpeed,
                            WindUnit windUnit, ChillFormula formula = WindChillF);

// The values the keys would leave for `reading`: the wind snapped to the
// calm setting as the arrows snap it. The ranges are the screen's: kTempMin
// to the scale's max, and 0 to the wind unit's max; outside them the
// result says which, and the values are left as they are.
ReadingResult ScreenValues(const Reading& reading, float& temperature, float& windSpeed);

// One reading's answer: the wind chill in the reading's temperature unit,
// whether it is at or below freezing, and (the 2001 index only) the
// frostbite risk.
struct ChillAnswer {
  ReadingResult result = ReadingResult::kShown;
  int chill = 0;
  bool freezing = false;
  RiskAnswer risk;
  // The 2001 index above 10 C (50 F), where it is not defined: no wind
  // chill, and no error either.
  bool warm = false;
};
// The screen's own index is its readout, as its field shows it (halves
// away from zero); the 2001 index takes the reading as given (no calm
// setting, no steps), in degrees Fahrenheit by the NWS formula, in degrees
// Celsius by Environment Canada's, each rounded once; a wind in the other
// unit is converted to the formula's by the exact factor, the result never
// is. Its risk is the band of the wind chill shown.
ChillAnswer AnswerOf(const Reading& reading, ChillIndex index);

// ---- The limits of a reading, for every door -------------------------------

// The 2001 index takes every reading it is defined for, not the screen's
// ranges: temperatures from -70 C (-94 F) up to 60 C (140 F), though above
// 10 C (50 F) the index has no value, and winds up to 200 km/h (125 mph,
// 56 m/s, 108 kt), each limit a whole number in its unit. The screen's own
// index keeps the screen's ranges (kTempMin to the scale's max; 0 to the
// wind unit's max, MaxHundredths for m/s and knots).
struct TemperatureRange {
  int lowest;
  int highest;
};
TemperatureRange TemperatureRangeOf(ChillIndex index, TempUnit unit);
// The temperatures a file's readings (and the library's values) take: the
// 2001 index's range, whichever the index; one warmer than the index's own
// range has no wind chill, which is no error.
TemperatureRange FileTemperatureRange(TempUnit unit);
// The 2001 index's highest wind in `unit`, a whole number.
int WindLimit2001(SpeedUnit unit);
// A speed in `unit` (within the screen's range) in the screen's unit for
// it, by the exact factor; "-0" is calm.
float ScreenSpeed(float v, SpeedUnit unit);
// A speed in `unit` in the screen's unit for the 2001 index: by the exact
// factor in double, rounded once.
float IndexSpeed(float v, SpeedUnit unit);

// The readings the library's values may be, in the units given: a file's
// temperatures (FileTemperatureRange; the screen's index from kTempMin)
// and the index's winds (the screen's exactly, converted; the 2001 index's
// WindLimit2001).
struct ReadingLimits {
  double lowest;
  double highest;
  double windHighest;
};
ReadingLimits LimitsOf(ChillIndex index, TempUnit tempUnit, SpeedUnit windUnit);

// A reading given as numbers in any unit (the library's values, from
// arrays and grids) answered as a file's reading typed with the same
// numbers: within LimitsOf, the same conversions, a temperature too warm
// for the index `warm` (no wind chill, no error). Pre: neither is NaN.
ChillAnswer AnswerOfValues(double temperature, TempUnit tempUnit, double wind, SpeedUnit windUnit,
                           ChillIndex index);

}  // namespace glacialis
