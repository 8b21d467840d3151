// The key sequences of many terminals, each with the PC extended code the
// decoder must give, grouped as docs/key-sequences.md shows them. Adding a
// key is one row here; then GLACIALIS_UPDATE_DOCS=1 makes the document anew.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace glacialis {

struct KeySequence {
  const char* bytes;
  std::uint8_t code;  // the PC extended code
};

struct KeySequenceGroup {
  const char* heading;
  std::span<const KeySequence> keys;
};

extern const KeySequenceGroup kKeySequenceGroups[];
extern const std::size_t kKeySequenceGroupCount;

// The key's name for a code of the table ("Ctrl+Up"); empty for another.
std::string KeyName(std::uint8_t code);
// docs/key-sequences.md as the table makes it.
std::string KeySequencesDocument();

}  // namespace glacialis
