// The program: the console on the terminal of standard input and output,
// then the calculator's flow, which ends the process itself.
#include "calc/screens.h"
#include "console/console.h"
#include "platform/terminal.h"

int main() {
  static Console con;
  StartTerminal(con, 0, 1);
  try {
    RunCalculator(con);
  } catch (const IllegalFunctionCall&) {
    EndWithError(con, kIllegalFunctionCall, 255);
  }
}
