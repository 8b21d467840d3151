#include "windows/command_words.h"

namespace glacialis {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<CommandWord> SplitCommandLine(std::string_view line) {
  std::vector<CommandWord> words;
  std::size_t i = 0;
  // The program's name.
  CommandWord name;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', 1);
    name.text = std::string(line.substr(1, close == std::string_view::npos ? close : close - 1));
    i = close == std::string_view::npos ? line.size() : close + 1;
  }
  while (i < line.size() && !Blank(line[i])) name.text.push_back(line[i++]);
  words.push_back(std::move(name));
  for (;;) {
    while (i < line.size() && Blank(line[i])) ++i;
    if (i >= line.size()) break;
    CommandWord word;
    bool quoted = false;
    while (i < line.size() && (quoted || !Blank(line[i]))) {
      const char c = line[i];
      if (c == '\\') {
        std::size_t n = 0;
        while (i < line.size() && line[i] == '\\') {
          ++n;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          word.text.append(n / 2, '\\');
          if (n % 2 == 1) {
            word.text.push_back('"');
            ++i;
          }
        } else {
          word.text.append(n, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          word.text.push_back('"');
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      if ((c == '*' || c == '?') && !quoted) word.wildcard = true;
      word.text.push_back(c);
      ++i;
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace glacialis
