// The units as numbers: the two temperature scales, the screen's two wind
// units and the four a reading may be typed in, each one's limits on the
// screen, calm, freezing point and exact factor, and the code the answers'
// records give it. How a unit is written for a reader (the screen's labels,
// the sentences' symbols) is the business of the rooms that write it.
#pragma once

#include <cstdint>
#include <string_view>

namespace glacialis {

// The lowest temperature in both scales: -40 F and -40 C are the same.
inline constexpr float kTempMin = -40;

// ORDER: kTempScales, kWindScales and kSpeedScales have a row per unit, in
// this order (and so does every table of words by unit).
enum class TempUnit : std::uint8_t { kFahrenheit, kCelsius };
enum class WindUnit : std::uint8_t { kMph, kKph };
// The wind units a reading may be in: the screen's two, and the two of
// most other forecasts (metres per second in most of Europe's, knots in
// every marine and aviation one).
enum class SpeedUnit : std::uint8_t { kMph, kKph, kMps, kKnots };

struct TempScale {
  TempUnit unit;
  float max;              // the highest temperature the screen takes
  float freezing;         // water's freezing point: 32 F, 0 C
  std::string_view code;  // the letter, as the answers' records give it
};

struct WindScale {
  WindUnit unit;
  float max;   // the highest wind speed the keys step to
  float calm;  // the lowest setting, which means calm and shows as 0
  // A wind converted into this unit that falls below this snaps to calm.
  float calmBelow;
};

struct SpeedScale {
  SpeedUnit unit;
  WindUnit screen;  // the screen's unit a speed in this one is shown in
  // One of this unit is toScreen / perScreen of the screen's unit, exactly:
  // 1 m/s = 36/10 km/h, 1 kt = 1852/1000 km/h.
  int toScreen;
  int perScreen;
  std::string_view code;  // as the answers' records give it
};

// clang-format off
inline constexpr TempScale kTempScales[] = {
  {TempUnit::kFahrenheit, 50, 32, "F"},
  {TempUnit::kCelsius,    10, 0,  "C"},
};
inline constexpr WindScale kWindScales[] = {
  {WindUnit::kMph, 40, 4, 5},
  {WindUnit::kKph, 64, 6, 7},
};
inline constexpr SpeedScale kSpeedScales[] = {
  {SpeedUnit::kMph,   WindUnit::kMph, 1,    1,    "mph"},
  {SpeedUnit::kKph,   WindUnit::kKph, 1,    1,    "kph"},
  {SpeedUnit::kMps,   WindUnit::kKph, 36,   10,   "m/s"},
  {SpeedUnit::kKnots, WindUnit::kKph, 1852, 1000, "kt"},
};
// clang-format on

constexpr const TempScale& ScaleOf(TempUnit unit) { return kTempScales[static_cast<int>(unit)]; }
constexpr const WindScale& ScaleOf(WindUnit unit) { return kWindScales[static_cast<int>(unit)]; }
constexpr const SpeedScale& ScaleOf(SpeedUnit unit) { return kSpeedScales[static_cast<int>(unit)]; }

constexpr SpeedUnit SpeedUnitOf(WindUnit unit) {
  return unit == WindUnit::kKph ? SpeedUnit::kKph : SpeedUnit::kMph;
}

// At or below freezing: what the readout shows on red and the answers
// colour. Exactly 32 F (0 C) is freezing.
constexpr bool AtOrBelowFreezing(float value, TempUnit unit) {
  return !(value > ScaleOf(unit).freezing);
}

// The highest speed in `unit`, in hundredths of it rounded down: the
// screen's limit converted exactly (4000 mph, 6400 km/h, 1777 m/s, 3455
// kt). Every limit in a unit of its own (the range errors, the chart's
// winds) is derived from this.
constexpr int MaxHundredths(SpeedUnit unit) {
  const SpeedScale& s = ScaleOf(unit);
  return static_cast<int>(ScaleOf(s.screen).max) * 100 * s.perScreen / s.toScreen;
}

static_assert(ScaleOf(TempUnit::kFahrenheit).unit == TempUnit::kFahrenheit &&
                  ScaleOf(TempUnit::kCelsius).unit == TempUnit::kCelsius,
              "kTempScales follows TempUnit");
static_assert(ScaleOf(WindUnit::kMph).unit == WindUnit::kMph &&
                  ScaleOf(WindUnit::kKph).unit == WindUnit::kKph,
              "kWindScales follows WindUnit");
static_assert(ScaleOf(SpeedUnit::kMph).unit == SpeedUnit::kMph &&
                  ScaleOf(SpeedUnit::kKph).unit == SpeedUnit::kKph &&
                  ScaleOf(SpeedUnit::kMps).unit == SpeedUnit::kMps &&
                  ScaleOf(SpeedUnit::kKnots).unit == SpeedUnit::kKnots,
              "kSpeedScales follows SpeedUnit");
static_assert(MaxHundredths(SpeedUnit::kKph) == 6400 && MaxHundredths(SpeedUnit::kMps) == 1777 &&
                  MaxHundredths(SpeedUnit::kKnots) == 3455,
              "each unit's limit, exactly: 64 km/h is 17.77 m/s and 34.55 kt");

}  // namespace glacialis
