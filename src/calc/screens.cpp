#include "calc/screens.h"

#include "calc/calc_state.h"
#include "calc/key_loop.h"
#include "console/console.h"
#include "console/frame.h"

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr int kLightGrey = 7;
constexpr int kLightRed = 12;
constexpr int kYellow = 14;

constexpr int kArrowUp = 24;
constexpr int kArrowDown = 25;
constexpr int kArrowRight = 26;
constexpr int kArrowLeft = 27;

void Fill(FrameSpec& f, float width, float height, float top, float left, float background,
          float lineColor, float shadowColor) {
  f.width = width;
  f.height = height;
  f.top = top;
  f.left = left;
  f.background = background;
  f.lineColor = lineColor;
  f.shadowColor = shadowColor;
}

void LineAt(Console& con, int row, int col, Text text) {
  MoveCursor(con, row, col);
  PutLine(con, text);
}

}  // namespace

void DrawTitleScreen(Console& con, FrameSpec& frame) {
  ClearScreen(con);
  SetColors(con, kLightRed, kLightGrey);
  ClearScreen(con);
  Fill(frame, 70, 9, 2, 0, kLightGrey, kRed, kRed);
  DrawFrame(con, frame);
  Fill(frame, 40, 1, 22, 0, kLightGrey, kRed, kLightGrey);
  DrawFrame(con, frame);
  SetColors(con, kBlack, kLightGrey);
  LineAt(con, 4, 19, "G L A C I A L I S  C O M P U T A T O R");
  LineAt(con, 10, 32, "Version 1.1");
  SetColors(con, kYellow, kLightGrey);
  LineAt(con, 23, 28, "Press any key to Continue");
}

void ShowTitleScreen(Console& con, FrameSpec& frame) {
  DrawTitleScreen(con, frame);
  WaitKey(con);
}

void DrawMainScreen(Console& con, FrameSpec& frame, CalcState& state) {
  SetColors(con, kBlack, kLightGrey);
  ClearScreen(con);
  Fill(frame, 46, 13, 2, 0, kLightGrey, kRed, kRed);
  DrawFrame(con, frame);
  InitCalcState(state);
  SetColors(con, kBlack, kLightGrey);
  LineAt(con, 4, 25, "When the actual temperature is");
  SetColors(con, kBlack, kLightGrey);
  LineAt(con, 6, 41,
         "\xF8"
         "F.");
  LineAt(con, 8, 25, "The cooling effect of wind at");
  SetColors(con, kBlack, kLightGrey);
  LineAt(con, 10, 41, "MPH,");
  LineAt(con, 12, 26, "will feel like still air at");
  SetColors(con, kBlack, kLightGrey);
  LineAt(con, 14, 41,
         "\xF8"
         "F.");
  LineAt(con, 19, 20, "G L A C I A L I S   C O M P U T A T O R");
  SetColors(con, kRed, kLightGrey);
  MoveCursor(con, 21, 18);
  PutText(con, "Select Temperature with up/down arrows (");
  PutText(con, Glyph(kArrowUp));
  PutText(con, Glyph(kArrowDown));
  PutLine(con, ")");
  MoveCursor(con, 22, 17);
  PutText(con, "Select Wind Speed with left/right arrows (");
  PutText(con, Glyph(kArrowLeft));
  PutText(con, Glyph(kArrowRight));
  PutLine(con, ")");
  MoveCursor(con, 23, 17);
  PutText(con,
          "T - Toggles \xF8"
          "F-\xF8"
          "C");
  LineAt(con, 23, 43, "W - Toggles MPH-KPH");
  MoveCursor(con, 25, 28);
  PutText(con, "Press Esc to exit program");
}

void RunCalculator(Console& con) {
  CalcState state;
  FrameSpec frame;
  ShowTitleScreen(con, frame);
  DrawMainScreen(con, frame, state);
  ShowReadout(con, state);
  RunKeyLoop(con, state);
}
