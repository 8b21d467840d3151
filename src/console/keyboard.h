// What one key read yields (KeyPress), and the console's keyboard, bell and
// program end. Beep is pure; PollKey, WaitKey and EndProgram are supplied by
// the platform layer, which owns the real terminal.
#pragma once

#include <cstdint>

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

// PC extended key codes the program acts on.
constexpr std::uint8_t kKeyUp = 72;
constexpr std::uint8_t kKeyDown = 80;
constexpr std::uint8_t kKeyLeft = 75;
constexpr std::uint8_t kKeyRight = 77;
constexpr std::uint8_t kKeyEsc = 27;

// Returns the oldest waiting key. Where the platform can block, it sleeps
// until a key has arrived rather than returning the empty press.
KeyPress PollKey(Console& con);
// Waits for a key and returns its first character only: the extended code of
// a two-character key is dropped with it.
KeyPress WaitKey(Console& con);
// Rings the bell (code 7), in order with what has been drawn before it.
void Beep(Console& con);
// Shows the cursor at the output position, restores the terminal, exits 0.
[[noreturn]] void EndProgram(Console& con);
