// The wind chill chart: temperatures against wind speeds in the options'
// units, marked at or below freezing, or (the 2001 index) by each cell's
// frostbite risk.
#pragma once

#include <string>

#include "cli/options.h"
#include "reading/sentence.h"

namespace glacialis {

// The chart's winds go every this many of `unit` from calm.
int ChartStep(SpeedUnit unit);

std::string ChartText(const Options& options, const AnswerStyle& style);

}  // namespace glacialis
