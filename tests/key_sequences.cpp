// The key sequences of many terminals and the PC extended code each must
// give: one table, from which docs/key-sequences.md is made.
#include "key_sequences.h"

#include <cstdio>
#include <iterator>

#include "console/pc_keys.h"

namespace glacialis {

namespace {

// clang-format off
constexpr KeySequence kArrows[] = {
  {"\x1b[A", 72}, {"\x1b[B", 80}, {"\x1b[C", 77}, {"\x1b[D", 75},
  {"\x1bOA", 72}, {"\x1bOB", 80}, {"\x1bOC", 77}, {"\x1bOD", 75},
  {"\x1b[1;2A", 72}, {"\x1b[1;5A", 141}, {"\x1b[1;3A", 152}, {"\x1b[1;5B", 145},
  {"\x1b[1;5C", 116}, {"\x1b[1;5D", 115}, {"\x1b[1;3C", 157}, {"\x1b[1;3D", 155},
  {"\x1b[1;6D", 115}, {"\x1b[1;7A", 152}, {"\x1b[1;9A", 152}, {"\x1b[1;2B", 80},
  {"\x1b[1;2C", 77}, {"\x1b[1;2D", 75}, {"\x1b[1;3B", 160},
  {"\x1b[1;1A", 72}, {"\x1b[1;0C", 77},  // a modifier of 1, or 0, is none
  {"\x1b[a", 72}, {"\x1b[b", 80}, {"\x1b[c", 77}, {"\x1b[d", 75},
  {"\x1bOa", 141}, {"\x1bOb", 145}, {"\x1bOc", 116}, {"\x1bOd", 115},
  {"\x1b\x1b[A", 152}, {"\x1b\x1bOB", 160}, {"\x1b\x1b[C", 157},
};

// Home and End each come in four plain forms: a letter after ESC [ or ESC O, or a number before ~.
// ESC [ H, ESC O H, ESC [ 1 ~ and ESC [ 7 ~ must all give 71.
constexpr KeySequence kHomeEnd[] = {
  {"\x1b[H", 71}, {"\x1b[F", 79}, {"\x1bOH", 71}, {"\x1bOF", 79},
  {"\x1b[1;5H", 119}, {"\x1b[1;5F", 117}, {"\x1b[1;3H", 151},
  {"\x1b[1~", 71}, {"\x1b[4~", 79}, {"\x1b[7~", 71}, {"\x1b[8~", 79},
  {"\x1b[E", 76}, {"\x1b[G", 76}, {"\x1bOE", 76}, {"\x1b[1;5E", 143},
  {"\x1b[1;2E", 76},  // Shift has no code of its own for keypad 5: the plain one
  {"\x1b[1;3F", 159},
};

// The modifier stands either in a second number or in the last byte. ESC [ 5 ; 5 ~ and ESC [ 5 ^
// both give 132, and ESC [ 6 ; 5 ~ and ESC [ 6 @ both give 118. The Shift forms, ESC [ 2 ; 2 ~ and
// ESC [ 2 $, give Insert's plain 82.
constexpr KeySequence kEditing[] = {
  {"\x1b[2~", 82}, {"\x1b[3~", 83}, {"\x1b[5~", 73}, {"\x1b[6~", 81},
  {"\x1b[5;5~", 132}, {"\x1b[6;5~", 118}, {"\x1b[3;3~", 163}, {"\x1b[2;2~", 82},
  {"\x1b[3;5~", 147}, {"\x1b[2;5~", 146}, {"\x1b[2;3~", 162}, {"\x1b[6;3~", 161},
  {"\x1b[2$", 82}, {"\x1b[5^", 132}, {"\x1b[6@", 118}, {"\x1b[3^", 147},
  {"\x1b[5;3~", 153},
};

// The codes run in step with the key: plain from 59, Shift from 84, Ctrl from 94, Alt from 104. F3
// is two places on, so Ctrl+F3 is 94 + 2 = 96 and Alt+F3 is 106. ESC [ [ E is F5, kept here beside
// the four keys that share its form.
constexpr KeySequence kF1ToF4[] = {
  {"\x1bOP", 59}, {"\x1bOQ", 60}, {"\x1bOR", 61}, {"\x1bOS", 62},
  {"\x1b[1;2P", 84}, {"\x1b[1;5Q", 95}, {"\x1b[1;3R", 106}, {"\x1b[1;2S", 87},
  {"\x1bO2P", 84}, {"\x1bO2Q", 85}, {"\x1bO5S", 97}, {"\x1bO3Q", 105},
  {"\x1b[11~", 59}, {"\x1b[12~", 60}, {"\x1b[13~", 61}, {"\x1b[14~", 62},
  {"\x1b[[A", 59}, {"\x1b[[B", 60}, {"\x1b[[C", 61}, {"\x1b[[D", 62}, {"\x1b[[E", 63},
  {"\x1b[1;3P", 104}, {"\x1b[1;2Q", 85}, {"\x1b[1;5R", 96}, {"\x1b[1;3S", 107},
};

// F5 to F10 carry on the runs of F1 to F4, so Ctrl+F5 is 94 + 4 = 98. F11 and F12 stand outside
// them, in pairs: 133 and 134 plain, 135 and 136 with Shift, 137 and 138 with Ctrl, 139 and 140
// with Alt. The terminals' own numbers have gaps (15 is followed by 17, 21 by 23), so a code can't
// be had by counting up from them.
constexpr KeySequence kF5ToF12[] = {
  {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[18~", 65}, {"\x1b[19~", 66},
  {"\x1b[20~", 67}, {"\x1b[21~", 68}, {"\x1b[23~", 133}, {"\x1b[24~", 134},
  {"\x1b[15;2~", 88}, {"\x1b[24;5~", 138}, {"\x1b[23;3~", 139}, {"\x1b[21;2~", 93},
  {"\x1b[25~", 86}, {"\x1b[26~", 87}, {"\x1b[28~", 88}, {"\x1b[29~", 89},
  {"\x1b[31~", 90}, {"\x1b[32~", 91}, {"\x1b[33~", 92}, {"\x1b[34~", 93},
  {"\x1b[23$", 135}, {"\x1b[11^", 94}, {"\x1b[24^", 138},
  {"\x1b[15;5~", 98}, {"\x1b[15;3~", 108}, {"\x1b[17;5~", 99}, {"\x1b[17;3~", 109},
  {"\x1b[18;5~", 100}, {"\x1b[18;3~", 110}, {"\x1b[19;5~", 101}, {"\x1b[19;3~", 111},
  {"\x1b[20;5~", 102}, {"\x1b[20;3~", 112}, {"\x1b[21;5~", 103}, {"\x1b[21;3~", 113},
  {"\x1b[23;5~", 137}, {"\x1b[24;2~", 136}, {"\x1b[24;3~", 140},
};

// In ESC [ 9 ; 5 u the 9 is Tab's character code and the 5 is 1 + Ctrl's 4. Alt+Tab is in the next
// table, as ESC before the Tab byte.
constexpr KeySequence kTabs[] = {
  {"\x1b[Z", 15}, {"\x1b[9;5u", 148},
};

// Every letter (either case), the digit row and the punctuation keys; ESC O
// and ESC [ come whole only after the wait (they begin SS3 and CSI).
constexpr KeySequence kAltCharacters[] = {
  {"\x1b" "a", 30}, {"\x1b" "b", 48}, {"\x1b" "c", 46}, {"\x1b" "d", 32}, {"\x1b" "e", 18},
  {"\x1b" "f", 33}, {"\x1bg", 34}, {"\x1bh", 35}, {"\x1bi", 23}, {"\x1bj", 36},
  {"\x1bk", 37}, {"\x1bl", 38}, {"\x1bm", 50}, {"\x1bn", 49}, {"\x1bo", 24},
  {"\x1bp", 25}, {"\x1bq", 16}, {"\x1br", 19}, {"\x1bs", 31}, {"\x1bt", 20},
  {"\x1bu", 22}, {"\x1bv", 47}, {"\x1bw", 17}, {"\x1bx", 45}, {"\x1by", 21},
  {"\x1bz", 44}, {"\x1b" "A", 30}, {"\x1bT", 20}, {"\x1bO", 24}, {"\x1b[", 26},
  {"\x1b" "1", 120}, {"\x1b" "2", 121}, {"\x1b" "3", 122}, {"\x1b" "4", 123},
  {"\x1b" "5", 124}, {"\x1b" "6", 125}, {"\x1b" "7", 126}, {"\x1b" "8", 127},
  {"\x1b" "9", 128}, {"\x1b" "0", 129}, {"\x1b-", 130}, {"\x1b=", 131},
  {"\x1b]", 27}, {"\x1b;", 39}, {"\x1b'", 40}, {"\x1b`", 41}, {"\x1b\\", 43},
  {"\x1b,", 51}, {"\x1b.", 52}, {"\x1b/", 53},
  {"\x1b\x7f", 14}, {"\x1b\x08", 14}, {"\x1b\r", 28}, {"\x1b\t", 165},
};
// clang-format on

// The keys' names, in PcKey's order; Tab's plain code is Shift+Tab's.
constexpr const char* kKeyNames[] = {
    "Up",     "Down",   "Right",    "Left", "Home", "End", "PgUp", "PgDn",
    "Insert", "Delete", "Keypad 5", "F1",   "F2",   "F3",  "F4",   "F5",
    "F6",     "F7",     "F8",       "F9",   "F10",  "F11", "F12",  "Tab",
};
// KeyName turns an index of this array straight into a PcKey, so a missing name would shift those
// after it. Only the count is checked here; the order has to be kept by hand.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(PcKey::kCount));

// As the document shows bytes: ESC for 27, \xNN for other control bytes.
std::string Shown(const char* bytes) {
  std::string out;
  // The bytes are a C string, so a row can't hold byte 0: the loop would end there.
  for (const char* c = bytes; *c != 0; ++c) {
    // Where char is signed, a byte of 0x80 or more would be negative, and the hex format would
    // print it widened to eight digits.
    const auto b = static_cast<unsigned char>(*c);
    // The space after ESC sets it apart from what follows: Ctrl+Up's bytes show as ESC [1;5A.
    if (b == 0x1B) {
      out += "ESC ";
    } else if (b < 0x20 || b >= 0x7F) {
      // Room for the backslash, the x, two hex digits and the closing zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

}  // namespace

// clang-format off
const KeySequenceGroup kKeySequenceGroups[] = {
    {"Arrows: xterm normal and application cursor modes, modifiers (xterm's 1 + Shift 1, Alt 2, Ctrl 4), rxvt-unicode's own forms, Alt as ESC.", kArrows},
    {"Home, End, keypad 5.", kHomeEnd},
    {"Insert, Delete, PgUp, PgDn, with modifiers and rxvt's suffixes.", kEditing},
    {"F1-F4: xterm SS3, modified CSI, Konsole's SS3 with the modifier first, rxvt and PuTTY's CSI 11~-14~, the Linux console's ESC [ [ A-E.", kF1ToF4},
    {"F5-F12, modified, and the Shift+F3-F10 of the Linux console and rxvt.", kF5ToF12},
    {"Shift+Tab; kitty's Ctrl+Tab.", kTabs},
    {"Alt with a character key: its scan code.", kAltCharacters},
};
// clang-format on
const std::size_t kKeySequenceGroupCount = std::size(kKeySequenceGroups);

// Searches by running the encoders forwards: it asks PcKeyCode and AltCharCode for the code of
// each candidate until one matches, so the names have no reverse table to keep in step.
std::string KeyName(std::uint8_t code) {
  // The first key and modifier that give the code, plain before Shift,
  // Ctrl and Alt; then Alt with a character key.
  const struct {
    unsigned bits;
    const char* prefix;
  } modifiers[] = {{0, ""}, {kShiftBit, "Shift+"}, {kCtrlBit, "Ctrl+"}, {kAltBit, "Alt+"}};
  // The modifiers are the outer loop, so the plain codes of all keys are tried before any modified
  // one. A code that a key gives both plain and with Shift, as Up's 72, is therefore named without
  // Shift.
  for (const auto& m : modifiers) {
    for (std::size_t k = 0; k < std::size(kKeyNames); ++k) {
      const auto key = static_cast<PcKey>(k);
      if (PcKeyCode(key, m.bits) != code) continue;
      const bool tab = key == PcKey::kBackTab;
      // Without modifier bits the prefix is empty, and Tab's code would be named as if no Shift
      // were held. With Ctrl or Alt, Tab takes the prefix of the modifier as the other keys do.
      return std::string(tab && m.bits == 0 ? "Shift+" : m.prefix) + kKeyNames[k];
    }
  }
  // These characters have no visible form, so the loop over printable characters below can't name
  // them.
  const struct {
    std::uint8_t c;
    const char* name;
  } named[] = {{8, "Backspace"}, {13, "Enter"}, {27, "Esc"}};
  for (const auto& n : named) {
    if (AltCharCode(n.c) == code) return std::string("Alt+") + n.name;
  }
  // Runs from 33 to 126, which leaves out the space. Where several characters give one code, the
  // lowest names it.
  for (int c = '!'; c <= '~'; ++c) {
    if (AltCharCode(static_cast<std::uint8_t>(c)) == code) {
      // Letters are shown as capitals whichever case matched: for 'a', 97 - 97 + 65 = 65, 'A'.
      return std::string("Alt+") + static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
  }
  // In the document an empty name leaves the Key cell blank, the sign of a code in the table that
  // no key here gives.
  return "";
}

// Only builds the text and returns it; it neither reads nor writes a file. The result depends on
// the tables and the encoders alone, so it can be compared with a stored copy byte for byte.
std::string KeySequencesDocument() {
  std::string doc =
      "# Key sequences the program recognises\n\n"
      "What the terminals send for each key, and the PC extended key code the program makes "
      "of it: the second code of a two-character key press. The program acts on Up 72, Down "
      "80, Right 77 and Left 75 and rings the bell for the rest. Any other escape sequence is "
      "read to its end and gives one unknown key (code 255, the bell); Esc alone is Esc once "
      "30 ms pass without another byte.\n\n"
      "This file is made from the table in `tests/key_sequences.cpp`, which "
      "`KeyDecoder.EveryTerminalsKeysGiveOnePcExtendedCode` plays into the decoder; "
      "`KeySequences.TheDocumentIsMadeFromTheTable` checks that it is current, and "
      "`GLACIALIS_UPDATE_DOCS=1` makes it anew. ESC is byte 27; `\\xNN` is a byte in hex.\n";
  // This loop can take the array's size because the array is defined above; the header declares it
  // without a bound, and users elsewhere need kKeySequenceGroupCount. Groups and rows keep the
  // table's order.
  for (const KeySequenceGroup& group : kKeySequenceGroups) {
    doc += "\n## ";
    doc += group.heading;
    doc += "\n\n| Bytes | Key | Code |\n|---|---|---|\n";
    for (const KeySequence& k : group.keys) {
      // A backtick in a code span needs a longer fence (CommonMark 6.1).
      const std::string bytes = Shown(k.bytes);
      const bool tick = bytes.find('`') != std::string::npos;
      const std::string name = KeyName(k.code);
      // The longer fence has a space on its inner sides so that a backtick at the end of the
      // bytes, as in ESC `, doesn't join it. The key's name is outside a code span, where a bare
      // backtick could open one, so it is spelled out.
      doc += (tick ? "| `` " + bytes + " `` | " : "| `" + bytes + "` | ") +
             (name.find('`') != std::string::npos ? "Alt+backtick" : name) + " | " +
             std::to_string(k.code) + " |\n";
    }
  }
  // Byte 0 can't be a row, since it would end the string, so it gets a fixed sentence.
  doc += "\nCtrl+Space (byte 0) gives the PC's Ctrl+2, code 3.\n";
  return doc;
}

}  // namespace glacialis
