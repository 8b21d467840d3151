#include "calc/screens.h"

#include "calc/layout.h"

namespace glacialis {

namespace {

constexpr int kArrowUp = 24;
constexpr int kArrowDown = 25;
constexpr int kArrowRight = 26;
constexpr int kArrowLeft = 27;

// The three framed windows, each filled in whole before it is drawn.
// clang-format off
constexpr FrameSpec kTitleFrame  = {.width = 70, .height = 9,  .top = 2,  .left = 0, .background = kLightGrey, .lineColor = kRed, .shadowColor = kRed};
// The prompt frame's shadow is its background: a plain frame whose hidden
// second frame still covers row 25 in grey.
constexpr FrameSpec kPromptFrame = {.width = 40, .height = 1,  .top = 22, .left = 0, .background = kLightGrey, .lineColor = kRed, .shadowColor = kLightGrey};
constexpr FrameSpec kPanel       = {.width = 46, .height = 13, .top = 2,  .left = 0, .background = kLightGrey, .lineColor = kRed, .shadowColor = kRed};
// clang-format on

void LineAt(Screen& screen, int row, int col, Text text) {
  MoveCursor(screen, row, col);
  PutLine(screen, text);
}

void LabelAt(Screen& screen, ReadoutLine line, Text label) {
  LineAt(screen, kReadout[line].row, kReadout[line].labelCol, label);
}

void TitleLineAt(Screen& screen, TitleLine line) {
  LineAt(screen, kTitleTexts[line].row, kTitleTexts[line].col, kTitleTexts[line].text);
}

}  // namespace

void DrawTitleScreen(Screen& screen, FrameSpec& frame) {
  // Cleared twice: first in the start colours, then in grey; the first
  // clear is what puts the cursor at (1, 1) before any colour is set.
  ClearScreen(screen);
  SetColors(screen, kLightRed, kLightGrey);
  ClearScreen(screen);
  frame = kTitleFrame;
  DrawFrame(screen, frame);
  frame = kPromptFrame;
  DrawFrame(screen, frame);
  SetColors(screen, kBlack, kLightGrey);
  TitleLineAt(screen, kTitleName);
  TitleLineAt(screen, kTitleVersion);
  SetColors(screen, kYellow, kLightGrey);
  TitleLineAt(screen, kTitlePrompt);
}

void DrawMainScreen(Screen& screen, FrameSpec& frame, CalcState& state) {
  SetColors(screen, kBlack, kLightGrey);
  ClearScreen(screen);
  frame = kPanel;
  DrawFrame(screen, frame);
  // The start values go in here, between the panel and the labels, as the
  // screen has always done it; nothing drawn depends on them yet.
  InitCalcState(state);
  // DrawFrame leaves 7 on 0, so the label colours are set again; the
  // repeats below, with nothing between, keep each label's colours its own.
  SetColors(screen, kBlack, kLightGrey);
  LineAt(screen, 4, 25, "When the actual temperature is");
  SetColors(screen, kBlack, kLightGrey);
  LabelAt(screen, kTemperatureLine, LabelOf(TempUnit::kFahrenheit));
  LineAt(screen, 8, 25, "The cooling effect of wind at");
  SetColors(screen, kBlack, kLightGrey);
  LabelAt(screen, kWindLine, kMphLabelFirst);
  LineAt(screen, 12, 26, "will feel like still air at");
  SetColors(screen, kBlack, kLightGrey);
  LabelAt(screen, kChillLine, LabelOf(TempUnit::kFahrenheit));
  LineAt(screen, 19, 20, "G L A C I A L I S   C O M P U T A T O R");
  SetColors(screen, kRed, kLightGrey);
  MoveCursor(screen, 21, 18);
  PutText(screen, "Select Temperature with up/down arrows (");
  PutText(screen, Glyph(kArrowUp));
  PutText(screen, Glyph(kArrowDown));
  PutLine(screen, ")");
  MoveCursor(screen, 22, 17);
  PutText(screen, "Select Wind Speed with left/right arrows (");
  PutText(screen, Glyph(kArrowLeft));
  PutText(screen, Glyph(kArrowRight));
  PutLine(screen, ")");
  MoveCursor(screen, 23, 17);
  PutText(screen, WithDegrees("T - Toggles `F-`C").view());
  LineAt(screen, 23, 43, "W - Toggles MPH-KPH");
  // Row 25 without a line end: one there would scroll rows 1-24 up a row.
  MoveCursor(screen, 25, 28);
  PutText(screen, "Press Esc to exit program");
}

}  // namespace glacialis
