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

// Equivalent still-air temperature in degrees Fahrenheit for an air
// temperature t (degrees Fahrenheit) and a wind v (miles per hour), by the
// Siple-Passel index; always a whole number.
float WindChillF(float t, float v);

}  // namespace glacialis
