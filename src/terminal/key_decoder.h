// Terminal input bytes to PC key presses: a resumable state machine over
// bytes and elapsed time, with no file descriptor inside.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "console/cp437.h"
#include "console/key_press.h"
#include "console/pc_keys.h"

namespace glacialis {

// How long a lone Esc waits for a following byte before it counts as Esc,
// unless the decoder is given another wait (ESCDELAY, ncurses' convention).
inline constexpr std::chrono::milliseconds kEscWait{30};
// How long a started sequence (ESC [ ..., ESC O ...) waits for its next byte.
inline constexpr std::chrono::milliseconds kSequenceWait{100};

// kUnknownKeyCode and kUnmappedChar (console/pc_keys.h) are the presses of
// a sequence the decoder cannot name and of a character with no glyph.

enum class DecoderPhase : std::uint8_t {
  kGround,    // between keys
  kEscape,    // after ESC
  kCsi,       // after ESC [
  kCsiLinux,  // after ESC [ [ (Linux console F1-F5)
  kSs3,       // after ESC O
  kUtf8,      // inside a multi-byte UTF-8 character
};

// The decoder: a plain record, read and changed by the operations below;
// NewKeyDecoder makes one in its ground state.
struct KeyDecoder {
  // How the terminal's bytes beyond ASCII are read: as UTF-8 characters,
  // one ISO 8859-1 character a byte, or ASCII only (any other byte is a
  // character without a glyph).
  GlyphMode mode = GlyphMode::kUtf8;
  std::chrono::milliseconds escWait = kEscWait;
  DecoderPhase phase = DecoderPhase::kGround;
  bool alt = false;  // an ESC prefix (Alt) came before the current key
  // CSI/SS3 collection: up to two numeric parameters, a private marker, one
  // intermediate byte.
  std::uint16_t params[2] = {0, 0};
  std::uint8_t paramCount = 0;
  bool paramOverflow = false;
  bool privateMarker = false;
  std::uint8_t intermediate = 0;
  // UTF-8 collection.
  char32_t codePoint = 0;
  std::uint8_t utf8Left = 0;
  // Presses decoded but not yet taken, oldest at queueHead: as many as
  // were fed (a byte can end one key and start another, as an ESC that
  // interrupts a sequence does). Emptied, keeping its room, once all are
  // taken, so a host that takes each press as it comes never allocates.
  std::vector<KeyPress> queue;
  std::size_t queueHead = 0;
};

// A decoder between keys that reads the bytes beyond ASCII by `mode`.
// `escWait`: how long a lone Esc waits; a started sequence waits as long,
// and at least kSequenceWait.
KeyDecoder NewKeyDecoder(GlyphMode mode, std::chrono::milliseconds escWait = kEscWait);

// Feeds one byte.
void DecodeByte(KeyDecoder& dec, std::uint8_t byte);
// Tells the decoder that `idle` has passed since the last byte with no new
// byte; completes a lone Esc or an unfinished sequence once its wait is over.
void DecodeIdle(KeyDecoder& dec, std::chrono::milliseconds idle);
// How long the decoder wants to wait for the next byte before DecodeIdle:
// zero when it holds no partial key (then wait without a limit), its Esc
// wait after an ESC alone, and inside a sequence or a character the longer
// of that and kSequenceWait.
std::chrono::milliseconds DecoderWait(const KeyDecoder& dec);
// Takes the oldest decoded press; false when there is none.
bool TakeKey(KeyDecoder& dec, KeyPress& key);

}  // namespace glacialis
