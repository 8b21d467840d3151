// What a 2001 wind chill index means for exposed skin: Environment Canada's
// risk bands, each with the time in which skin can freeze, decided on the
// wind chill an answer shows, in whole degrees Celsius.
// Source: Environment and Climate Change Canada, "Wind chill index" (the
// table of wind chill hazards and what to do about them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "console/colors.h"
#include "words/mark.h"

namespace glacialis {

// ORDER: kRiskBands has a row per band, in this order, from the warmest.
enum class Risk : std::uint8_t { kNone, kLow, kModerate, kHigh, kVeryHigh, kSevere, kExtreme };

struct RiskBand {
  std::string_view name;     // as the answers name it
  std::string_view meaning;  // the sentence's clause after the band's name
  int warmest;               // the band's warmest index, degrees Celsius
  // The frostbite window in minutes, shortest first; -1 for none (no
  // frostbite in these conditions at that index).
  int fromMinutes;
  int toMinutes;
  int fg;  // the chart's colours on a terminal (CGA)
  int bg;
  Risk risk;
  char mark;  // the chart's mark
};

// clang-format off
inline constexpr RiskBand kRiskBands[] = {
  {"",          "",                                   999, -1, -1, kLightGrey, kBlack,
   Risk::kNone, ' '},
  {N_("low"),       "",                                     0, -1, -1, kWhite, kBlue,
   Risk::kLow, 'L'},
  {N_("moderate"),  N_("hypothermia on long exposure"),       -10, -1, -1, kBlack, kCyan,
   Risk::kModerate, 'M'},
  {N_("high"),      N_("skin can freeze in 10 to 30 minutes"), -28, 10, 30, kBlack, kBrown,
   Risk::kHigh, 'H'},
  {N_("very high"), N_("skin can freeze in 5 to 10 minutes"),  -40,  5, 10, kYellow, kRed,
   Risk::kVeryHigh, 'V'},
  {N_("severe"),    N_("skin can freeze in 2 to 5 minutes"),   -48,  2,  5, kWhite, kMagenta,
   Risk::kSevere, 'S'},
  {N_("extreme"),   N_("skin can freeze in under 2 minutes"),  -55,  0,  2, kYellow, kMagenta,
   Risk::kExtreme, 'X'},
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
