#include "reading/risk.h"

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
  // Environment Canada's index is defined above 4.8 km/h: decided on the
  // wind in km/h, as the band is, so that one reading has one band in every
  // unit (3 mph is 4.83 km/h, where the NWS answer is still the air's).
  RiskAnswer a;
  if (!(v > kCalm2001Kph)) return a;
  a.risk = RiskOfIndex(static_cast<int>(WindChill2001C(t, v)));
  a.sooner = a.risk == Risk::kVeryHigh && v > kSoonerAboveKph;
  return a;
}

}  // namespace glacialis
