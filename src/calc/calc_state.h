// The record of the user's values, units and limits, and the readout of the
// temperature, wind speed and wind chill on the main screen.
#pragma once

struct Console;

inline constexpr float kTempMin = -40;

struct CalcState {
  float temperature = 0;  // in the current temperature unit
  float windSpeed = 0;    // in the current wind unit
  int tempUnit = 0;       // 0 degrees Fahrenheit, 1 degrees Celsius
  int windUnit = 0;       // 0 miles per hour, 1 kilometres per hour
  float tempMax = 0;      // 50 F or 10 C
  float windMax = 0;      // 40 mph or 64 km/h
  float windMin = 0;      // 4 mph or 6 km/h: the calm setting
};

// The start values; the unit flags are left as they are (0 from creation).
void InitCalcState(CalcState& state);
// Redraws the three fields from the state; reads it only.
void ShowReadout(Console& con, const CalcState& state);
