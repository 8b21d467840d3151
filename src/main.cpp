// The program: the calculator on the terminal of standard input and output.
// The terminal host ends the process itself.
#include "calc/calculator.h"
#include "platform/terminal.h"

int main() {
  using namespace glacialis;
  static Calculator calc;
  const Host host = StartTerminal(0, 1);
  try {
    RunCalculator(calc, host);
  } catch (const IllegalFunctionCall&) {
    EndWithError(calc.con, kIllegalFunctionCall, 255);
  }
  return 0;
}
