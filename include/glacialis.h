/*
 * glacialis.h: the wind chill of a reading, as the glacialis program
 * answers it (its command line, its batch filter, its screen's index).
 *
 * Plain functions over numbers: no allocation, no global state, safe from
 * any thread. C99 and C++.
 *
 *   double chill = glacialis_wind_chill(-20.0, 30.0, GLACIALIS_INDEX_2001,
 *                                       GLACIALIS_CELSIUS, GLACIALIS_KPH);
 *   // -33: degrees Celsius, Environment Canada's formula
 *
 * The indexes: the 2001 wind chill index of the US National Weather
 * Service and Environment Canada (degrees Fahrenheit by the NWS formula,
 * the air temperature at 3 mph and below; degrees Celsius by Environment
 * Canada's, its light-wind formula below 5 km/h), rounded once to a whole
 * degree, halves away from zero; or the screen's own index of Siple and
 * Passel (1945), on the screen's ranges. A reading too warm for an index
 * (above 50 F, 10 C) has no wind chill, which is no error. Every answer is
 * a whole number of degrees in the temperature's unit.
 *
 * man 3 glacialis says everything.
 */
#ifndef GLACIALIS_H
#define GLACIALIS_H

#include <stddef.h>

#if defined(_WIN32) && !defined(GLACIALIS_STATIC)
#  if defined(GLACIALIS_BUILDING)
#    define GLACIALIS_API __declspec(dllexport)
#  else
#    define GLACIALIS_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define GLACIALIS_API __attribute__((visibility("default")))
#else
#  define GLACIALIS_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define GLACIALIS_VERSION_MAJOR 1
#define GLACIALIS_VERSION_MINOR 1
#define GLACIALIS_VERSION_PATCH 0

/* The index. */
enum glacialis_index {
  GLACIALIS_SIPLE_PASSEL = 0, /* the screen's own (Siple and Passel, 1945) */
  GLACIALIS_INDEX_2001 = 1    /* the NWS's and Environment Canada's since 2001 */
};

/* The temperature's unit, the answer's too. */
enum glacialis_temperature_unit { GLACIALIS_FAHRENHEIT = 0, GLACIALIS_CELSIUS = 1 };

/* The wind speed's unit: 1 mile is 1.609344 km, 1 knot 1.852 km/h. */
enum glacialis_wind_unit {
  GLACIALIS_MPH = 0,
  GLACIALIS_KPH = 1,
  GLACIALIS_MPS = 2,
  GLACIALIS_KNOTS = 3
};

/* What became of a reading. */
enum glacialis_status {
  GLACIALIS_OK = 0,                     /* a wind chill */
  GLACIALIS_NO_WIND_CHILL = 1,          /* too warm for the index: none, no error */
  GLACIALIS_MISSING = 2,                /* a value was NaN */
  GLACIALIS_TEMPERATURE_OUT_OF_RANGE = 3,
  GLACIALIS_WIND_OUT_OF_RANGE = 4,
  GLACIALIS_INVALID_ARGUMENT = 5        /* no such index or unit, or a null pointer */
};

/* Environment Canada's frostbite risk bands of the 2001 index, warmest
 * first. */
enum glacialis_risk {
  GLACIALIS_RISK_NONE = 0, /* above 0 C, or no wind chill */
  GLACIALIS_RISK_LOW = 1,
  GLACIALIS_RISK_MODERATE = 2,
  GLACIALIS_RISK_HIGH = 3,      /* skin can freeze in 10 to 30 minutes */
  GLACIALIS_RISK_VERY_HIGH = 4, /* in 5 to 10 (sooner in winds over 50 km/h) */
  GLACIALIS_RISK_SEVERE = 5,    /* in 2 to 5 */
  GLACIALIS_RISK_EXTREME = 6    /* in under 2 */
};

/* One reading's answer. */
typedef struct glacialis_answer {
  double wind_chill;  /* whole degrees in the temperature's unit; NaN where none */
  int freezing;       /* 1 where the wind chill is at or below freezing */
  int risk;           /* a glacialis_risk: the 2001 index's; none for the other */
  int frostbite_min;  /* the risk's window in minutes, shortest first; */
  int frostbite_max;  /*   -1 and -1 where frostbite is no risk */
  int sooner;         /* 1 where very high risk comes sooner (wind over 50 km/h) */
} glacialis_answer;

/* The library's version, "1.1.0". */
GLACIALIS_API const char *glacialis_version(void);

/* The answer of a temperature and a wind speed in the units given, by an
 * index: a glacialis_status; `answer` is always filled (its wind chill NaN
 * unless GLACIALIS_OK). */
GLACIALIS_API int glacialis_answer_of(double temperature, double wind, int index,
                                      int temperature_unit, int wind_unit,
                                      glacialis_answer *answer);

/* The wind chill alone: whole degrees, NaN where there is none (too warm,
 * a value NaN or out of range, an index or unit that is none). */
GLACIALIS_API double glacialis_wind_chill(double temperature, double wind, int index,
                                          int temperature_unit, int wind_unit);

/* The wind chill of each of `n` readings, NaN where there is none; `out`
 * may be either input. GLACIALIS_OK, or GLACIALIS_INVALID_ARGUMENT (with
 * nothing written) for an index or unit that is none or a null pointer
 * where n > 0. The float form answers the same whole numbers. */
GLACIALIS_API int glacialis_wind_chill_array(size_t n, const double *temperature,
                                             const double *wind, double *out, int index,
                                             int temperature_unit, int wind_unit);
GLACIALIS_API int glacialis_wind_chill_arrayf(size_t n, const float *temperature,
                                              const float *wind, float *out, int index,
                                              int temperature_unit, int wind_unit);

/* The range of readings an index takes in the units given: the lowest and
 * the highest temperature (above the index's own highest, 50 F or 10 C,
 * there is no wind chill) and the highest wind speed. GLACIALIS_OK or
 * GLACIALIS_INVALID_ARGUMENT. */
GLACIALIS_API int glacialis_limits(int index, int temperature_unit, int wind_unit,
                                   double *lowest, double *highest, double *wind_highest);

/* A risk band's name ("high") and the clause that says what it means
 * ("skin can freeze in 10 to 30 minutes"; "" for the bands without
 * frostbite), in `language` ("en", "fr"; NULL or any other is English),
 * UTF-8; NULL for a risk that is none or GLACIALIS_RISK_NONE. */
GLACIALIS_API const char *glacialis_risk_name(int risk, const char *language);
GLACIALIS_API const char *glacialis_risk_meaning(int risk, const char *language);

#ifdef __cplusplus
}
#endif

#endif /* GLACIALIS_H */
