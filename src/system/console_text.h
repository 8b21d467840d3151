// Text for a Windows console written with WriteConsoleW, whatever its code
// page: UTF-8 arriving in any pieces (a character or an escape sequence cut
// between two writes is held for the next, never shown as two halves), and
// the answers' colours (SGR escapes: ECMA-48's 30-37, 90-97, 40-47, 100-107,
// 39, 49, 0) as the console's attributes, which every console shows (the
// classic one, Windows Terminal's, wine's), where escapes are shown as
// text by some that say they take them. Pure code: the console's values
// written out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glacialis {

struct ConsoleTextState {
  std::string held;                 // the unfinished end of the last piece
  std::uint16_t defaults = 0x07;    // the attributes found: what SGR 0 gives back
  std::uint16_t attributes = 0x07;  // those the next text is written in
};

// Text in one set of attributes.
struct ConsoleTextRun {
  std::u16string text;
  std::uint16_t attributes = 0x07;
};

// The runs of `bytes` after what was held: escape sequences taken out, an
// SGR setting the attributes of the text after it. A byte that is no part
// of a character becomes U+FFFD.
std::vector<ConsoleTextRun> ConsoleTextRuns(ConsoleTextState& state, std::string_view bytes);

// Text typed at a Windows console, as ReadConsoleW gives it (each line as
// Enter ends it, with CR LF), made UTF-8 whatever the console's input code
// page. A line that starts with Ctrl+Z (0x1A) ends the input, the
// console's own end of file (Ctrl+Z, then Enter): the console's ReadFile
// returns no bytes for it, where ReadConsoleW (and wine's console for
// ReadFile too) passes it as a character.
struct ConsoleInputState {
  char16_t high = 0;  // the first half of a pair, whose second is to come
  bool lineStart = true;
};
// `units`, one read's, appended to `out` as UTF-8; false where they end the
// input (nothing appended).
bool ConsoleInputText(ConsoleInputState& state, std::u16string_view units, std::string& out);

// An ANSI colour (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6
// cyan, 7 white; 8 more for the bright ones) as the console's colour bits
// (blue 1, green 2, red 4, intensity 8).
constexpr std::uint16_t ConsoleColorOfAnsi(int ansi) {
  return static_cast<std::uint16_t>(((ansi & 1) != 0 ? 4 : 0) | ((ansi & 2) != 0 ? 2 : 0) |
                                    ((ansi & 4) != 0 ? 1 : 0) | ((ansi & 8) != 0 ? 8 : 0));
}

}  // namespace glacialis
