// What one key read yields: the PC keyboard's key press, and the codes of
// the keys the program acts on. The bottom of the house: everything that
// reads or makes keys uses this and nothing else of the console.
#pragma once

#include <cstdint>

namespace glacialis {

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

}  // namespace glacialis
