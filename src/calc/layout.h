// Where the screens' words stand: the title screen's three texts, and the
// main screen's readout (the three fields and the unit labels beside them),
// one table for the screens, the readout, the key loop, the sentence reader
// and the tests.
#pragma once

#include <string_view>

#include "arith/units.h"
#include "console/cp437.h"

namespace glacialis {

struct ReadoutPlace {
  int row;
  int fieldCol;              // first column of the number field
  std::string_view pattern;  // the field's FormatField pattern; it ends in column 39
  int labelCol;              // first column of the unit label
};

enum ReadoutLine : int { kTemperatureLine, kWindLine, kChillLine };

// clang-format off
inline constexpr ReadoutPlace kReadout[] = {
  /* temperature */ { 6, 37, "###",  41},
  /* wind speed  */ {10, 38, "##",   41},
  /* wind chill  */ {14, 36, "####", 41},
};
// clang-format on

// The unit labels beside the fields, by TempUnit and by WindUnit (ORDER).
inline constexpr auto kFahrenheitLabel = WithDegrees("`F.");
inline constexpr auto kCelsiusLabel = WithDegrees("`C.");
inline constexpr std::string_view kTempLabels[] = {kFahrenheitLabel.view(), kCelsiusLabel.view()};
inline constexpr std::string_view kWindLabels[] = {"MPH", "KPH"};
constexpr std::string_view LabelOf(TempUnit unit) { return kTempLabels[static_cast<int>(unit)]; }
constexpr std::string_view LabelOf(WindUnit unit) { return kWindLabels[static_cast<int>(unit)]; }

// The main screen writes "MPH," first, and the wind switch writes its unit's
// three letters over the first three, so the comma stays through every
// switch.
inline constexpr std::string_view kMphLabelFirst = "MPH,";

struct PlacedText {
  int row;
  int col;
  std::string_view text;
};

enum TitleLine : int { kTitleName, kTitleVersion, kTitlePrompt };

// clang-format off
inline constexpr PlacedText kTitleTexts[] = {
  /* name    */ { 4, 19, "G L A C I A L I S  C O M P U T A T O R"},
  /* version */ {10, 32, "Version 1.1"},
  /* prompt  */ {23, 28, "Press any key to Continue"},
};
// clang-format on

}  // namespace glacialis
