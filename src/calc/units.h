// The two temperature scales and the two wind units: each one's limits and
// the words it is shown in, one row per unit, for the state, the key loop,
// the screens and the answers alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/cp437.h"

namespace glacialis {

// The lowest temperature in both scales: -40 F and -40 C are the same.
inline constexpr float kTempMin = -40;

// ORDER: kTempScales and kWindScales have a row per unit, in this order.
enum class TempUnit : std::uint8_t { kFahrenheit, kCelsius };
enum class WindUnit : std::uint8_t { kMph, kKph };

struct TempScale {
  TempUnit unit;
  float max;                // the highest temperature the screen takes
  std::string_view label;   // the screen's unit label
  std::string_view symbol;  // in sentences: the label without its full stop
  std::string_view code;    // the letter, as the answers' JSON gives it
  float freezing;           // water's freezing point: 32 F, 0 C
};

struct WindScale {
  WindUnit unit;
  float max;   // the highest wind speed the keys step to
  float calm;  // the lowest setting, which means calm and shows as 0
  // A wind converted into this unit that falls below this snaps to calm.
  float calmBelow;
  std::string_view label;   // the screen's unit label
  std::string_view symbol;  // in the answers' sentences
  std::string_view code;    // as the answers' JSON gives it
};

inline constexpr auto kFahrenheitLabel = WithDegrees("`F.");
inline constexpr auto kCelsiusLabel = WithDegrees("`C.");

// clang-format off
inline constexpr TempScale kTempScales[] = {
  {TempUnit::kFahrenheit, 50, kFahrenheitLabel.view(), kFahrenheitLabel.view().substr(0, 2), "F", 32},
  {TempUnit::kCelsius,    10, kCelsiusLabel.view(),    kCelsiusLabel.view().substr(0, 2),    "C", 0},
};
inline constexpr WindScale kWindScales[] = {
  {WindUnit::kMph, 40, 4, 5, "MPH", "mph",  "mph"},
  {WindUnit::kKph, 64, 6, 7, "KPH", "km/h", "kph"},
};
// clang-format on

constexpr const TempScale& ScaleOf(TempUnit unit) { return kTempScales[static_cast<int>(unit)]; }
constexpr const WindScale& ScaleOf(WindUnit unit) { return kWindScales[static_cast<int>(unit)]; }

// At or below freezing: what the readout shows on red and the answers
// colour. Exactly 32 F (0 C) is freezing.
constexpr bool AtOrBelowFreezing(float value, TempUnit unit) {
  return !(value > ScaleOf(unit).freezing);
}

static_assert(ScaleOf(TempUnit::kFahrenheit).unit == TempUnit::kFahrenheit &&
                  ScaleOf(TempUnit::kCelsius).unit == TempUnit::kCelsius,
              "kTempScales follows TempUnit");
static_assert(ScaleOf(WindUnit::kMph).unit == WindUnit::kMph &&
                  ScaleOf(WindUnit::kKph).unit == WindUnit::kKph,
              "kWindScales follows WindUnit");

}  // namespace glacialis
