// The screens as sentences, for hosts that show no screen (a line mode, a
// screen reader's live region): read back from the screen model itself, so
// they say exactly what the screen shows. Texts are code page 437.
#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/screen.h"
#include "words/mark.h"

namespace glacialis {

// The readout's parts as the main screen shows them, without padding or the
// labels' punctuation: "30", "°F", "10", "MPH", "16".
struct ReadoutParts {
  std::string temperature;
  std::string temperatureUnit;
  std::string wind;
  std::string windUnit;
  std::string chill;
};

// The readout's sentence as a translation gives it: %1 the temperature,
// %2 its unit, %3 the wind, %4 its unit, %5 the chill.
inline constexpr std::string_view kReadoutPattern = N_("%1 %2, wind %3 %4: feels like %5 %2");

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
inline constexpr auto kKeysText =
    WithDegrees("Keys: Up/Down temperature, Right/Left wind, T `F/`C, W MPH/KPH, Esc ends.");
inline constexpr std::string_view kKeysSentence = kKeysText.view();

// The sentence for what the screen shows: the title screen's words and, on
// a line of its own after them, the keys; the main screen's readout; or
// nothing (the cleared screen at the end).
std::string ScreenSentence(const Screen& screen);

}  // namespace glacialis
