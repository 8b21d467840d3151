// The key sequences of many terminals and the PC extended code each must
// give: one table, from which docs/key-sequences.md is made.
#include "key_sequences.h"

#include <cstdio>

namespace glacialis {

namespace {

// clang-format off
constexpr KeySequence kArrows[] = {
  {"\x1b[A", 72}, {"\x1b[B", 80}, {"\x1b[C", 77}, {"\x1b[D", 75},
  {"\x1bOA", 72}, {"\x1bOB", 80}, {"\x1bOC", 77}, {"\x1bOD", 75},
  {"\x1b[1;2A", 72}, {"\x1b[1;5A", 141}, {"\x1b[1;3A", 152}, {"\x1b[1;5B", 145},
  {"\x1b[1;5C", 116}, {"\x1b[1;5D", 115}, {"\x1b[1;3C", 157}, {"\x1b[1;3D", 155},
  {"\x1b[1;6D", 115}, {"\x1b[1;7A", 152}, {"\x1b[1;9A", 152}, {"\x1b[1;2B", 80},
  {"\x1b[1;1A", 72}, {"\x1b[1;0C", 77},  // a modifier of 1, or 0, is none
  {"\x1b[a", 72}, {"\x1b[b", 80}, {"\x1b[c", 77}, {"\x1b[d", 75},
  {"\x1bOa", 141}, {"\x1bOb", 145}, {"\x1bOc", 116}, {"\x1bOd", 115},
  {"\x1b\x1b[A", 152}, {"\x1b\x1bOB", 160}, {"\x1b\x1b[C", 157},
};

constexpr KeySequence kHomeEnd[] = {
  {"\x1b[H", 71}, {"\x1b[F", 79}, {"\x1bOH", 71}, {"\x1bOF", 79},
  {"\x1b[1;5H", 119}, {"\x1b[1;5F", 117}, {"\x1b[1;3H", 151},
  {"\x1b[1~", 71}, {"\x1b[4~", 79}, {"\x1b[7~", 71}, {"\x1b[8~", 79},
  {"\x1b[E", 76}, {"\x1b[G", 76}, {"\x1bOE", 76}, {"\x1b[1;5E", 143},
  {"\x1b[1;2E", 76},  // Shift has no code of its own for keypad 5: the plain one
};

constexpr KeySequence kEditing[] = {
  {"\x1b[2~", 82}, {"\x1b[3~", 83}, {"\x1b[5~", 73}, {"\x1b[6~", 81},
  {"\x1b[5;5~", 132}, {"\x1b[6;5~", 118}, {"\x1b[3;3~", 163}, {"\x1b[2;2~", 82},
  {"\x1b[3;5~", 147}, {"\x1b[2;5~", 146}, {"\x1b[2;3~", 162}, {"\x1b[6;3~", 161},
  {"\x1b[2$", 82}, {"\x1b[5^", 132}, {"\x1b[6@", 118}, {"\x1b[3^", 147},
};

constexpr KeySequence kF1ToF4[] = {
  {"\x1bOP", 59}, {"\x1bOQ", 60}, {"\x1bOR", 61}, {"\x1bOS", 62},
  {"\x1b[1;2P", 84}, {"\x1b[1;5Q", 95}, {"\x1b[1;3R", 106}, {"\x1b[1;2S", 87},
  {"\x1bO2P", 84}, {"\x1bO5S", 97}, {"\x1bO3Q", 105},
  {"\x1b[11~", 59}, {"\x1b[12~", 60}, {"\x1b[13~", 61}, {"\x1b[14~", 62},
  {"\x1b[[A", 59}, {"\x1b[[B", 60}, {"\x1b[[C", 61}, {"\x1b[[D", 62}, {"\x1b[[E", 63},
};

constexpr KeySequence kF5ToF12[] = {
  {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[18~", 65}, {"\x1b[19~", 66},
  {"\x1b[20~", 67}, {"\x1b[21~", 68}, {"\x1b[23~", 133}, {"\x1b[24~", 134},
  {"\x1b[15;2~", 88}, {"\x1b[24;5~", 138}, {"\x1b[23;3~", 139}, {"\x1b[21;2~", 93},
  {"\x1b[25~", 86}, {"\x1b[26~", 87}, {"\x1b[28~", 88}, {"\x1b[29~", 89},
  {"\x1b[31~", 90}, {"\x1b[32~", 91}, {"\x1b[33~", 92}, {"\x1b[34~", 93},
  {"\x1b[23$", 135}, {"\x1b[11^", 94}, {"\x1b[24^", 138},
};

constexpr KeySequence kTabs[] = {
  {"\x1b[Z", 15}, {"\x1b[9;5u", 148},
};

constexpr KeySequence kAltCharacters[] = {
  {"\x1bx", 45}, {"\x1bT", 20}, {"\x1bt", 20}, {"\x1bq", 16}, {"\x1bm", 50},
  {"\x1b" "a", 30}, {"\x1b" "z", 44}, {"\x1b" "A", 30},
  {"\x1b" "1", 120}, {"\x1b" "0", 129}, {"\x1b-", 130}, {"\x1b=", 131},
  {"\x1b\x7f", 14}, {"\x1b\x08", 14}, {"\x1b\r", 28}, {"\x1b\t", 165},
};
// clang-format on

// The names of the codes above, for the document.
// clang-format off
constexpr struct {
  std::uint8_t code;
  const char* name;
} kNames[] = {
    {14, "Alt+Backspace"},
    {15, "Shift+Tab"},
    {16, "Alt+Q"},
    {20, "Alt+T"},
    {28, "Alt+Enter"},
    {30, "Alt+A"},
    {44, "Alt+Z"},
    {45, "Alt+X"},
    {50, "Alt+M"},
    {59, "F1"},
    {60, "F2"},
    {61, "F3"},
    {62, "F4"},
    {63, "F5"},
    {64, "F6"},
    {65, "F7"},
    {66, "F8"},
    {67, "F9"},
    {68, "F10"},
    {71, "Home"},
    {72, "Up"},
    {73, "PgUp"},
    {75, "Left"},
    {76, "Keypad 5"},
    {77, "Right"},
    {79, "End"},
    {80, "Down"},
    {81, "PgDn"},
    {82, "Insert"},
    {83, "Delete"},
    {84, "Shift+F1"},
    {86, "Shift+F3"},
    {87, "Shift+F4"},
    {88, "Shift+F5"},
    {89, "Shift+F6"},
    {90, "Shift+F7"},
    {91, "Shift+F8"},
    {92, "Shift+F9"},
    {93, "Shift+F10"},
    {94, "Ctrl+F1"},
    {95, "Ctrl+F2"},
    {97, "Ctrl+F4"},
    {105, "Alt+F2"},
    {106, "Alt+F3"},
    {115, "Ctrl+Left"},
    {116, "Ctrl+Right"},
    {117, "Ctrl+End"},
    {118, "Ctrl+PgDn"},
    {119, "Ctrl+Home"},
    {120, "Alt+1"},
    {129, "Alt+0"},
    {130, "Alt+-"},
    {131, "Alt+="},
    {132, "Ctrl+PgUp"},
    {133, "F11"},
    {134, "F12"},
    {135, "Shift+F11"},
    {138, "Ctrl+F12"},
    {139, "Alt+F11"},
    {141, "Ctrl+Up"},
    {143, "Ctrl+Keypad 5"},
    {145, "Ctrl+Down"},
    {146, "Ctrl+Insert"},
    {147, "Ctrl+Delete"},
    {148, "Ctrl+Tab"},
    {151, "Alt+Home"},
    {152, "Alt+Up"},
    {155, "Alt+Left"},
    {157, "Alt+Right"},
    {160, "Alt+Down"},
    {161, "Alt+PgDn"},
    {162, "Alt+Insert"},
    {163, "Alt+Delete"},
    {165, "Alt+Tab"},
};
// clang-format on

// As the document shows bytes: ESC for 27, \xNN for other control bytes.
std::string Shown(const char* bytes) {
  std::string out;
  for (const char* c = bytes; *c != 0; ++c) {
    const auto b = static_cast<unsigned char>(*c);
    if (b == 0x1B) {
      out += "ESC ";
    } else if (b < 0x20 || b >= 0x7F) {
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

std::string KeyName(std::uint8_t code) {
  for (const auto& n : kNames) {
    if (n.code == code) return n.name;
  }
  return "";
}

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
  for (const KeySequenceGroup& group : kKeySequenceGroups) {
    doc += "\n## ";
    doc += group.heading;
    doc += "\n\n| Bytes | Key | Code |\n|---|---|---|\n";
    for (const KeySequence& k : group.keys) {
      doc += "| `" + Shown(k.bytes) + "` | " + KeyName(k.code) + " | " + std::to_string(k.code) +
             " |\n";
    }
  }
  doc += "\nCtrl+Space (byte 0) gives the PC's Ctrl+2, code 3.\n";
  return doc;
}

}  // namespace glacialis
