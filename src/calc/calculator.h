// The program's flow from start to end, on any host: the title screen, its
// key, the main screen with its first readout, the key loop, the end. The
// flow moves on only in CalculatorKey, one key at a time; a blocking host
// runs it with RunCalculator, which only waits for each key in turn.
#pragma once

#include "calc/calc_state.h"
#include "console/console.h"
#include "console/frame.h"

namespace glacialis {

enum class CalcPhase : std::uint8_t {
  kTitle,  // the title screen waits for its key
  kMain,   // the main screen and its key loop
  kEnded,
};

struct Calculator {
  Console con;
  CalcState state;
  FrameSpec frame;
  CalcPhase phase = CalcPhase::kTitle;
  // The units the main screen starts in (--celsius, --kph): switched to as
  // T and W would switch them, before its first frame. Kept across starts.
  TempUnit startTempUnit = TempUnit::kFahrenheit;
  WindUnit startWindUnit = WindUnit::kMph;
};

// Starts the program on `host`: the title screen drawn and shown.
void StartCalculator(Calculator& calc, const Host& host);
// On a blocking host: the title screen drawn and shown, then the wait for
// the one key that ends it (WaitKey: its first character only). The key is
// not acted on.
KeyPress ShowTitleScreen(Calculator& calc, const Host& host);
// One key, in whichever screen the program is: at the title any key leads to
// the main screen and is not acted on; then the key loop's rules. The
// changes are shown before it returns.
void CalculatorKey(Calculator& calc, KeyPress key);
// The whole program on a blocking host: ShowTitleScreen, then CalculatorKey
// for each key as ReadKeyPress delivers it. Returns when the program has
// ended; calc.con.status is then the exit status.
void RunCalculator(Calculator& calc, const Host& host);
// The key loop on a blocking host.
void RunKeyLoop(Calculator& calc);
// The whole program on a blocking host, started in the given units (as T
// and W would switch to them); a console call out of its range ends it with
// "Illegal function call" and status 255. Returns the exit status.
int RunProgram(const Host& host, TempUnit startTempUnit, WindUnit startWindUnit);

}  // namespace glacialis
