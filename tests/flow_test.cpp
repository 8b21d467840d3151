// The whole flow on a scripted host, blocking and one key at a time, and the
// key loop's rules as one table of values worked out apart from the code:
// the formula's samples, and the formula, limits and conversions evaluated
// on their own in double precision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/layout.h"
#include "calc/readout_text.h"
#include "reading_kit.h"
#include "script_host.h"

using namespace glacialis;

namespace {

const KeyPress kUp = ExtendedKey(kKeyUp);
const KeyPress kDown = ExtendedKey(kKeyDown);
const KeyPress kRight = ExtendedKey(kKeyRight);
const KeyPress kLeft = ExtendedKey(kKeyLeft);
const KeyPress kEsc = CharKey(kKeyEsc);

// Keys written compactly: U D R L for the arrows, T W for the switches, each
// optionally followed by a count ("D70" is Down seventy times).
std::vector<KeyPress> Keys(const std::string& script) {
  std::vector<KeyPress> keys;
  for (std::size_t i = 0; i < script.size();) {
    const char c = script[i++];
    int n = 0;
    while (i < script.size() && script[i] >= '0' && script[i] <= '9')
      n = n * 10 + (script[i++] - '0');
    const KeyPress k = c == 'U'   ? kUp
                       : c == 'D' ? kDown
                       : c == 'R' ? kRight
                       : c == 'L' ? kLeft
                                  : CharKey(static_cast<std::uint8_t>(c));
    keys.insert(keys.end(), static_cast<std::size_t>(n == 0 ? 1 : n), k);
  }
  return keys;
}

// The three fields as shown, "temperature|wind|chill", and the unit labels.
std::string Fields(const Screen& s) {
  std::string out;
  for (const ReadoutPlace& place : kReadout) {
    if (!out.empty()) out += "|";
    out += TextAt(s, place.row, place.fieldCol, static_cast<int>(place.pattern.size()));
  }
  return out;
}
std::string Labels(const Screen& s) {
  return TextAt(s, kReadout[kTemperatureLine].row, 41, 3) +
         TextAt(s, kReadout[kWindLine].row, 41, 4) + TextAt(s, kReadout[kChillLine].row, 41, 3);
}
int ChillBackground(const Screen& s) {
  const ReadoutPlace& chill = kReadout[kChillLine];
  return s.cells[chill.row - 1][chill.fieldCol + 2].bgColor;
}

TEST(Rules, EachKeyPathGivesTheReadoutWorkedOutApart) {
  // Where a row gives them, the values held after the keys (exactly: the
  // single-precision conversions), and whether the last key, which rang at
  // a limit, wrote nothing.
  constexpr float kUnchecked = -999;
  struct Row {
    const char* keys;
    const char* fields;  // temperature | wind | chill, as shown
    int chillBackground;
    int bells;
    float temperature = kUnchecked;
    float wind = kUnchecked;
    bool lastWritesNothing = false;
  };
  // clang-format off
  const Row rows[] = {
    // Start: 30 F, 10 mph: q = 1.2308979, w = 15.823, 16 on red.
    {"",            " 30|10|  16", kRed,   0},
    {"U",           " 31|10|  17", kRed,   0, 31, 10},
    // Calm (4 mph, shown 0): the wind chill is the air temperature; 32 F
    // is on red, 33 F on black.
    {"L6",          " 30| 0|  30", kRed,   0},
    {"L6U2",        " 32| 0|  32", kRed,   0},
    {"L6U3",        " 33| 0|  33", kBlack, 0},
    {"L7",          " 30| 0|  30", kRed,   1, 30, 4, true},  // Left at calm rings
    {"U20",         " 50|10|  40", kBlack, 0},
    {"U20L6",       " 50| 0|  50", kBlack, 0},
    {"U21",         " 50|10|  40", kBlack, 1, 50, 10, true},  // Up at 50 F rings
    // The samples of the formula: (0, 20) -39, (10, 15) -18, (20, 25) -15,
    // (50, 40) 26, (-40, 40) -116 and its Celsius form -82.
    {"D30R10",      "  0|20| -39", kRed,   0},
    {"D20R5",       " 10|15| -18", kRed,   0},
    {"D10R15",      " 20|25| -15", kRed,   0},
    {"U20R30",      " 50|40|  26", kRed,   0},
    {"D70R30",      "-40|40|-116", kRed,   0},
    {"D70R30T",     "-40|40| -82", kRed,   0},
    {"D71",         "-40|10| -70", kRed,   1, -40, 10, true},  // Down at -40 rings
    {"R31",         " 30|40|  -6", kRed,   1, 30, 40, true},  // Right at 40 mph rings
    // Celsius: 30 F is -1.1111112 C, 16 F is -8.888889 C.
    {"T",           " -1|10|  -9", kRed,   0, -1.1111112F, 10},
    {"TU",          "  0|10|  -8", kRed,   0, 0, 10},  // from the nearest whole: 0 C = 32 F
    {"TUT",         " 32|10|  18", kRed,   0, 32, 10},
    {"TD",          " -2|10| -10", kRed,   0},  // 28.4 F: chill 14 F
    {"U20T",        " 10|10|   4", kBlack, 0},  // 50 F is 10 C exactly, chill 40 F
    {"U20TU",       " 10|10|   4", kBlack, 1, 10, 10, true},  // so Up there rings at once
    {"U20TD50T",    "-40|10| -70", kRed,   0, -40, 10},  // -40 C is -40 F
    {"D70T",        "-40|10| -57", kRed,   0},  // -40 F is -40 C
    // 0 F to Celsius and back is -1.5e-6 F: shown with its minus sign.
    {"D30TT",       " -0|10| -21", kRed,   0, -1.52587890625e-6F, 10},
    {"D30TTU",      "  1|10| -20", kRed,   0, 1, 10},
    // Kilometres per hour: 10 mph is 16.0935 km/h and back exactly 10.
    {"W",           " 30|16|  16", kRed,   0, 30, 16.0935F},
    {"WW",          " 30|10|  16", kRed,   0, 30, 10},
    // 40 mph is 64.374 km/h, above the limit of 64: Left gives 63, Right 64
    // and the bell.
    {"R30W",        " 30|64|  -6", kRed,   0, 30, 64.374F},
    {"R30WL",       " 30|63|  -6", kRed,   0},
    {"R30WR",       " 30|64|  -6", kRed,   1, 30, 64},
    // Calm snaps both ways: 4 mph is 6.4374 km/h (calm 6); 7 and 8 km/h are
    // 4.35 and 4.97 mph (calm 4); 5 mph is 8.04675 km/h and back 5.
    {"L6W",         " 30| 0|  30", kRed,   0, 30, 6},
    {"L6WL",        " 30| 0|  30", kRed,   1, 30, 6, true},
    {"L6WRW",       " 30| 0|  30", kRed,   0, 30, 4},
    {"L6WR2W",      " 30| 0|  30", kRed,   0, 30, 4},
    {"L5W",         " 30| 8|  27", kRed,   0},
    {"L5WW",        " 30| 5|  27", kRed,   0, 30, 5},
    // Other keys ring and change nothing.
    {"xHKMPq ",     " 30|10|  16", kRed,   7},
  };
  // clang-format on
  for (const Row& row : rows) {
    ScriptedCalculator c;
    c.ToMainScreen();
    const int bells = c.Press(Keys(row.keys));
    EXPECT_EQ(Fields(c.screen()), row.fields) << row.keys;
    EXPECT_EQ(ChillBackground(c.screen()), row.chillBackground) << row.keys;
    EXPECT_EQ(bells, row.bells) << row.keys;
    if (row.temperature != kUnchecked) {
      EXPECT_EQ(c.state().temperature, row.temperature) << row.keys;
      EXPECT_EQ(c.state().windSpeed, row.wind) << row.keys;
    }
    if (row.lastWritesNothing) {
      EXPECT_EQ(c.script.dirtyRows, 0) << row.keys << ": a key at a limit wrote";
    }
  }
}

TEST(Rules, UnitSwitchesRewriteTheirLabelsAndKeepTheComma) {
  ScriptedCalculator c;
  c.ToMainScreen();
  EXPECT_EQ(Labels(c.screen()),
            "\xF8"
            "F.MPH,\xF8"
            "F.");
  c.Press(Keys("TW"));
  EXPECT_EQ(Labels(c.screen()),
            "\xF8"
            "C.KPH,\xF8"
            "C.");
  c.Press(Keys("TW"));
  EXPECT_EQ(Labels(c.screen()),
            "\xF8"
            "F.MPH,\xF8"
            "F.");
}

// The blocking flow: each key taken from the host in turn, a frame shown
// before every wait, and the end handed to the host.
TEST(Flow, BlockingRunTakesEachKeyAfterAFrameAndEndsWithEsc) {
  ScriptHost script;
  script.keys = {CharKey('T'), kUp, CharKey('x'), kEsc, kUp};
  Calculator calc;
  RunCalculator(calc, MakeHost(script));
  // The title's T switched nothing; Up drew; x rang; Esc ended before the
  // last key was taken.
  EXPECT_EQ(script.events, "FKFKFKBFKE");
  EXPECT_TRUE(script.ended);
  EXPECT_EQ(script.status, 0);
  EXPECT_EQ(script.message, "");
  EXPECT_EQ(script.nextKeyIndex, 4U);
  EXPECT_EQ(calc.phase, CalcPhase::kEnded);
  EXPECT_EQ(calc.state.tempUnit, TempUnit::kFahrenheit);
  EXPECT_EQ(calc.state.temperature, 31);
  // The end: the whole screen black, the cursor at (1, 1).
  for (const auto& row : calc.con.screen.cells) {
    for (const ScreenCell& cell : row) ASSERT_EQ(cell, (ScreenCell{' ', kLightGrey, kBlack, 0}));
  }
  EXPECT_EQ(calc.con.screen.cursorRow, 1);
  EXPECT_EQ(calc.con.screen.cursorCol, 1);
}

TEST(Flow, TheEndOfInputEndsAtTheTitleWithAnErrorAndLaterQuietly) {
  struct Row {
    std::vector<KeyPress> keys;
    int status;
    const char* message;
  };
  const Row rows[] = {
      {{}, 255, "Input past end of file"},
      {{kUp}, 0, ""},
      {{kUp, kUp, kDown}, 0, ""},
  };
  for (const Row& row : rows) {
    ScriptHost script;
    script.keys = row.keys;
    Calculator calc;
    RunCalculator(calc, MakeHost(script));
    EXPECT_TRUE(script.ended) << row.keys.size();
    EXPECT_EQ(script.status, row.status) << row.keys.size();
    EXPECT_EQ(script.message, row.message) << row.keys.size();
    EXPECT_EQ(calc.phase, CalcPhase::kEnded);
  }
}

// Fed one key at a time, the flow gives what the blocking run gives, and an
// arrow at the title is used up whole.
TEST(Flow, OneKeyAtATimeGivesTheSameScreensAsTheBlockingRun) {
  const std::vector<KeyPress> keys = {kRight, kUp,          kUp,         CharKey('T'),
                                      kLeft,  CharKey('W'), CharKey('q')};
  ScriptHost blockingScript;
  blockingScript.keys = keys;
  Calculator blocking;
  RunCalculator(blocking, MakeHost(blockingScript));
  EXPECT_EQ(blockingScript.status, 0);  // the end of the script's input

  ScriptedCalculator fed;
  for (KeyPress k : keys) {
    fed.Press({k});
    EXPECT_EQ(fed.script.bellsSinceFrame, 0) << "a frame follows every key";
  }
  EXPECT_FALSE(fed.script.ended);
  EXPECT_EQ(fed.script.frames, 1 + static_cast<int>(keys.size()));
  EXPECT_EQ(fed.state().temperature, blocking.state.temperature);
  EXPECT_EQ(fed.state().windSpeed, blocking.state.windSpeed);
  EXPECT_EQ(fed.script.bells, blockingScript.bells);
  EXPECT_EQ(Fields(fed.screen()), Fields(blocking.con.screen));
  EXPECT_EQ(fed.state().windSpeed, 9 * 1.60935F);  // 9 mph: the title's Right did not count

  fed.Press({kEsc});
  EXPECT_TRUE(fed.script.ended);
  EXPECT_EQ(fed.calc.phase, CalcPhase::kEnded);
  const int frames = fed.script.frames;
  fed.Press({kUp});  // after the end, keys do nothing
  EXPECT_EQ(fed.script.frames, frames);
}

// For every whole temperature and wind speed in each pair of units, the
// answer without keys (ShowReading) says what the main screen shows once the
// arrows have brought it there, word for word and number for number.
TEST(Reading, EveryWholeStateEqualsTheScreenTheArrowsReach) {
  for (const TempUnit tu : {TempUnit::kFahrenheit, TempUnit::kCelsius}) {
    for (const WindUnit wu : {WindUnit::kMph, WindUnit::kKph}) {
      ScriptedCalculator keys;
      keys.ToMainScreen();
      if (tu == TempUnit::kCelsius) keys.Press({CharKey('T')});
      if (wu == WindUnit::kKph) keys.Press({CharKey('W')});
      keys.Press({kDown}, 100);  // to -40, the bell at the limit
      const auto top = static_cast<int>(keys.state().tempMax);
      const auto windiest = static_cast<int>(keys.state().windMax);
      const auto calm = static_cast<int>(keys.state().windMin);
      Calculator oneShot;
      int compared = 0;
      for (int t = -40; t <= top; ++t) {
        if (t > -40) keys.Press({kUp});
        keys.Press({kLeft}, 100);  // to calm
        for (int v = 0; v <= windiest; ++v) {
          if (v > calm) keys.Press({kRight});
          const Reading r{static_cast<float>(t), tu, static_cast<float>(v), wu};
          ASSERT_EQ(ShowReading(oneShot, r), ReadingResult::kShown) << t << " " << v;
          ASSERT_EQ(ScreenSentence(oneShot.con.screen), ScreenSentence(keys.screen()))
              << t << " " << v << " units " << int(tu) << int(wu);
          const std::string fields = Fields(keys.screen());
          const std::string chill =
              fields.substr(fields.find_first_not_of(' ', fields.rfind('|') + 1));
          ASSERT_EQ(std::to_string(ShownChill(oneShot.state)), chill) << t << " " << v;
          ++compared;
        }
      }
      EXPECT_EQ(compared, (top + 41) * (windiest + 1));
    }
  }
}

TEST(Reading, OutsideTheScreensRangesNothingIsShown) {
  Calculator c;
  EXPECT_EQ(ShowReading(c, {51, TempUnit::kFahrenheit, 10, WindUnit::kMph}),
            ReadingResult::kTemperatureOutOfRange);
  EXPECT_EQ(ShowReading(c, {10.5F, TempUnit::kCelsius, 10, WindUnit::kMph}),
            ReadingResult::kTemperatureOutOfRange);
  EXPECT_EQ(ShowReading(c, {-40.01F, TempUnit::kCelsius, 10, WindUnit::kMph}),
            ReadingResult::kTemperatureOutOfRange);
  EXPECT_EQ(ShowReading(c, {30, TempUnit::kFahrenheit, 40.5F, WindUnit::kMph}),
            ReadingResult::kWindOutOfRange);
  EXPECT_EQ(ShowReading(c, {30, TempUnit::kFahrenheit, 64.1F, WindUnit::kKph}),
            ReadingResult::kWindOutOfRange);
  EXPECT_EQ(ShowReading(c, {30, TempUnit::kFahrenheit, -0.5F, WindUnit::kMph}),
            ReadingResult::kWindOutOfRange);
  // The ends are in range; a speed up to the calm setting is calm.
  EXPECT_EQ(ShowReading(c, {10, TempUnit::kCelsius, 64, WindUnit::kKph}), ReadingResult::kShown);
  EXPECT_EQ(ShowReading(c, {-40, TempUnit::kFahrenheit, 3.9F, WindUnit::kMph}),
            ReadingResult::kShown);
  EXPECT_EQ(c.state.windSpeed, 4);
  EXPECT_EQ(ScreenSentence(c.con.screen),
            "-40 \xF8"
            "F, wind 0 MPH: feels like -40 \xF8"
            "F");
}

TEST(Reading, TheScreensSentences) {
  ScriptedCalculator c;
  EXPECT_EQ(ScreenSentence(c.screen()),
            "GLACIALIS COMPUTATOR, Version 1.1. Press any key to Continue.\n"
            "Keys: Up/Down temperature, Right/Left wind, T \xF8"
            "F/\xF8"
            "C, W MPH/KPH, Esc ends.");
  c.ToMainScreen();
  EXPECT_EQ(ScreenSentence(c.screen()),
            "30 \xF8"
            "F, wind 10 MPH: feels like 16 \xF8"
            "F");
  c.Press(Keys("TW"));
  EXPECT_EQ(ScreenSentence(c.screen()),
            "-1 \xF8"
            "C, wind 16 KPH: feels like -9 \xF8"
            "C");
  c.Press({kEsc});
  EXPECT_EQ(ScreenSentence(c.screen()), "");
}

// Once ended, the console takes no key: the host is not asked for one.
TEST(Flow, AnEndedConsoleAsksTheHostForNoKey) {
  ScriptHost script;
  script.keys = {CharKey('a'), CharKey('b')};
  Console con;
  InitScreen(con.screen);
  con.host = MakeHost(script);
  EXPECT_EQ(PollKey(con), CharKey('a'));
  EndProgram(con);
  EXPECT_EQ(PollKey(con), KeyPress{});
  EXPECT_EQ(script.nextKeyIndex, 1U);
}

}  // namespace
