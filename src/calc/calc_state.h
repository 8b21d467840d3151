// The record of the user's values, units and limits, and the readout of the
// temperature, wind speed and wind chill on the main screen.
#pragma once

#include "arith/answer.h"
#include "console/screen.h"

namespace glacialis {

struct CalcState {
  float temperature = 0;  // in the current temperature unit
  float windSpeed = 0;    // in the current wind unit
  TempUnit tempUnit = TempUnit::kFahrenheit;
  WindUnit windUnit = WindUnit::kMph;
  float tempMax = 0;  // 50 F or 10 C
  float windMax = 0;  // 40 mph or 64 km/h
  float windMin = 0;  // 4 mph or 6 km/h: the calm setting
};

// The start values; the units are left as they are (as created).
void InitCalcState(CalcState& state);
// The wind chill the readout shows for the state (ReadoutChillOf), which
// it shows on red at or below freezing.
ReadoutValue ReadoutChill(const CalcState& state, ChillFormula formula = WindChillF);
// Redraws the three fields from the state; reads it only.
void ShowReadout(Screen& screen, const CalcState& state);

}  // namespace glacialis
