// The screens as sentences, for hosts that show no screen (a line mode, a
// screen reader's live region): read back from the screen model itself, so
// they say exactly what the screen shows. Texts are code page 437.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace glacialis {

// The readout's parts as the main screen shows them, without padding or the
// labels' punctuation: "30", "\xF8" "F", "10", "MPH", "16".
struct ReadoutParts {
  std::string temperature;
  std::string temperatureUnit;
  std::string wind;
  std::string windUnit;
  std::string chill;
};

// False when the screen shows no readout.
bool ReadReadout(const Screen& screen, ReadoutParts& parts);
// "30 °F, wind 10 MPH: feels like 16 °F".
std::string ReadoutSentence(const ReadoutParts& parts);
// The sentence up to its answer, "30 °F, wind 10 MPH: feels like ", from
// its parts in any one character set.
void AppendReadoutHead(std::string& out, std::string_view temperature,
                       std::string_view temperatureUnit, std::string_view wind,
                       std::string_view windUnit);
// The keys in one short line, for readers who hear the screen rather than
// see its key help.
inline constexpr std::string_view kKeysSentence =
    "Keys: Up/Down temperature, Right/Left wind, T \xF8"
    "F/\xF8"
    "C, W MPH/KPH, Esc ends.";

// The sentence for what the screen shows: the title screen's words and, on
// a line of its own after them, the keys; the main screen's readout; or
// nothing (the cleared screen at the end).
std::string ScreenSentence(const Screen& screen);

}  // namespace glacialis
