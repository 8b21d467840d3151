// The screens as sentences, for hosts that show no screen (a line mode, a
// screen reader's live region): read back from the screen model itself, so
// they say exactly what the screen shows, and said by the one maker of a
// reading's sentence in the reader's language.
#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/screen.h"
#include "reading/sentence.h"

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

// False when the screen shows no readout.
bool ReadReadout(const Screen& screen, ReadoutParts& parts);
// The keys in one short line, for readers who hear the screen rather than
// see its key help.
inline constexpr auto kKeysText =
    WithDegrees("Keys: Up/Down temperature, Right/Left wind, T `F/`C, W MPH/KPH, Esc ends.");
inline constexpr std::string_view kKeysSentence = kKeysText.view();

// The sentence for what the screen shows, in the texts' language and
// character set: the main screen's readout, as the answers say a reading
// (`texts` for the screen's own index); the title screen's words, which are
// the screen's own, and, on a line of its own after them, the keys; or
// nothing (the cleared screen at the end).
std::string ScreenSentence(const Screen& screen, const AnswerTexts& texts);
// The same in English, in code page 437.
std::string ScreenSentence(const Screen& screen);

}  // namespace glacialis
