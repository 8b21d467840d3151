// The line view, for every host: the screen's sentence once for each
// change, with no cursor movement, colour or line drawing (screen readers,
// braille displays, dumb terminals, --plain).
#pragma once

#include <string>

#include "console/cp437.h"
#include "console/screen.h"

namespace glacialis {

struct LineView {
  // The sentence for a screen (a code page 437 text), in the language
  // `context` gives it (the caller's, passed back as it is); an empty one
  // writes nothing.
  std::string (*describe)(const Screen& screen, const void* context) = nullptr;
  const void* context = nullptr;
  GlyphMode glyphs = GlyphMode::kUtf8;
  const char* lineEnd = "\n";  // "\r\n" where the terminal's output processing is off
  std::string lastLine;        // the sentence last written
};

// The screen's sentence, encoded, each of its lines ended by the view's
// line end, appended to `out`: unless it is empty or the one written last.
// True where it was appended.
bool AppendChangedSentence(LineView& view, const Screen& screen, std::string& out);

}  // namespace glacialis
