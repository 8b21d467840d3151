// Where the main screen's readout stands: the three fields and the unit
// labels beside them, one table for the readout, the key loop, the screens
// and the tests.
#pragma once

#include <string_view>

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

// The unit labels; 248 is the degree sign. The main screen writes "MPH,"
// first, and the wind switch writes its three letters over the first three,
// so the comma stays through every switch.
inline constexpr std::string_view kFahrenheitLabel =
    "\xF8"
    "F.";
inline constexpr std::string_view kCelsiusLabel =
    "\xF8"
    "C.";
inline constexpr std::string_view kMphLabelFirst = "MPH,";
inline constexpr std::string_view kMphLabel = "MPH";
inline constexpr std::string_view kKphLabel = "KPH";

}  // namespace glacialis
