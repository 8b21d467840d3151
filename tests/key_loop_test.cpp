// The key loop on the main screen beyond the rules table (flow_test.cpp):
// the start's colours and cursor, the switches' limits and labels, a wind
// above its limit after a switch, the keys that only ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "script_host.h"

using namespace glacialis;

namespace {

const KeyPress kRight = ExtendedKey(77);
const KeyPress kLeft = ExtendedKey(75);
const KeyPress kT = CharKey('T');
const KeyPress kW = CharKey('w');

class KeyLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calc = std::make_unique<ScriptedCalculator>();
    calc->ToMainScreen();
  }
  // Applies the keys; returns how many bells rang.
  int Press(const std::vector<KeyPress>& keys, int times = 1) { return calc->Press(keys, times); }
  std::string Text(int row, int col, int len) const {
    return TextAt(calc->screen(), row, col, len);
  }
  // The three fields and the labels beside them, as shown.
  std::string Fields() const {
    return Text(6, 37, 3) + "|" + Text(10, 38, 2) + "|" + Text(14, 36, 4) + "|" + Text(6, 41, 3) +
           Text(10, 41, 4) + Text(14, 41, 3);
  }
  const ScreenCell& Cell(int row, int col) const { return calc->screen().cells[row - 1][col - 1]; }
  int ChillBackground() const { return Cell(14, 39).bgColor; }
  CalcState& state() { return calc->state(); }
  std::unique_ptr<ScriptedCalculator> calc;
};

TEST_F(KeyLoopTest, StartReadout) {
  EXPECT_EQ(Fields(),
            " 30|10|  16|\xF8"
            "F.MPH,\xF8"
            "F.");
  EXPECT_EQ(ChillBackground(), 4);
  EXPECT_EQ(Cell(6, 37).fgColor, 14);
  EXPECT_EQ(Cell(6, 37).bgColor, 0);
  EXPECT_EQ(calc->screen().cursorRow, 15);
  EXPECT_EQ(calc->screen().cursorCol, 1);
}

// The switches' limits and labels (their values are in the rules table of
// flow_test.cpp).
TEST_F(KeyLoopTest, UnitSwitchesSetTheLimitsAndLabels) {
  Press({kT});
  EXPECT_EQ(state().tempUnit, TempUnit::kCelsius);
  EXPECT_EQ(state().tempMax, 10);
  EXPECT_EQ(Fields(),
            " -1|10|  -9|\xF8"
            "C.MPH,\xF8"
            "C.");
  EXPECT_EQ(Cell(6, 41).fgColor, 0);
  EXPECT_EQ(Cell(6, 41).bgColor, 7);
  Press({kT, kW});
  EXPECT_EQ(state().windMax, 64);
  EXPECT_EQ(state().windMin, 6);
  EXPECT_EQ(Fields(),
            " 30|16|  16|\xF8"
            "F.KPH,\xF8"
            "F.");
  Press({kW});
  EXPECT_EQ(state().windMax, 40);
  EXPECT_EQ(state().windMin, 4);
  EXPECT_EQ(Text(10, 41, 4), "MPH,");
}

TEST_F(KeyLoopTest, WindAboveItsLimitAfterASwitch) {
  Press({kRight}, 30);
  Press({kW});
  EXPECT_EQ(state().windSpeed, 64.374F);
  EXPECT_EQ(Text(10, 38, 2), "64");
  EXPECT_EQ(Press({kRight}), 1);
  EXPECT_EQ(state().windSpeed, 64);
  Press({kW, kLeft});
  EXPECT_EQ(state().windSpeed, 39);
}

TEST_F(KeyLoopTest, EveryOtherKeyOnlyRingsTheBell) {
  const KeyPress others[] = {CharKey('H'),    CharKey('K'),    CharKey('M'),    CharKey('P'),
                             CharKey('x'),    CharKey('5'),    CharKey(13),     CharKey(' '),
                             CharKey(3),      ExtendedKey(59), ExtendedKey(71), ExtendedKey(255),
                             ExtendedKey(27), CharKey(0)};
  for (KeyPress k : others) {
    const CalcState before = state();
    EXPECT_EQ(Press({k}), 1) << int{k.codes[0]} << "," << int{k.codes[1]};
    EXPECT_EQ(calc->script.dirtyRows, 0) << int{k.codes[0]} << "," << int{k.codes[1]};
    EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
  }
  EXPECT_FALSE(calc->script.ended);
  Press({CharKey(27)});
  EXPECT_TRUE(calc->script.ended);
}

}  // namespace
