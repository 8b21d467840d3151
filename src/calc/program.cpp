// The whole program on a blocking host, for the hosts built with C++
// exceptions (not the browser's module, which is driven key by key).
#include "calc/calculator.h"

namespace glacialis {

int RunProgram(const Host& host, TempUnit startTempUnit, WindUnit startWindUnit) {
  Calculator calc;
  calc.startTempUnit = startTempUnit;
  calc.startWindUnit = startWindUnit;
  try {
    RunCalculator(calc, host);
  } catch (const IllegalFunctionCall&) {
    EndWithError(calc.con, kIllegalFunctionCall, 255);
  }
  return calc.con.status;
}

}  // namespace glacialis
