#include "calc/calculator.h"

#include "calc/key_loop.h"
#include "calc/screens.h"

namespace glacialis {

void StartCalculator(Calculator& calc, const Host& host) {
  calc.con.host = host;
  calc.con.ended = false;
  calc.con.status = 0;
  InitScreen(calc.con.screen);
  calc.state = CalcState{};
  calc.phase = CalcPhase::kTitle;
  DrawTitleScreen(calc.con.screen, calc.frame);
  Present(calc.con);
}

KeyPress ShowTitleScreen(Calculator& calc, const Host& host) {
  StartCalculator(calc, host);
  // WaitKey takes the whole key and keeps only its first character: the
  // extended code of an arrow pressed here goes with it and never reaches
  // the key loop.
  return WaitKey(calc.con);
}

void CalculatorKey(Calculator& calc, KeyPress key) {
  switch (calc.phase) {
    case CalcPhase::kTitle:
      DrawMainScreen(calc.con.screen, calc.frame, calc.state);
      ShowReadout(calc.con.screen, calc.state);
      if (calc.startTempUnit != calc.state.tempUnit) HandleKey(calc.con, calc.state, CharKey('T'));
      if (calc.startWindUnit != calc.state.windUnit) HandleKey(calc.con, calc.state, CharKey('W'));
      calc.phase = CalcPhase::kMain;
      break;
    case CalcPhase::kMain: HandleKey(calc.con, calc.state, key); break;
    case CalcPhase::kEnded: return;
  }
  if (calc.con.ended) {
    calc.phase = CalcPhase::kEnded;
  } else {
    Present(calc.con);
  }
}

void RunKeyLoop(Calculator& calc) {
  while (calc.phase == CalcPhase::kMain) {
    const KeyPress key = ReadKeyPress(calc.con);
    if (calc.con.ended) break;  // the end of the input
    CalculatorKey(calc, key);
  }
  calc.phase = CalcPhase::kEnded;
}

void RunCalculator(Calculator& calc, const Host& host) {
  const KeyPress titleKey = ShowTitleScreen(calc, host);
  if (calc.con.ended) {
    calc.phase = CalcPhase::kEnded;
    return;
  }
  CalculatorKey(calc, titleKey);
  RunKeyLoop(calc);
}

}  // namespace glacialis
