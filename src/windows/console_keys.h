// The Windows console's key events as PC key presses: what ReadConsoleInputW
// reports for a key (its virtual-key code, the character it types and the
// modifiers held), named as the PC keyboard names it. Pure code with the
// console's values written out, so that the mapping is the same function
// here and in the tests on any system.
#pragma once

#include <cstdint>

#include "console/key_press.h"

namespace glacialis {

// A KEY_EVENT_RECORD's fields, as the console reports them.
struct ConsoleKeyEvent {
  bool keyDown = true;
  std::uint16_t virtualKey = 0;   // VK_ code
  char16_t unicodeChar = 0;       // the UTF-16 unit typed, 0 for none
  std::uint32_t controlKeys = 0;  // dwControlKeyState
};

// dwControlKeyState's bits (Microsoft's KEY_EVENT_RECORD documentation).
inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t kShiftPressed = 0x0010;
inline constexpr std::uint32_t kEnhancedKey = 0x0100;

// Virtual-key codes the mapping names (Microsoft's "Virtual-Key Codes").
inline constexpr std::uint16_t kVkCancel = 0x03;  // Ctrl+Break
inline constexpr std::uint16_t kVkTab = 0x09;
inline constexpr std::uint16_t kVkEscape = 0x1B;
inline constexpr std::uint16_t kVkMenu = 0x12;  // Alt
inline constexpr std::uint16_t kVkUp = 0x26;
inline constexpr std::uint16_t kVkF1 = 0x70;

// The press a key event gives, or false for an event that is no key press:
// a key let go, a modifier alone, a key pad digit typed with Alt held (the
// PC composes a character from those, given when Alt is let go). A key
// held down reports its repeat count beside the event; each repeat is the
// same press.
bool KeyFromConsoleEvent(const ConsoleKeyEvent& event, KeyPress& key);

}  // namespace glacialis
