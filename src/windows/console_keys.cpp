#include "windows/console_keys.h"

#include <iterator>

#include "console/cp437.h"
#include "console/pc_keys.h"

namespace glacialis {

namespace {

// The keys with an extended code, by virtual-key code. Both key pads give
// the same virtual keys for the cursor and editing keys (the grey ones with
// kEnhancedKey): the PC gives them the same codes.
struct VirtualKey {
  std::uint16_t vk;
  PcKey key;
};
// clang-format off
constexpr VirtualKey kVirtualKeys[] = {
  {0x26, PcKey::kUp},   {0x28, PcKey::kDown}, {0x27, PcKey::kRight}, {0x25, PcKey::kLeft},
  {0x24, PcKey::kHome}, {0x23, PcKey::kEnd},  {0x21, PcKey::kPgUp},  {0x22, PcKey::kPgDn},
  {0x2D, PcKey::kInsert}, {0x2E, PcKey::kDelete},
  {0x0C, PcKey::kKeypad5},  // VK_CLEAR: key pad 5 with NumLock off
  {0x70, PcKey::kF1}, {0x71, PcKey::kF2}, {0x72, PcKey::kF3},  {0x73, PcKey::kF4},
  {0x74, PcKey::kF5}, {0x75, PcKey::kF6}, {0x76, PcKey::kF7},  {0x77, PcKey::kF8},
  {0x78, PcKey::kF9}, {0x79, PcKey::kF10}, {0x7A, PcKey::kF11}, {0x7B, PcKey::kF12},
};
// clang-format on

// Keys that are only modifiers or locks: Shift, Ctrl, Alt, Pause's lock
// keys, the Windows keys, CapsLock, NumLock, ScrollLock.
bool ModifierOnly(std::uint16_t vk) {
  return (vk >= 0x10 && vk <= 0x12) || vk == 0x14 || vk == 0x5B || vk == 0x5C || vk == 0x90 ||
         vk == 0x91 || (vk >= 0xA0 && vk <= 0xA5);
}

unsigned Modifiers(std::uint32_t state) {
  unsigned m = 0;
  if ((state & kShiftPressed) != 0) m |= kShiftBit;
  if ((state & (kLeftCtrlPressed | kRightCtrlPressed)) != 0) m |= kCtrlBit;
  if ((state & (kLeftAltPressed | kRightAltPressed)) != 0) m |= kAltBit;
  return m;
}

// A character typed, as the PC's one-character press: ASCII as it is, the
// rest by its code page 437 code where it has one (the PC's keyboard types
// nothing else); the first half of a pair of surrogates (no astral
// character has a glyph) as the character without one, the second half as
// nothing.
bool CharPress(char16_t c, KeyPress& key) {
  if (c >= 0xDC00 && c <= 0xDFFF) return false;
  if (c < 0x80) {
    key = CharKey(static_cast<std::uint8_t>(c));
    return true;
  }
  const int code = (c >= 0xD800 && c <= 0xDBFF) ? -1 : Cp437FromUnicode(c);
  key = CharKey(code >= 128 ? static_cast<std::uint8_t>(code) : kUnmappedChar);
  return true;
}

// The key pad's digit keys: VK_NUMPAD0-9 with NumLock on; with it off the
// cursor keys they are then (Ins 0, End 1, Down 2, PgDn 3, Left 4, Clear 5,
// Right 6, Home 7, Up 8, PgUp 9), which the console tells from the grey
// ones by the grey ones' ENHANCED_KEY.
bool KeyPadDigit(std::uint16_t vk, std::uint32_t controlKeys) {
  if (vk >= 0x60 && vk <= 0x69) return true;
  if ((controlKeys & kEnhancedKey) != 0) return false;
  static constexpr std::uint16_t kPad[] = {0x2D, 0x23, 0x28, 0x22, 0x25,
                                           0x0C, 0x27, 0x24, 0x26, 0x21};
  for (const std::uint16_t pad : kPad) {
    if (vk == pad) return true;
  }
  return false;
}

}  // namespace

bool KeyFromConsoleEvent(const ConsoleKeyEvent& event, KeyPress& key) {
  const std::uint16_t vk = event.virtualKey;
  // A character composed with Alt and the key pad comes when Alt is let go.
  if (!event.keyDown)
    return vk == kVkMenu && event.unicodeChar != 0 && CharPress(event.unicodeChar, key);
  if (ModifierOnly(vk)) return false;
  const unsigned mods = Modifiers(event.controlKeys);
  const bool alt = (mods & kAltBit) != 0;
  const bool ctrl = (mods & kCtrlBit) != 0;
  // Alt with the key pad's digits composes a character (VK_NUMPAD0-9, or
  // the key pad's cursor keys with NumLock off: not the grey ones).
  if (alt && !ctrl && KeyPadDigit(vk, event.controlKeys)) return false;
  for (const VirtualKey& v : kVirtualKeys) {
    if (v.vk == vk) {
      key = ExtendedKey(PcKeyCode(v.key, mods));
      return true;
    }
  }
  if (vk == kVkCancel) {  // Ctrl+Break: the PC's BIOS gives 0, 0
    key = ExtendedKey(0);
    return true;
  }
  if (vk == kVkTab && mods != 0) {  // Shift+Tab 15, Ctrl+Tab 148, Alt+Tab 165
    key = ExtendedKey(PcKeyCode(PcKey::kBackTab, mods));
    return true;
  }
  if (ctrl && !alt && vk == '2') {
    key = ExtendedKey(kCtrlAtCode);
    return true;
  }
  // Ctrl with Alt typing a character is AltGr: the character it types.
  if (alt && !(ctrl && event.unicodeChar != 0)) {
    // Alt with a letter or a digit by the key, whatever Shift makes of it;
    // with the other keys by the character.
    const bool letterOrDigit = (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
    const char16_t c = letterOrDigit ? vk : vk == kVkEscape ? 27 : event.unicodeChar;
    key = ExtendedKey(c != 0 && c < 0x80 ? AltCharCode(static_cast<std::uint8_t>(c))
                                         : kUnknownKeyCode);
    return true;
  }
  if (vk == kVkEscape) {  // some consoles give Esc no character
    key = CharKey(kKeyEsc);
    return true;
  }
  if (event.unicodeChar != 0) return CharPress(event.unicodeChar, key);
  key = ExtendedKey(kUnknownKeyCode);  // a key the PC has no code for
  return true;
}

}  // namespace glacialis
