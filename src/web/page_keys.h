// The keys the page sends, in the order of its KEY_NAMES (web/glacialis.js),
// which reads their PC codes from the module: the cursor and editing keys
// by their extended codes, then Esc, Enter and Backspace as characters.
#pragma once

#include <array>
#include <cstdint>

#include "console/key_press.h"
#include "console/pc_keys.h"

namespace glacialis {

inline constexpr PcKey kPageExtendedKeys[] = {
    PcKey::kUp,  PcKey::kDown, PcKey::kLeft, PcKey::kRight,  PcKey::kHome,
    PcKey::kEnd, PcKey::kPgUp, PcKey::kPgDn, PcKey::kInsert, PcKey::kDelete,
};
inline constexpr std::uint8_t kPageCharacterKeys[] = {kKeyEsc, '\r', '\b'};

// The codes as the module hands them to the page: one byte a key.
inline std::array<std::uint8_t, std::size(kPageExtendedKeys) + std::size(kPageCharacterKeys)>
PageKeyCodes() {
  std::array<std::uint8_t, std::size(kPageExtendedKeys) + std::size(kPageCharacterKeys)> codes{};
  std::size_t i = 0;
  for (const PcKey key : kPageExtendedKeys) codes[i++] = PcKeyCode(key, 0);
  for (const std::uint8_t c : kPageCharacterKeys) codes[i++] = c;
  return codes;
}

}  // namespace glacialis
