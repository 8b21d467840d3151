#include "calc/calc_state.h"

#include "arith/wind_chill.h"
#include "console/console.h"

namespace {

constexpr int kYellow = 14;
constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr float kFreezingF = 32;

}  // namespace

void InitCalcState(CalcState& state) {
  state.temperature = 30;
  state.tempMax = 50;
  state.windSpeed = 10;
  state.windMax = 40;
  state.windMin = 4;
}

void ShowReadout(Console& con, const CalcState& state) {
  SetColors(con, kYellow, kBlack);
  MoveCursor(con, 6, 37);
  PutLine(con, FormatField("###", state.temperature));
  MoveCursor(con, 10, 38);
  // The calm setting shows as 0 in either unit.
  PutLine(con, FormatField("##", state.windSpeed == state.windMin ? 0.0F : state.windSpeed));

  const float t = state.tempUnit == 1 ? CelsiusToFahrenheit(state.temperature) : state.temperature;
  const float v = state.windUnit == 1 ? KphToMph(state.windSpeed) : state.windSpeed;
  float chill = WindChillF(t, v);
  // Decided on the whole Fahrenheit value: exactly 32 F (0 C) shows on red.
  SetColors(con, kYellow, chill > kFreezingF ? kBlack : kRed);
  if (state.tempUnit == 1) chill = FahrenheitToCelsius(chill);
  MoveCursor(con, 14, 36);
  PutLine(con, FormatField("####", chill));
}
