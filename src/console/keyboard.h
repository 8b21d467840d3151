// What one key read yields (KeyPress), and the console's keyboard, bell and
// program end, carried out through the console's host.
#pragma once

#include <cstdint>
#include <string_view>

namespace glacialis {

struct Console;

// 0, 1 or 2 characters. Two characters: the first is 0 and the second the
// key's PC extended key code (IBM PC keyboard scan code set, e.g. Up 72).
struct KeyPress {
  std::uint8_t length = 0;
  std::uint8_t codes[2] = {0, 0};

  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

constexpr KeyPress CharKey(std::uint8_t code) { return KeyPress{1, {code, 0}}; }
constexpr KeyPress ExtendedKey(std::uint8_t code) { return KeyPress{2, {0, code}}; }

// PC extended key codes the program acts on, and the Esc character.
inline constexpr std::uint8_t kKeyUp = 72;
inline constexpr std::uint8_t kKeyDown = 80;
inline constexpr std::uint8_t kKeyLeft = 75;
inline constexpr std::uint8_t kKeyRight = 77;
inline constexpr std::uint8_t kKeyEsc = 27;

inline constexpr std::string_view kInputPastEnd = "Input past end of file";

// The oldest waiting key. A host that can block sleeps until one has arrived
// rather than return the empty press. At the end of input that is not a
// terminal the program ends, as EndProgram, and the empty press is returned.
KeyPress PollKey(Console& con);
// Waits for a key and returns its first character only: the extended code of
// a two-character key is dropped with it. At the end of the input the
// program stops with "Input past end of file" and status 255.
KeyPress WaitKey(Console& con);
// Rings the bell (code 7), after what has been drawn before it.
void Beep(Console& con);
// Ends the program with status 0 and no text. A blocking host does not
// return from it; after it returns (an event-driven host) the console is
// ended and takes no more keys.
void EndProgram(Console& con);
// Ends the program with `message` on a new line and `status`.
void EndWithError(Console& con, std::string_view message, int status);

}  // namespace glacialis
