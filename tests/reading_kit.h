// The calculator brought to a given reading as its keys would bring it (the
// unit switches pressed, then the values set as the arrows leave them), so
// that the answers can be held to what the main screen shows.
#pragma once

#include "arith/answer.h"
#include "calc/calculator.h"

namespace glacialis {

// Runs `calc` on a host that shows nothing, to the main screen in the
// reading's units, and shows the reading's values in the readout; outside
// the screen's ranges (ScreenValues') nothing is shown.
ReadingResult ShowReading(Calculator& calc, const Reading& reading);
// The wind chill as the readout's field shows it: a whole number in the
// state's temperature unit.
int ShownChill(const CalcState& state);

}  // namespace glacialis
