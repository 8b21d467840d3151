/*
 * Picks an index's band by scanning kRiskBands; RiskOfChill skips the scan in calm.
 */
#include "arith/risk.h"

namespace glacialis {

Risk RiskOfIndex(int indexCelsius) {
  Risk risk = Risk::kNone;
  for (const RiskBand& band : kRiskBands) {
    // The last match wins: -30 passes 0, -10 and -28, so kHigh.
    if (indexCelsius <= band.warmest) risk = band.risk;
  }
  return risk;
}

RiskAnswer RiskOfChill(int chillCelsius, double windKph) {
  RiskAnswer a;
  // Negated so that a NaN wind also returns kNone.
  if (!(windKph > 0)) return a;
  a.risk = RiskOfIndex(chillCelsius);
  a.sooner = a.risk == Risk::kVeryHigh && windKph > kSoonerAboveKph;
  return a;
}

}  // namespace glacialis
