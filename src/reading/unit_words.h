// How the units are written for a reader: each temperature scale's symbol
// (code page 437), and each wind unit's word in the sentences and its symbol
// in the chart's title and the range errors, marked for translation.
#pragma once

#include <string_view>

#include "arith/units.h"
#include "console/cp437.h"
#include "words/mark.h"

namespace glacialis {

inline constexpr auto kFahrenheitSymbol = WithDegrees("`F");
inline constexpr auto kCelsiusSymbol = WithDegrees("`C");
// By TempUnit (ORDER).
inline constexpr std::string_view kTempSymbols[] = {kFahrenheitSymbol.view(),
                                                    kCelsiusSymbol.view()};
constexpr std::string_view TempSymbol(TempUnit unit) {
  return kTempSymbols[static_cast<int>(unit)];
}

struct SpeedWords {
  std::string_view sentence;  // in the answers' sentences
  std::string_view symbol;    // in the chart's title and the range errors
};
// By SpeedUnit (ORDER).
// clang-format off
inline constexpr SpeedWords kSpeedWords[] = {
  {N_("MPH"), N_("mph")},
  {N_("KPH"), "km/h"},
  {"m/s",     "m/s"},
  {N_("kt"),  N_("kt")},
};
// clang-format on
constexpr const SpeedWords& WordsOf(SpeedUnit unit) { return kSpeedWords[static_cast<int>(unit)]; }

static_assert(std::size(kTempSymbols) == std::size(kTempScales) &&
                  std::size(kSpeedWords) == std::size(kSpeedScales),
              "a unit's words for every unit");

}  // namespace glacialis
