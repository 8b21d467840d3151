// What a 2001 wind chill index means for exposed skin: Environment Canada's
// risk bands, each with the time in which skin can freeze, decided on the
// wind chill an answer shows, in whole degrees Celsius.
// Source: Environment and Climate Change Canada, "Wind chill index" (the
// table of wind chill hazards and what to do about them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace glacialis {

// ORDER: kRiskBands has a row per band, in this order, from the warmest
// (and so does every table of the bands' words or colours).
enum class Risk : std::uint8_t { kNone, kLow, kModerate, kHigh, kVeryHigh, kSevere, kExtreme };

struct RiskBand {
  Risk risk;
  int warmest;  // the band's warmest index, degrees Celsius
  // The frostbite window in minutes, shortest first; -1 for none (no
  // frostbite in these conditions at that index).
  int fromMinutes;
  int toMinutes;
};

// clang-format off
inline constexpr RiskBand kRiskBands[] = {
  {Risk::kNone,     999, -1, -1},
  {Risk::kLow,        0, -1, -1},
  {Risk::kModerate, -10, -1, -1},
  {Risk::kHigh,     -28, 10, 30},
  {Risk::kVeryHigh, -40,  5, 10},
  {Risk::kSevere,   -48,  2,  5},
  {Risk::kExtreme,  -55,  0,  2},
};
// clang-format on

constexpr const RiskBand& BandOf(Risk risk) { return kRiskBands[static_cast<int>(risk)]; }
// Every row in its place, and the bands from the warmest down.
constexpr bool RiskBandsInOrder() {
  for (std::size_t i = 0; i < std::size(kRiskBands); ++i) {
    if (kRiskBands[i].risk != static_cast<Risk>(i)) return false;
    if (i > 0 && !(kRiskBands[i].warmest < kRiskBands[i - 1].warmest)) return false;
  }
  return std::size(kRiskBands) == static_cast<std::size_t>(Risk::kExtreme) + 1;
}
static_assert(RiskBandsInOrder(), "kRiskBands follows Risk, warmest first");

// Where the very high band's frostbite comes sooner: a wind over 50 km/h.
inline constexpr float kSoonerAboveKph = 50;

struct RiskAnswer {
  Risk risk = Risk::kNone;
  bool sooner = false;  // very high, in a wind over 50 km/h
};

// The band of an index in whole degrees Celsius: none above 0.
Risk RiskOfIndex(int indexCelsius);
// The band of the wind chill an answer shows, in whole degrees Celsius (the
// answer itself, or the one in degrees Fahrenheit converted), for a wind in
// km/h: so that one sentence never says two things. None in calm.
RiskAnswer RiskOfChill(int chillCelsius, double windKph);

}  // namespace glacialis
