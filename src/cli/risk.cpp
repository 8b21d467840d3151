#include "cli/risk.h"

#include "arith/wind_chill.h"

namespace glacialis {

Risk RiskOfIndex(int indexCelsius) {
  Risk risk = Risk::kNone;
  for (const RiskBand& band : kRiskBands) {
    if (indexCelsius <= band.warmest) risk = band.risk;
  }
  return risk;
}

RiskAnswer RiskOf(const Reading& r) {
  const float t =
      r.tempUnit == TempUnit::kCelsius ? r.temperature : FahrenheitToCelsius(r.temperature);
  const float v = r.windUnit == WindUnit::kKph ? r.windSpeed : MphToKph(r.windSpeed);
  // Defined where the index the answer shows is: above 3 mph for the NWS
  // formula (degrees Fahrenheit), above 4.8 km/h for Environment Canada's.
  const bool defined =
      r.tempUnit == TempUnit::kCelsius
          ? v > kCalm2001Kph
          : (r.windUnit == WindUnit::kMph ? r.windSpeed : KphToMph(r.windSpeed)) > kCalm2001Mph;
  RiskAnswer a;
  if (!defined) return a;
  a.risk = RiskOfIndex(static_cast<int>(WindChill2001C(t, v)));
  a.sooner = a.risk == Risk::kVeryHigh && v > kSoonerAboveKph;
  return a;
}

}  // namespace glacialis
