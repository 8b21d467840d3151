// A C++ program of a user's, against the installed library: the same
// answers as the C one's.
#include <glacialis.h>

#include <cmath>
#include <cstdio>
#include <vector>

// Prints one reading's answer, a bare wind chill, a status, an array's results and the version, in
// that order. A status other than GLACIALIS_OK from the first answer or the array ends it with
// exit code 1.
int main() {
  glacialis_answer a{};
  const std::vector<double> t{-25, 15, -10};
  const std::vector<double> v{20, 10, 4};
  // Sized beforehand, since the library writes through the bare pointer and cannot grow the
  // vector.
  std::vector<double> out(t.size());
  if (glacialis_answer_of(-25, 20, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, &a) !=
      GLACIALIS_OK)
    return 1;
  std::printf("%.0f C, %s, %s (%d to %d minutes)\n", a.wind_chill,
              glacialis_risk_name(a.risk, "en"), glacialis_risk_name(a.risk, "fr"), a.frostbite_min,
              a.frostbite_max);
  std::printf("%.0f F\n", glacialis_wind_chill(30, 10, GLACIALIS_SIPLE_PASSEL, GLACIALIS_FAHRENHEIT,
                                               GLACIALIS_MPH));
  // 15 C is too warm for this index, so the status is printed, not treated as failure.
  std::printf("warm: %d\n", glacialis_answer_of(15, 10, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS,
                                                GLACIALIS_KPH, &a));
  if (glacialis_wind_chill_array(t.size(), t.data(), v.data(), out.data(), GLACIALIS_INDEX_2001,
                                 GLACIALIS_CELSIUS, GLACIALIS_KPH) != GLACIALIS_OK)
    return 1;
  for (const double chill : out) {
    // The 15 C reading comes back as NaN, whose printed form varies by C library.
    if (std::isnan(chill)) {
      std::printf("none\n");
    } else {
      std::printf("%.0f\n", chill);
    }
  }
  std::printf("%s\n", glacialis_version());
  return 0;
}
