// Decoding follows ECMA-48 5.4 for the grammar (any CSI or SS3 sequence is
// consumed whole), then tables of final byte and parameter for the keys of
// xterm and its family, rxvt-unicode, the Linux console, screen, tmux, PuTTY,
// Konsole and kitty. Key codes are those of the IBM PC keyboard's extended
// key code set.
#include "terminal/key_decoder.h"

#include <cstddef>

#include "console/cp437.h"
#include "console/pc_keys.h"

namespace glacialis {

namespace {

using Decoder = KeyDecoder;

// ==== The key tables ========================================================

// The keys by name, and kNoKey for a sequence that names none.
using enum PcKey;
constexpr PcKey kNoKey = PcKey::kCount;

// clang-format off
// CSI n ~ (and rxvt's n $, n ^, n @): the key for n, and whether n itself
// means Shift (F13-F20 of the Linux console, rxvt and PuTTY).
struct TildeKey {
  std::uint8_t n;
  PcKey key;
  bool shift;
};
constexpr TildeKey kTildeKeys[] = {
  { 1, kHome,   false}, { 2, kInsert, false}, { 3, kDelete, false}, { 4, kEnd,  false},
  { 5, kPgUp,   false}, { 6, kPgDn,   false}, { 7, kHome,   false}, { 8, kEnd,  false},
  {11, kF1,     false}, {12, kF2,     false}, {13, kF3,     false}, {14, kF4,  false},
  {15, kF5,     false}, {17, kF6,     false}, {18, kF7,     false}, {19, kF8,  false},
  {20, kF9,     false}, {21, kF10,    false}, {23, kF11,    false}, {24, kF12, false},
  {25, kF3,     true }, {26, kF4,     true }, {28, kF5,     true }, {29, kF6,  true },
  {31, kF7,     true }, {32, kF8,     true }, {33, kF9,     true }, {34, kF10, true },
};

// The final bytes of the cursor and function keys in their CSI and SS3
// forms (xterm's "PC-Style Function Keys").
struct FinalKey {
  std::uint8_t final;
  PcKey key;
};
constexpr FinalKey kCursorFinals[] = {
  {'A', kUp},   {'B', kDown}, {'C', kRight},   {'D', kLeft},
  {'H', kHome}, {'F', kEnd},  {'E', kKeypad5},
  {'P', kF1},   {'Q', kF2},   {'R', kF3},      {'S', kF4},
};  // CSI 1;2R is also a cursor position report; the program asks for none


void Push(Decoder& dec, KeyPress key) { dec.queue.push_back(key); }

// ==== Presses and modifiers =================================================

// The presses of Alt with Esc, [ and O: the PC's codes for those keys.
KeyPress AltWith(std::uint8_t c) { return ExtendedKey(AltCharCode(c)); }

void Reset(Decoder& dec) {
  dec.phase = DecoderPhase::kGround;
  dec.alt = false;
  dec.params[0] = dec.params[1] = 0;
  dec.paramCount = 0;
  dec.paramOverflow = false;
  dec.privateMarker = false;
  dec.intermediate = 0;
  dec.utf8Left = 0;
  dec.codePoint = 0;
}

// xterm's modifier parameter is 1 + the modifier bits (PcModifier).
unsigned XtermModifiers(const Decoder& dec, std::size_t index) {
  if (dec.paramCount <= index || dec.params[index] < 2) return 0;
  return static_cast<unsigned>(dec.params[index] - 1U);
}

void Finish(Decoder& dec, PcKey key, unsigned modifiers) {
  if (dec.alt) modifiers |= kAltBit;
  Push(dec, key == kNoKey ? ExtendedKey(kUnknownKeyCode) : ExtendedKey(PcKeyCode(key, modifiers)));
  Reset(dec);
}

void FinishUnknown(Decoder& dec) { Finish(dec, kNoKey, 0); }

PcKey CursorFinal(std::uint8_t final) {
  for (const FinalKey& f : kCursorFinals) {
    if (f.final == final) return f.key;
  }
  return kNoKey;
}

// ==== Finished sequences: CSI, SS3, kitty ===================================

// kitty's CSI code;modifiers u, for keys that have no legacy form.
void FinishKitty(Decoder& dec) {
  const unsigned modifiers = XtermModifiers(dec, 1);
  const std::uint16_t code = dec.params[0];
  if (code == 9 && (modifiers != 0 || dec.alt)) {  // Ctrl+Tab 148, Shift+Tab 15, Alt+Tab 165
    Finish(dec, kBackTab, modifiers);
  } else if (code == 9) {  // plain Tab
    Reset(dec);
    Push(dec, CharKey(9));
  } else {
    FinishUnknown(dec);
  }
}

void FinishCsi(Decoder& dec, std::uint8_t final) {
  if (dec.privateMarker || dec.paramOverflow || dec.paramCount > 2 ||
      (dec.intermediate != 0 && final != '$')) {
    FinishUnknown(dec);
    return;
  }
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    if (dec.paramCount == 0) {
      FinishUnknown(dec);
      return;
    }
    unsigned modifiers = final == '~'   ? XtermModifiers(dec, 1)
                         : final == '$' ? kShiftBit
                         : final == '^' ? kCtrlBit
                                        : kCtrlBit | kShiftBit;
    for (const TildeKey& t : kTildeKeys) {
      if (t.n == dec.params[0]) {
        if (t.shift) modifiers |= kShiftBit;
        Finish(dec, t.key, modifiers);
        return;
      }
    }
    FinishUnknown(dec);
    return;
  }
  if (final == 'u') {
    FinishKitty(dec);
    return;
  }
  // The cursor and function keys come bare or in xterm's modified form
  // CSI 1;m X; any other parameters make a sequence that is not a key (CSI
  // 5 A moves a cursor five rows; it must never act as an arrow).
  const bool bare = dec.paramCount == 0;
  const bool modified = dec.paramCount == 2 && dec.params[0] == 1;
  if (final == 'Z' && bare) {
    Finish(dec, kBackTab, 0);
  } else if (final >= 'a' && final <= 'd' && bare) {  // rxvt-unicode: Shift with an arrow
    Finish(dec, CursorFinal(static_cast<std::uint8_t>(final - 'a' + 'A')), kShiftBit);
  } else if (final == 'G' && bare) {  // Linux console: keypad 5
    Finish(dec, kKeypad5, 0);
  } else if (bare || modified) {
    Finish(dec, CursorFinal(final), XtermModifiers(dec, 1));
  } else {
    FinishUnknown(dec);
  }
}

void FinishSs3(Decoder& dec, std::uint8_t final) {
  const bool bare = dec.paramCount == 0;
  if (final >= 'a' && final <= 'd' && bare) {  // rxvt-unicode: Ctrl with an arrow
    Finish(dec, CursorFinal(static_cast<std::uint8_t>(final - 'a' + 'A')), kCtrlBit);
  } else if (bare || (final >= 'P' && final <= 'S')) {
    // Konsole puts the modifier first: ESC O 2 P is Shift+F1.
    Finish(dec, CursorFinal(final), XtermModifiers(dec, 0));
  } else {
    FinishUnknown(dec);
  }
}

// ==== Characters and the phases =============================================

// A character from the terminal's character set, as a code page 437 code.
// Only codes 128-255 are taken: the glyphs of codes 1-31 stand for control
// keys on the PC (27 is Esc), so an arrow character typed is not a key.
void FinishChar(Decoder& dec, char32_t cp) {
  const int code = Cp437FromUnicode(cp);
  const bool alt = dec.alt;
  Reset(dec);
  if (alt) {
    Push(dec, ExtendedKey(kUnknownKeyCode));
  } else {
    Push(dec, CharKey(code >= 128 ? static_cast<std::uint8_t>(code) : kUnmappedChar));
  }
}

// A UTF-8 lead byte starts the collection of a character; false for a byte
// that cannot begin one.
bool StartUtf8(Decoder& dec, std::uint8_t b) {
  const Utf8Lead lead = Utf8LeadOf(b);
  if (lead.length < 2) return false;
  dec.codePoint = lead.bits;
  dec.utf8Left = static_cast<std::uint8_t>(lead.length - 1);
  dec.phase = DecoderPhase::kUtf8;
  return true;
}

void Ground(Decoder& dec, std::uint8_t b) {
  if (b == 0x1B) {
    dec.phase = DecoderPhase::kEscape;
    return;
  }
  if (b < 0x80) {
    if (b == 0) {
      Push(dec, ExtendedKey(kCtrlAtCode));
    } else {
      Push(dec, CharKey(b == 0x7F ? 8 : b));  // Backspace is 8 whichever the terminal sends
    }
    return;
  }
  if (dec.mode != GlyphMode::kUtf8) {
    const int code = Cp437FromUnicode(b);
    const bool latin1 = dec.mode == GlyphMode::kLatin1 && b >= 0xA0 && code >= 128;
    Push(dec, CharKey(latin1 ? static_cast<std::uint8_t>(code) : kUnmappedChar));
    return;
  }
  if (!StartUtf8(dec, b)) Push(dec, CharKey(kUnmappedChar));
}

void Escape(Decoder& dec, std::uint8_t b) {
  if (b == '[') {
    dec.phase = DecoderPhase::kCsi;
  } else if (b == 'O') {
    dec.phase = DecoderPhase::kSs3;
  } else if (b == 0x1B) {
    if (dec.alt) {  // ESC ESC ESC: Alt+Esc, and a new escape begins
      Push(dec, AltWith(kKeyEsc));
      Reset(dec);
      dec.phase = DecoderPhase::kEscape;
    } else {
      dec.alt = true;  // ESC ESC [ A and the like: Alt with a key
    }
  } else if (b >= 0x80 && dec.mode == GlyphMode::kUtf8) {
    if (StartUtf8(dec, b)) {
      dec.alt = true;  // Alt with a character from beyond ASCII
    } else {
      Push(dec, ExtendedKey(kUnknownKeyCode));
      Reset(dec);
    }
  } else {
    Push(dec, ExtendedKey(AltCharCode(b)));
    Reset(dec);
  }
}

// Collects parameter bytes 0x30-0x3F: digits and ';'. ':' sub-parameters
// and '<' '=' '>' '?' (a private sequence) make the sequence no key.
void Parameter(Decoder& dec, std::uint8_t b) {
  if (dec.intermediate != 0) {
    dec.paramOverflow = true;  // parameters after an intermediate: malformed
    return;
  }
  if (b >= '0' && b <= '9') {
    if (dec.paramCount == 0) dec.paramCount = 1;
    if (dec.paramCount <= 2) {
      std::uint16_t& p = dec.params[dec.paramCount - 1];
      const unsigned next = p * 10U + (b - '0');
      if (next > 9999) {
        dec.paramOverflow = true;
      } else {
        p = static_cast<std::uint16_t>(next);
      }
    }
  } else if (b == ';') {
    if (dec.paramCount == 0) dec.paramCount = 1;
    if (dec.paramCount < 255) ++dec.paramCount;
  } else if (b == ':') {
    dec.paramOverflow = true;  // sub-parameters: no key of ours has them
  } else {
    dec.privateMarker = true;
  }
}

// A byte that cannot continue the sequence: the sequence becomes one unknown
// key, and the byte is read afresh.
void Abort(Decoder& dec, std::uint8_t b) {
  FinishUnknown(dec);
  Ground(dec, b);
}

void Csi(Decoder& dec, std::uint8_t b) {
  if (b == '[' && dec.paramCount == 0 && !dec.privateMarker && dec.intermediate == 0) {
    dec.phase = DecoderPhase::kCsiLinux;  // Linux console: ESC [ [ A .. E
  } else if ((b == '$' && dec.paramCount > 0 && dec.intermediate == 0 && !dec.privateMarker) ||
             (b >= 0x40 && b <= 0x7E)) {
    FinishCsi(dec, b);  // a final byte, or rxvt-unicode's Shift suffix
  } else if (b >= 0x30 && b <= 0x3F) {
    Parameter(dec, b);
  } else if (b >= 0x20 && b <= 0x2F) {
    dec.intermediate = b;
  } else {
    Abort(dec, b);
  }
}

void CsiLinux(Decoder& dec, std::uint8_t b) {
  if (b >= 'A' && b <= 'E') {
    Finish(dec, static_cast<PcKey>(static_cast<int>(kF1) + (b - 'A')), 0);
  } else if (b >= 0x20 && b <= 0x7E) {
    FinishUnknown(dec);
  } else {
    Abort(dec, b);
  }
}

void Ss3(Decoder& dec, std::uint8_t b) {
  if (b >= 0x30 && b <= 0x3F) {
    Parameter(dec, b);
  } else if (b >= 0x40 && b <= 0x7E) {
    if (dec.privateMarker || dec.paramOverflow || dec.paramCount > 1 || dec.intermediate != 0) {
      FinishUnknown(dec);
    } else {
      FinishSs3(dec, b);
    }
  } else if (b >= 0x20 && b <= 0x2F) {
    dec.intermediate = b;
  } else {
    Abort(dec, b);
  }
}

void Utf8(Decoder& dec, std::uint8_t b) {
  if ((b & 0xC0U) != 0x80U) {
    const bool alt = dec.alt;
    Reset(dec);
    Push(dec, alt ? ExtendedKey(kUnknownKeyCode) : CharKey(kUnmappedChar));
    Ground(dec, b);
    return;
  }
  dec.codePoint = (dec.codePoint << 6) | (b & 0x3FU);
  if (--dec.utf8Left == 0) FinishChar(dec, dec.codePoint);
}

}  // namespace

// ==== The decoder's operations ==============================================

KeyDecoder NewKeyDecoder(GlyphMode mode, std::chrono::milliseconds escWait) {
  KeyDecoder dec;
  dec.mode = mode;
  dec.escWait = escWait;
  return dec;
}

void DecodeByte(KeyDecoder& dec, std::uint8_t byte) {
  switch (dec.phase) {
    case DecoderPhase::kGround: Ground(dec, byte); break;
    case DecoderPhase::kEscape: Escape(dec, byte); break;
    case DecoderPhase::kCsi: Csi(dec, byte); break;
    case DecoderPhase::kCsiLinux: CsiLinux(dec, byte); break;
    case DecoderPhase::kSs3: Ss3(dec, byte); break;
    case DecoderPhase::kUtf8: Utf8(dec, byte); break;
  }
}

std::chrono::milliseconds DecoderWait(const KeyDecoder& dec) {
  switch (dec.phase) {
    case DecoderPhase::kGround: return std::chrono::milliseconds{0};
    case DecoderPhase::kEscape: return dec.escWait;
    default: return dec.escWait > kSequenceWait ? dec.escWait : kSequenceWait;
  }
}

void DecodeIdle(KeyDecoder& dec, std::chrono::milliseconds idle) {
  if (dec.phase == DecoderPhase::kGround || idle < DecoderWait(dec)) return;
  const bool empty = dec.paramCount == 0 && !dec.privateMarker && dec.intermediate == 0;
  switch (dec.phase) {
    case DecoderPhase::kEscape:
      Push(dec, dec.alt ? AltWith(kKeyEsc) : CharKey(kKeyEsc));
      Reset(dec);
      break;
    case DecoderPhase::kCsi:
      if (empty) {
        Push(dec, dec.alt ? ExtendedKey(kUnknownKeyCode) : AltWith('['));
        Reset(dec);
      } else {
        FinishUnknown(dec);
      }
      break;
    case DecoderPhase::kSs3:
      if (empty) {
        Push(dec, dec.alt ? ExtendedKey(kUnknownKeyCode) : AltWith('O'));
        Reset(dec);
      } else {
        FinishUnknown(dec);
      }
      break;
    case DecoderPhase::kUtf8: {
      const bool alt = dec.alt;
      Reset(dec);
      Push(dec, alt ? ExtendedKey(kUnknownKeyCode) : CharKey(kUnmappedChar));
      break;
    }
    default: FinishUnknown(dec); break;
  }
}

bool TakeKey(KeyDecoder& dec, KeyPress& key) {
  if (dec.queueHead == dec.queue.size()) return false;
  key = dec.queue[dec.queueHead++];
  if (dec.queueHead == dec.queue.size()) {
    dec.queue.clear();
    dec.queueHead = 0;
  }
  return true;
}

}  // namespace glacialis
