/* A C program of a user's, against the installed library: the 2001
 * index's answer and its risk in both languages, the screen's index, a
 * reading too warm, an array. */
#include <glacialis.h>
#include <math.h>
#include <stdio.h>

int main(void) {
  glacialis_answer a;
  const double t[3] = {-25, 15, -10};
  const double v[3] = {20, 10, 4};
  double out[3];
  int k;
  if (glacialis_answer_of(-25, 20, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, &a) !=
      GLACIALIS_OK)
    return 1;
  printf("%.0f C, %s, %s (%d to %d minutes)\n", a.wind_chill, glacialis_risk_name(a.risk, "en"),
         glacialis_risk_name(a.risk, "fr"), a.frostbite_min, a.frostbite_max);
  printf("%.0f F\n", glacialis_wind_chill(30, 10, GLACIALIS_SIPLE_PASSEL, GLACIALIS_FAHRENHEIT,
                                          GLACIALIS_MPH));
  printf("warm: %d\n", glacialis_answer_of(15, 10, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS,
                                           GLACIALIS_KPH, &a));
  if (glacialis_wind_chill_array(3, t, v, out, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS,
                                 GLACIALIS_KPH) != GLACIALIS_OK)
    return 1;
  for (k = 0; k < 3; ++k) printf(isnan(out[k]) ? "none\n" : "%.0f\n", out[k]);
  printf("%s\n", glacialis_version());
  return 0;
}
