// A reading: a temperature and a wind speed, each in a unit the screen
// shows, and whether it is within the screen's ranges. What a reading means
// (its text as typed, its answer, its risk) is in this room, below every
// host, so that the command line, the batch filter and any other host read
// and answer it alike.
#pragma once

#include <cstdint>

#include "calc/units.h"

namespace glacialis {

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

}  // namespace glacialis
