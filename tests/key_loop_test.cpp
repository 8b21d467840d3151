// The key loop's rules on the main screen: steps, limits with the bell and
// no redraw, unit switches with their labels, calm snapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "script_host.h"

using namespace glacialis;

namespace {

const KeyPress kUp = ExtendedKey(72);
const KeyPress kDown = ExtendedKey(80);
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

TEST_F(KeyLoopTest, ArrowsStepAndRedraw) {
  EXPECT_EQ(Press({kUp}), 0);
  EXPECT_EQ(state().temperature, 31);
  EXPECT_EQ(Fields().substr(0, 12), " 31|10|  17|");
  EXPECT_EQ(Press({kRight, kRight}), 0);
  EXPECT_EQ(state().windSpeed, 12);
  EXPECT_EQ(Press({kLeft, kDown}), 0);
  EXPECT_EQ(state().windSpeed, 11);
  EXPECT_EQ(state().temperature, 30);
}

TEST_F(KeyLoopTest, LimitsRingTheBellWithoutRedraw) {
  struct Case {
    KeyPress key;
    int presses;
    float CalcState::*field;
    float limit;
  };
  const Case cases[] = {
      {kUp, 25, &CalcState::temperature, 50},
      {kDown, 75, &CalcState::temperature, -40},
      {kRight, 35, &CalcState::windSpeed, 40},
      {kLeft, 10, &CalcState::windSpeed, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    Press({c.key}, c.presses - 5);  // well short of the limit: no bell
    const int bells = Press({c.key}, 5);
    EXPECT_GT(bells, 0);
    EXPECT_EQ(state().*c.field, c.limit);
    // At the limit: exactly one bell, and nothing written.
    EXPECT_EQ(Press({c.key}), 1);
    EXPECT_EQ(calc->script.dirtyRows, 0);
  }
}

TEST_F(KeyLoopTest, CalmShowsZeroAndTheAirTemperature) {
  Press({kLeft}, 6);
  EXPECT_EQ(state().windSpeed, 4);
  EXPECT_EQ(Fields().substr(0, 12), " 30| 0|  30|");
  Press({kUp}, 2);  // 32 F calm: on red
  EXPECT_EQ(ChillBackground(), 4);
  Press({kUp});  // 33 F: on black
  EXPECT_EQ(Fields().substr(0, 12), " 33| 0|  33|");
  EXPECT_EQ(ChillBackground(), 0);
}

TEST_F(KeyLoopTest, TemperatureScaleSwitch) {
  Press({kT});
  EXPECT_EQ(state().tempUnit, TempUnit::kCelsius);
  EXPECT_EQ(state().temperature, -1.1111112F);
  EXPECT_EQ(state().tempMax, 10);
  EXPECT_EQ(Fields(),
            " -1|10|  -9|\xF8"
            "C.MPH,\xF8"
            "C.");
  EXPECT_EQ(Cell(6, 41).fgColor, 0);
  EXPECT_EQ(Cell(6, 41).bgColor, 7);
  Press({kUp});  // steps from the nearest whole number
  EXPECT_EQ(state().temperature, 0);
  Press({kT});
  EXPECT_EQ(state().temperature, 32);
  EXPECT_EQ(Fields(),
            " 32|10|  18|\xF8"
            "F.MPH,\xF8"
            "F.");
}

TEST_F(KeyLoopTest, FahrenheitRoundTripLeavesAMinusZero) {
  Press({kDown}, 30);
  Press({kT, kT});
  EXPECT_EQ(state().temperature, -1.52587890625e-6F);
  EXPECT_EQ(Text(6, 37, 3), " -0");
  Press({kUp});
  EXPECT_EQ(state().temperature, 1);
}

TEST_F(KeyLoopTest, UpAtTenCelsiusRingsAtOnce) {
  Press({kUp}, 20);
  Press({kT});
  EXPECT_EQ(state().temperature, 10);
  EXPECT_EQ(Press({kUp}), 1);
  Press({kDown}, 50);
  Press({kT});  // -40 C is -40 F
  EXPECT_EQ(state().temperature, -40);
}

TEST_F(KeyLoopTest, WindUnitSwitch) {
  Press({kW});
  EXPECT_EQ(state().windSpeed, 16.0935F);
  EXPECT_EQ(state().windMax, 64);
  EXPECT_EQ(state().windMin, 6);
  EXPECT_EQ(Fields(),
            " 30|16|  16|\xF8"
            "F.KPH,\xF8"
            "F.");
  Press({kW});
  EXPECT_EQ(state().windSpeed, 10);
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

TEST_F(KeyLoopTest, CalmSnapsInBothDirections) {
  Press({kLeft}, 6);  // calm, 4 mph
  Press({kW});
  EXPECT_EQ(state().windSpeed, 6);
  EXPECT_EQ(Text(10, 38, 2), " 0");
  Press({kRight, kW});  // 7 km/h is 4.349582 mph: calm
  EXPECT_EQ(state().windSpeed, 4);
  Press({kW, kRight, kRight, kW});  // 8 km/h is 4.970951 mph: calm
  EXPECT_EQ(state().windSpeed, 4);
  Press({kRight, kW, kW});  // 5 mph and back
  EXPECT_EQ(state().windSpeed, 5);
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
