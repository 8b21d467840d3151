// The wind chill chart: temperatures against wind speeds in the options'
// units, marked at or below freezing, or (the 2001 index) by each cell's
// frostbite risk.
#pragma once

#include <string>

#include "cli/answers.h"
#include "cli/options.h"

namespace glacialis {

std::string ChartText(const Options& options, const AnswerStyle& style);

}  // namespace glacialis
