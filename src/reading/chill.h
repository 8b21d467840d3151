// A reading's answer, as the screen would show it: the state its keys would
// leave, the readout's wind chill, and the 2001 index with its frostbite
// risk.
#pragma once

#include "calc/calc_state.h"
#include "reading/reading.h"
#include "reading/risk.h"

namespace glacialis {

// The state the keys leave for `reading`, worked out without a screen: the
// values, the units and the limits of the units' rows, the wind snapped to
// the calm setting as the arrows snap it. The ranges are the screen's:
// kTempMin to the scale's max, and 0 to the wind unit's max; outside them
// the result says which, and the state is incomplete.
ReadingResult ReadingState(const Reading& reading, CalcState& state);

// A value as the readout's fields show it: the whole number FormatField
// rounds it to (halves away from zero).
int ShownNumber(float value);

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
// `reading` is on the index's terms (IndexReading): the screen's own index
// is its readout; the 2001 index takes the reading as given (no calm
// setting, no steps), in degrees Fahrenheit by the NWS formula, in degrees
// Celsius by Environment Canada's, each rounded once; a wind in the other
// unit is converted to the formula's by the exact factor, the result never
// is. Its risk is the band of the wind chill shown.
ChillAnswer AnswerOf(const Reading& reading, ChillIndex index);

}  // namespace glacialis
