// The PC keyboard's extended key codes: which code each cursor, editing and
// function key gives with Shift, Ctrl or Alt, and the code Alt gives with a
// character key (its scan code). From the IBM PC/AT technical reference's
// keyboard tables (the enhanced keyboard's codes for F11, F12 and the grey
// keys with Ctrl and Alt). Every reader of keys (the terminal's key decoder,
// the Windows console's key events) names a key and its modifiers, and
// takes its code from here.
#pragma once

#include <cstdint>

namespace glacialis {

// The keys with an extended code of their own. ORDER: one row of
// kPcKeyCodes per key, in this order (checked in pc_keys.cpp).
enum class PcKey : std::uint8_t {
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kInsert,
  kDelete,
  kKeypad5,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kBackTab,  // Shift+Tab, and Tab with Ctrl or Alt
  kCount,
};

// The modifiers held, as bits in xterm's order (its modifier parameter is
// 1 + these): Shift 1, Alt 2, Ctrl 4, Meta 8 (Meta counts as Alt).
enum PcModifier : std::uint8_t { kShiftBit = 1, kAltBit = 2, kCtrlBit = 4, kMetaBit = 8 };

// The second code of a press that names no key the PC has: not an arrow,
// so the key loop answers it with the bell.
inline constexpr std::uint8_t kUnknownKeyCode = 255;
// Ctrl+2 (Ctrl+@, Ctrl+Space on a terminal) types NUL: the PC gives it as
// the extended code 3.
inline constexpr std::uint8_t kCtrlAtCode = 3;
// The one-character press for a character with no code page 437 glyph.
inline constexpr std::uint8_t kUnmappedChar = '?';

// The extended code of `key` with `modifiers` held. Where several are held
// Alt wins, then Ctrl, then Shift; where the PC has no code for the
// combination, the key's plain code.
std::uint8_t PcKeyCode(PcKey key, unsigned modifiers);

// The extended code of Alt with the character key that types `c` (ASCII; a
// letter in either case): the key's scan code, kUnknownKeyCode for none.
std::uint8_t AltCharCode(std::uint8_t c);

}  // namespace glacialis
