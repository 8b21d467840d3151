#include "console/pc_keys.h"

#include <cstddef>
#include <iterator>

#include "console/key_press.h"

namespace glacialis {

namespace {

// PC extended codes of each key: plain, Shift, Ctrl, Alt; 0 where the PC
// keyboard has no code for that combination (the plain code is used then).
struct PcKeyCodes {
  PcKey key;
  std::uint8_t plain, shift, ctrl, alt;
};
// clang-format off
constexpr PcKeyCodes kPcKeyCodes[] = {
  {PcKey::kUp,      kKeyUp,    kKeyUp,    141, 152},
  {PcKey::kDown,    kKeyDown,  kKeyDown,  145, 160},
  {PcKey::kRight,   kKeyRight, kKeyRight, 116, 157},
  {PcKey::kLeft,    kKeyLeft,  kKeyLeft,  115, 155},
  {PcKey::kHome,    71,  71, 119, 151},
  {PcKey::kEnd,     79,  79, 117, 159},
  {PcKey::kPgUp,    73,  73, 132, 153},
  {PcKey::kPgDn,    81,  81, 118, 161},
  {PcKey::kInsert,  82,  82, 146, 162},
  {PcKey::kDelete,  83,  83, 147, 163},
  {PcKey::kKeypad5, 76,   0, 143,   0},
  {PcKey::kF1,      59,  84,  94, 104},
  {PcKey::kF2,      60,  85,  95, 105},
  {PcKey::kF3,      61,  86,  96, 106},
  {PcKey::kF4,      62,  87,  97, 107},
  {PcKey::kF5,      63,  88,  98, 108},
  {PcKey::kF6,      64,  89,  99, 109},
  {PcKey::kF7,      65,  90, 100, 110},
  {PcKey::kF8,      66,  91, 101, 111},
  {PcKey::kF9,      67,  92, 102, 112},
  {PcKey::kF10,     68,  93, 103, 113},
  {PcKey::kF11,    133, 135, 137, 139},
  {PcKey::kF12,    134, 136, 138, 140},
  {PcKey::kBackTab, 15,  15, 148, 165},
};
// clang-format on

constexpr bool RowsFollowTheKeys() {
  if (std::size(kPcKeyCodes) != static_cast<std::size_t>(PcKey::kCount)) return false;
  for (std::size_t i = 0; i < std::size(kPcKeyCodes); ++i) {
    if (static_cast<std::size_t>(kPcKeyCodes[i].key) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheKeys(), "kPcKeyCodes must have one row per PcKey, in its order");

// Alt with a character key gives the key's scan code: letters by their place
// on the keyboard, QWERTY rows from Q (16), A (30) and Z (44); the digit row
// from 1 (120) to = (131); the rest of the keys by their own scan codes.
constexpr std::uint8_t kAltLetter[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};
struct AltKey {
  std::uint8_t character;
  std::uint8_t code;
};
// clang-format off
constexpr AltKey kAltKeys[] = {
  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126},
  {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
  {8,    14}, {127,  14},  // Backspace, whichever the terminal sends
  {9,   165}, {13,   28},  // Tab, Enter
  {27,    1},              // Esc
  {'[',  26}, {']',  27}, {';',  39}, {'\'', 40}, {'`',  41}, {'\\', 43},
  {',',  51}, {'.',  52}, {'/',  53},
};
// clang-format on

}  // namespace

std::uint8_t PcKeyCode(PcKey key, unsigned modifiers) {
  const PcKeyCodes& c = kPcKeyCodes[static_cast<std::size_t>(key)];
  std::uint8_t code = c.plain;
  if ((modifiers & (kAltBit | kMetaBit)) != 0) {
    code = c.alt;
  } else if ((modifiers & kCtrlBit) != 0) {
    code = c.ctrl;
  } else if ((modifiers & kShiftBit) != 0) {
    code = c.shift;
  }
  return code != 0 ? code : c.plain;
}

std::uint8_t AltCharCode(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return kAltLetter[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kAltLetter[c - 'A'];
  for (const AltKey& k : kAltKeys) {
    if (k.character == c) return k.code;
  }
  return kUnknownKeyCode;
}

}  // namespace glacialis
