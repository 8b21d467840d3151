#include "terminal/line_view.h"

namespace glacialis {

bool AppendChangedSentence(LineView& view, const Screen& screen, std::string& out) {
  std::string sentence = view.describe(screen, view.context);
  if (sentence.empty() || sentence == view.lastLine) return false;
  for (const char c : EncodePlainText(sentence, view.glyphs)) {
    if (c == '\n') {
      out += view.lineEnd;
    } else {
      out.push_back(c);
    }
  }
  out += view.lineEnd;
  view.lastLine = std::move(sentence);
  return true;
}

}  // namespace glacialis
