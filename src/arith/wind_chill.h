// Unit conversions, the whole-number rounding of the arithmetic and the
// wind chill formula. Pure functions over IEEE single-precision values.
#pragma once

#include <cstdint>

namespace glacialis {

float CelsiusToFahrenheit(float x);
float FahrenheitToCelsius(float x);
float MphToKph(float x);
float KphToMph(float x);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Pre: -32768.5 < x < 32767.5; the program passes values within +-200.
std::int16_t RoundToInt(double x);
// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3): the
// rounding of the screen's number fields. Values beyond +-1e9 are taken as
// +-1e9.
long RoundHalfAway(float value);

// Equivalent still-air temperature in degrees Fahrenheit for an air
// temperature t (degrees Fahrenheit) and a wind v (miles per hour), by the
// Siple-Passel index; always a whole number.
float WindChillF(float t, float v);

// The wind chill temperature index used by the US National Weather Service
// and Environment Canada since 1 November 2001, rounded once to the nearest
// whole number (halves away from zero) as their published charts are:
// WindChill2001F by the NWS formula, t in degrees Fahrenheit and v in miles
// per hour, the air temperature at 3 mph and below; WindChill2001C by
// Environment Canada's, t in degrees Celsius and v in kilometres per hour,
// by its light-wind formula below 5 km/h and the air temperature in calm.
inline constexpr float kCalm2001Mph = 3.0F;
inline constexpr float kLightWind2001Kph = 5.0F;
float WindChill2001F(float t, float v);
float WindChill2001C(float t, float v);

// The exact factors of the 2001 index's conversions, in double: 1 mile is
// 1.609344 km (the international mile), and degrees by 9/5 and 32.
// (Inline: the blocks of arrays convert with them in their vector loops.)
constexpr double KphOfMph(double mph) { return mph * 1.609344; }
constexpr double MphOfKph(double kph) { return kph / 1.609344; }
constexpr double CelsiusOfFahrenheit(double f) { return (f - 32.0) * 5.0 / 9.0; }

}  // namespace glacialis
