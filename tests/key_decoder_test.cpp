// The key decoder as tables of what terminals send. Each sequence is run
// whole, byte by byte with a gap of a few milliseconds, and split in two at
// every position; the wait for a lone Esc is given as an input.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "terminal/key_decoder.h"

using namespace glacialis;

namespace {

using std::chrono::milliseconds;

std::vector<KeyPress> Decode(const std::string& bytes, const std::vector<std::size_t>& gapsAfter,
                             TextMode mode = TextMode::kUtf8) {
  KeyDecoder dec(mode);
  std::vector<KeyPress> keys;
  KeyPress k;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    DecodeByte(dec, static_cast<std::uint8_t>(bytes[i]));
    while (TakeKey(dec, k)) keys.push_back(k);
    for (std::size_t g : gapsAfter) {
      if (g == i) DecodeIdle(dec, milliseconds{5});
    }
    while (TakeKey(dec, k)) keys.push_back(k);
  }
  DecodeIdle(dec, milliseconds{1000});
  while (TakeKey(dec, k)) keys.push_back(k);
  EXPECT_EQ(DecoderWait(dec), milliseconds{0});  // nothing is left half-read
  return keys;
}

std::string Show(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0x1B) {
      out += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x" + std::to_string(int{c}) + " ";
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

void ExpectOneKey(const std::string& bytes, KeyPress want) {
  std::vector<std::vector<std::size_t>> splits = {{}};
  std::vector<std::size_t> every;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    splits.push_back({i});
    every.push_back(i);
  }
  splits.push_back(every);
  for (const auto& gaps : splits) {
    const auto keys = Decode(bytes, gaps);
    ASSERT_EQ(keys.size(), 1U) << Show(bytes) << " gaps " << gaps.size();
    EXPECT_EQ(keys[0], want) << Show(bytes) << " gives " << int{keys[0].codes[0]} << ","
                             << int{keys[0].codes[1]} << " (length " << int{keys[0].length} << ")";
  }
}

struct Row {
  const char* bytes;
  std::uint8_t code;  // PC extended code
};

TEST(KeyDecoder, EveryTerminalsKeysGiveOnePcExtendedCode) {
  // clang-format off
  const Row rows[] = {
    // Arrows: xterm normal and application cursor modes, modifiers (xterm's
    // 1 + Shift 1, Alt 2, Ctrl 4), rxvt-unicode's own forms, Alt as ESC.
    {"\x1b[A", 72}, {"\x1b[B", 80}, {"\x1b[C", 77}, {"\x1b[D", 75},
    {"\x1bOA", 72}, {"\x1bOB", 80}, {"\x1bOC", 77}, {"\x1bOD", 75},
    {"\x1b[1;2A", 72}, {"\x1b[1;5A", 141}, {"\x1b[1;3A", 152}, {"\x1b[1;5B", 145},
    {"\x1b[1;5C", 116}, {"\x1b[1;5D", 115}, {"\x1b[1;3C", 157}, {"\x1b[1;3D", 155},
    {"\x1b[1;6D", 115}, {"\x1b[1;7A", 152}, {"\x1b[1;9A", 152}, {"\x1b[1;2B", 80},
    {"\x1b[1;1A", 72}, {"\x1b[1;0C", 77},  // a modifier of 1, or 0, is none
    {"\x1b[a", 72}, {"\x1b[b", 80}, {"\x1b[c", 77}, {"\x1b[d", 75},
    {"\x1bOa", 141}, {"\x1bOb", 145}, {"\x1bOc", 116}, {"\x1bOd", 115},
    {"\x1b\x1b[A", 152}, {"\x1b\x1bOB", 160}, {"\x1b\x1b[C", 157},
    // Home, End, keypad 5.
    {"\x1b[H", 71}, {"\x1b[F", 79}, {"\x1bOH", 71}, {"\x1bOF", 79},
    {"\x1b[1;5H", 119}, {"\x1b[1;5F", 117}, {"\x1b[1;3H", 151},
    {"\x1b[1~", 71}, {"\x1b[4~", 79}, {"\x1b[7~", 71}, {"\x1b[8~", 79},
    {"\x1b[E", 76}, {"\x1b[G", 76}, {"\x1bOE", 76}, {"\x1b[1;5E", 143},
    // Insert, Delete, PgUp, PgDn, with modifiers and rxvt's suffixes.
    {"\x1b[2~", 82}, {"\x1b[3~", 83}, {"\x1b[5~", 73}, {"\x1b[6~", 81},
    {"\x1b[5;5~", 132}, {"\x1b[6;5~", 118}, {"\x1b[3;3~", 163}, {"\x1b[2;2~", 82},
    {"\x1b[3;5~", 147}, {"\x1b[2;5~", 146}, {"\x1b[2;3~", 162}, {"\x1b[6;3~", 161},
    {"\x1b[2$", 82}, {"\x1b[5^", 132}, {"\x1b[6@", 118}, {"\x1b[3^", 147},
    // F1-F4: xterm SS3, modified CSI, Konsole's SS3 with the modifier first,
    // rxvt and PuTTY's CSI 11~-14~, the Linux console's ESC [ [ A-E.
    {"\x1bOP", 59}, {"\x1bOQ", 60}, {"\x1bOR", 61}, {"\x1bOS", 62},
    {"\x1b[1;2P", 84}, {"\x1b[1;5Q", 95}, {"\x1b[1;3R", 106}, {"\x1b[1;2S", 87},
    {"\x1bO2P", 84}, {"\x1bO5S", 97}, {"\x1bO3Q", 105},
    {"\x1b[11~", 59}, {"\x1b[12~", 60}, {"\x1b[13~", 61}, {"\x1b[14~", 62},
    {"\x1b[[A", 59}, {"\x1b[[B", 60}, {"\x1b[[C", 61}, {"\x1b[[D", 62}, {"\x1b[[E", 63},
    // F5-F12, modified, and the Shift+F3-F10 of the Linux console and rxvt.
    {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[18~", 65}, {"\x1b[19~", 66},
    {"\x1b[20~", 67}, {"\x1b[21~", 68}, {"\x1b[23~", 133}, {"\x1b[24~", 134},
    {"\x1b[15;2~", 88}, {"\x1b[24;5~", 138}, {"\x1b[23;3~", 139}, {"\x1b[21;2~", 93},
    {"\x1b[25~", 86}, {"\x1b[26~", 87}, {"\x1b[28~", 88}, {"\x1b[29~", 89},
    {"\x1b[31~", 90}, {"\x1b[32~", 91}, {"\x1b[33~", 92}, {"\x1b[34~", 93},
    {"\x1b[23$", 135}, {"\x1b[11^", 94}, {"\x1b[24^", 138},
    // Shift+Tab; kitty's Ctrl+Tab.
    {"\x1b[Z", 15}, {"\x1b[9;5u", 148},
    // Alt with a character key: its scan code.
    {"\x1bx", 45}, {"\x1bT", 20}, {"\x1bt", 20}, {"\x1bq", 16}, {"\x1bm", 50},
    {"\x1b" "a", 30}, {"\x1b" "z", 44}, {"\x1b" "A", 30},
    {"\x1b" "1", 120}, {"\x1b" "0", 129}, {"\x1b-", 130}, {"\x1b=", 131},
    {"\x1b\x7f", 14}, {"\x1b\x08", 14}, {"\x1b\r", 28}, {"\x1b\t", 165},
  };
  // clang-format on
  for (const Row& row : rows) ExpectOneKey(row.bytes, ExtendedKey(row.code));
  ExpectOneKey(std::string(1, '\0'), ExtendedKey(3));  // Ctrl+Space sends NUL: the PC's Ctrl+2
}

// docs/key-sequences.md lists what the decoder recognises; each of its rows
// must decode to the code it gives.
TEST(KeyDecoder, TheListOfKeySequencesIsWhatTheDecoderDoes) {
  std::ifstream doc(std::string(GLACIALIS_SOURCE_DIR) + "/docs/key-sequences.md");
  ASSERT_TRUE(doc.good());
  std::string line;
  int rows = 0;
  while (std::getline(doc, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::size_t end = line.find('`', 3);
    const std::string shown = line.substr(3, end - 3);
    std::string bytes;
    for (std::size_t i = 0; i < shown.size();) {
      if (shown.compare(i, 4, "ESC ") == 0) {
        bytes.push_back('\x1b');
        i += 4;
      } else if (shown.compare(i, 2, "\\x") == 0) {
        bytes.push_back(static_cast<char>(std::stoi(shown.substr(i + 2, 2), nullptr, 16)));
        i += 4;
      } else {
        bytes.push_back(shown[i++]);
      }
    }
    const int code = std::stoi(line.substr(line.rfind('|', line.size() - 2) + 1));
    ExpectOneKey(bytes, ExtendedKey(static_cast<std::uint8_t>(code)));
    ++rows;
  }
  EXPECT_GT(rows, 100) << "the list was not read";
}

TEST(KeyDecoder, CharactersGiveOneCharacterPresses) {
  const std::pair<std::string, std::uint8_t> rows[] = {
      {"T", 'T'},
      {"w", 'w'},
      {"H", 'H'},
      {"\r", 13},
      {"\t", 9},
      {"\x03", 3},
      {"\x1a", 26},
      {"\x1c", 28},
      {"\x13", 19},
      {"\x11", 17},
      {"\x7f", 8},
      {"\x08", 8},                      // Backspace, whichever the terminal sends
      {"\xc3\xa9", 130},                // é
      {"\xc2\xb0", 248},                // °
      {"\xe2\x94\x80", 196},            // ─
      {"\xe2\x82\xac", kUnmappedChar},  // € has no code page 437 glyph
      {"\xe2\x86\x90", kUnmappedChar},  // ← as a character is not the Esc key
      {"\xf0\x9f\x98\x80", kUnmappedChar},
      {"\xe0\xa4\x85", kUnmappedChar},  // the first and last three-byte leads
      {"\xef\xbf\xbd", kUnmappedChar},
      {"\xff", kUnmappedChar},
  };
  for (const auto& [bytes, code] : rows) ExpectOneKey(bytes, CharKey(code));
}

TEST(KeyDecoder, UnknownSequencesAreConsumedWholeAsOneNonArrowPress) {
  const std::string rows[] = {
      "\x1b[99~",
      "\x1b[200~",
      "\x1b[?1;2c",
      "\x1b[>0;1;2c",
      "\x1b[1;2;3;4;5;6;7;8A",
      "\x1b[ q",
      "\x1b[12345678901234567890~",
      "\x1b[[Z",
      "\x1bO2X",
      "\x1bOz",
      "\x1b[27;5u",
      "\x1b[1;2:5~",
      "\x1b[5A",
      "\x1b[2C",
      "\x1b[1D",
      "\x1b[3;1;5B",
      "\x1bO5A",
      "\x1b[3a",
      "\x1bO2d",
      "\x1b[2Z",
      "\x1b[1:2:3A",
      "\x1b[&",
      "\x1b\x01",
      "\x1b ",
      "\x1b\xc3\xa9",
      // A sub-parameter, or a parameter too large to hold, is never taken
      // as the number it starts with (1025 would be a plain modifier).
      "\x1b[:A",
      "\x1b[1;:5C",
      "\x1b[1;10250A",
      "\x1b[100000B",
      // SS3 with a parameter byte of the private kind, or an intermediate.
      "\x1bO?T",
      "\x1bO A",
      "\x1bO2;3P",
      "\x1bO/A",
      "\x1b[$A",  // '$' with no parameter is an intermediate byte, not rxvt's Shift
      // ESC and then a byte that starts no character.
      "\x1b\x80",
      "\x1b\xff",
  };
  for (const std::string& b : rows) {
    const auto keys = Decode(b, {});
    ASSERT_EQ(keys.size(), 1U) << Show(b);
    EXPECT_EQ(keys[0].length, 2) << Show(b);
    EXPECT_EQ(keys[0].codes[0], 0) << Show(b);
    for (std::uint8_t arrow : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}) {
      EXPECT_NE(keys[0].codes[1], arrow) << Show(b);
    }
  }
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeAndNoSequenceGivesEsc) {
  KeyDecoder dec(TextMode::kUtf8);
  KeyPress k;
  DecodeByte(dec, 0x1B);
  EXPECT_FALSE(TakeKey(dec, k));
  EXPECT_EQ(DecoderWait(dec), kEscWait);
  EXPECT_LE(kEscWait, milliseconds{50});
  DecodeIdle(dec, kEscWait - milliseconds{1});
  EXPECT_FALSE(TakeKey(dec, k));
  DecodeIdle(dec, kEscWait);
  ASSERT_TRUE(TakeKey(dec, k));
  EXPECT_EQ(k, CharKey(27));
  EXPECT_EQ(DecoderWait(dec), milliseconds{0});

  // Two Esc presses, each waited out, are two Esc keys; ESC ESC a few
  // milliseconds apart is Alt+Esc (1); a sequence interrupted by ESC is one
  // unknown key, then the next.
  DecodeByte(dec, 0x1B);
  DecodeIdle(dec, kEscWait);
  DecodeByte(dec, 0x1B);
  DecodeIdle(dec, kEscWait);
  std::vector<KeyPress> esc;
  while (TakeKey(dec, k)) esc.push_back(k);
  EXPECT_EQ(esc, (std::vector<KeyPress>{CharKey(27), CharKey(27)}));
  EXPECT_EQ(Decode("\x1b\x1b", {0}), std::vector<KeyPress>{ExtendedKey(1)});
  const auto twoKeys = Decode("\x1b[1\x1b[A", {});
  ASSERT_EQ(twoKeys.size(), 2U);
  EXPECT_EQ(twoKeys[0], ExtendedKey(255));  // the unknown key's code, as documented
  EXPECT_EQ(twoKeys[1], ExtendedKey(kKeyUp));
  const auto interrupted = Decode("\x1b[1\x03", {});
  ASSERT_EQ(interrupted.size(), 2U);
  EXPECT_EQ(interrupted[1], CharKey(3));
  // ESC [ or ESC O alone, waited out: Alt+[ and Alt+O.
  EXPECT_EQ(Decode("\x1b[", {}), std::vector<KeyPress>{ExtendedKey(26)});
  EXPECT_EQ(Decode("\x1bO", {}), std::vector<KeyPress>{ExtendedKey(24)});
}

// A character cut short, or an ESC with a byte that starts none, is one
// key when its wait is over, and the decoder is then back between keys: it
// wants no more waits and gives no more keys.
TEST(KeyDecoder, CutShortInputIsOneKeyAndThenNothing) {
  const std::pair<std::string, KeyPress> rows[] = {
      {"\xc3", CharKey(kUnmappedChar)},          {"\xe2\x82", CharKey(kUnmappedChar)},
      {"\xf0\x9f\x98", CharKey(kUnmappedChar)},  {"\x1b\xc3", ExtendedKey(kUnknownKeyCode)},
      {"\x1b[1;", ExtendedKey(kUnknownKeyCode)}, {"\x1bO2", ExtendedKey(kUnknownKeyCode)},
  };
  for (const auto& [bytes, want] : rows) {
    KeyDecoder dec(TextMode::kUtf8);
    for (char c : bytes) DecodeByte(dec, static_cast<std::uint8_t>(c));
    KeyPress k;
    EXPECT_FALSE(TakeKey(dec, k)) << Show(bytes);
    EXPECT_EQ(DecoderWait(dec), kSequenceWait) << Show(bytes);
    DecodeIdle(dec, kSequenceWait);
    ASSERT_TRUE(TakeKey(dec, k)) << Show(bytes);
    EXPECT_EQ(k, want) << Show(bytes);
    EXPECT_EQ(DecoderWait(dec), milliseconds{0}) << Show(bytes);
    for (int i = 0; i < 3; ++i) DecodeIdle(dec, kSequenceWait);
    EXPECT_FALSE(TakeKey(dec, k)) << Show(bytes);
  }
}

TEST(KeyDecoder, KeysInOneReadComeOutInOrder) {
  const auto keys = Decode("\x1b[Ax\x1bOB\x7f\x1b[24~T", {});
  const std::vector<KeyPress> want = {ExtendedKey(72), CharKey('x'),     ExtendedKey(80),
                                      CharKey(8),      ExtendedKey(134), CharKey('T')};
  EXPECT_EQ(keys, want);
}

TEST(KeyDecoder, EightBitLocaleTakesLatin1) {
  KeyDecoder dec(TextMode::kLatin1);
  KeyPress k;
  DecodeByte(dec, 0xE9);  // é in ISO 8859-1
  ASSERT_TRUE(TakeKey(dec, k));
  EXPECT_EQ(k, CharKey(130));
  DecodeByte(dec, 0x9B);  // an 8-bit CSI is not taken as one
  ASSERT_TRUE(TakeKey(dec, k));
  EXPECT_EQ(k, CharKey(kUnmappedChar));
}

}  // namespace
