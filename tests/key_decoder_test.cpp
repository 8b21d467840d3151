// The key decoder as tables of what terminals send. Each sequence is run
// whole, byte by byte with a gap of a few milliseconds, and split in two at
// every position; the wait for a lone Esc is given as an input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "console/pc_keys.h"
#include "key_sequences.h"
#include "terminal/key_decoder.h"
#include "web/page_keys.h"

using namespace glacialis;

namespace {

using std::chrono::milliseconds;

std::vector<KeyPress> Decode(const std::string& bytes, const std::vector<std::size_t>& gapsAfter,
                             GlyphMode mode = GlyphMode::kUtf8) {
  KeyDecoder dec = NewKeyDecoder(mode);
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

TEST(KeyDecoder, EveryTerminalsKeysGiveOnePcExtendedCode) {
  int rows = 0;
  for (std::size_t g = 0; g < kKeySequenceGroupCount; ++g) {
    for (const KeySequence& k : kKeySequenceGroups[g].keys) {
      ExpectOneKey(k.bytes, ExtendedKey(k.code));
      ++rows;
    }
  }
  EXPECT_GT(rows, 100) << "the table was not read";
  ExpectOneKey(std::string(1, '\0'), ExtendedKey(3));  // Ctrl+Space sends NUL: the PC's Ctrl+2
}

// The table holds every code the PC keyboard gives a key the decoder names:
// each cursor, editing and function key plain and with Shift, Ctrl and Alt,
// and Alt with each character key (Alt+Esc, which the terminals do not
// send apart from Esc twice, aside). So docs/key-sequences.md lists them all.
TEST(KeySequences, TheTableHoldsEveryCodeOfTheKeyboard) {
  std::vector<bool> listed(256, false);
  for (std::size_t g = 0; g < kKeySequenceGroupCount; ++g) {
    for (const KeySequence& k : kKeySequenceGroups[g].keys) listed[k.code] = true;
  }
  for (std::size_t key = 0; key < static_cast<std::size_t>(PcKey::kCount); ++key) {
    for (unsigned modifiers : {0U, 1U * kShiftBit, 1U * kCtrlBit, 1U * kAltBit}) {
      const std::uint8_t code = PcKeyCode(static_cast<PcKey>(key), modifiers);
      EXPECT_TRUE(listed[code]) << KeyName(code) << " (" << int{code} << ") is in no row";
    }
  }
  for (int c = 1; c < 128; ++c) {
    const std::uint8_t code = AltCharCode(static_cast<std::uint8_t>(c));
    if (code == kUnknownKeyCode || c == 27) continue;
    EXPECT_TRUE(listed[code]) << KeyName(code) << " (" << int{code} << ") is in no row";
  }
}

// docs/key-sequences.md is made from the same table, as the golden screens
// are made from the program: GLACIALIS_UPDATE_DOCS=1 writes it anew.
TEST(KeySequences, TheDocumentIsMadeFromTheTable) {
  for (std::size_t g = 0; g < kKeySequenceGroupCount; ++g) {
    for (const KeySequence& k : kKeySequenceGroups[g].keys) {
      EXPECT_FALSE(KeyName(k.code).empty()) << "code " << int{k.code} << " has no name";
    }
  }
  const std::string path = std::string(GLACIALIS_SOURCE_DIR) + "/docs/key-sequences.md";
  const std::string want = KeySequencesDocument();
  if (std::getenv("GLACIALIS_UPDATE_DOCS") != nullptr) std::ofstream(path) << want;
  std::ifstream doc(path);
  ASSERT_TRUE(doc.good());
  const std::string have{std::istreambuf_iterator<char>(doc), std::istreambuf_iterator<char>()};
  EXPECT_EQ(have, want) << "docs/key-sequences.md is not the table's: GLACIALIS_UPDATE_DOCS=1 "
                           "build/default/tests/unit_tests --gtest_filter=KeySequences.*";
}

// rxvt-unicode's suffixes on the CSI n ~ keys: '~' the plain key, '$'
// Shift, '^' Ctrl, '@' Ctrl+Shift, which gives Ctrl's code (the PC keyboard
// has one code for the two, and Ctrl wins over Shift). The codes are the
// IBM PC keyboard's extended codes.
TEST(KeyDecoder, RxvtSuffixesGiveThePlainShiftAndCtrlKeys) {
  struct Row {
    int n;
    std::uint8_t plain, shift, ctrl;
  };
  const Row rows[] = {
      {2, 82, 82, 146},    {3, 83, 83, 147},    {5, 73, 73, 132},  {6, 81, 81, 118},
      {7, 71, 71, 119},    {8, 79, 79, 117},    {11, 59, 84, 94},  {12, 60, 85, 95},
      {13, 61, 86, 96},    {14, 62, 87, 97},    {15, 63, 88, 98},  {17, 64, 89, 99},
      {18, 65, 90, 100},   {19, 66, 91, 101},   {20, 67, 92, 102}, {21, 68, 93, 103},
      {23, 133, 135, 137}, {24, 134, 136, 138},
  };
  for (const Row& r : rows) {
    const std::string csi = "\x1b[" + std::to_string(r.n);
    ExpectOneKey(csi + "~", ExtendedKey(r.plain));
    ExpectOneKey(csi + "$", ExtendedKey(r.shift));
    ExpectOneKey(csi + "^", ExtendedKey(r.ctrl));
    ExpectOneKey(csi + "@", ExtendedKey(r.ctrl));
  }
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
  KeyDecoder dec = NewKeyDecoder(GlyphMode::kUtf8);
  KeyPress k;
  DecodeByte(dec, 0x1B);
  EXPECT_FALSE(TakeKey(dec, k));
  // 30 ms without ESCDELAY, as the manual and docs/key-sequences.md say.
  EXPECT_EQ(DecoderWait(dec), milliseconds{30});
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
  // The Linux console's ESC [ [ with a final it has no key for ends there:
  // the next byte is a key of its own, not the F key its letter would make.
  EXPECT_EQ(Decode("\x1b[[ZA", {}),
            (std::vector<KeyPress>{ExtendedKey(kUnknownKeyCode), CharKey('A')}));
  // So does an SS3 sequence with a parameter and a final it has no key for.
  EXPECT_EQ(Decode("\x1bO2XA", {}),
            (std::vector<KeyPress>{ExtendedKey(kUnknownKeyCode), CharKey('A')}));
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
    KeyDecoder dec = NewKeyDecoder(GlyphMode::kUtf8);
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

// A character cut short by the next key's first byte is one key, and the
// next key is not lost with it.
TEST(KeyDecoder, ACharacterCutShortByAKeyKeepsThatKey) {
  const std::pair<std::string, std::vector<KeyPress>> rows[] = {
      {"\xc3"
       "a",
       {CharKey(kUnmappedChar), CharKey('a')}},
      {"\xe2\x82\x1b[A", {CharKey(kUnmappedChar), ExtendedKey(kKeyUp)}},
      {"\xf0\x9f\r", {CharKey(kUnmappedChar), CharKey(13)}},
      {"\x1b\xc3T", {ExtendedKey(kUnknownKeyCode), CharKey('T')}},
  };
  for (const auto& [bytes, want] : rows) EXPECT_EQ(Decode(bytes, {}), want) << Show(bytes);
}

// A started SS3 or CSI sequence that a control byte or ESC interrupts is one
// unknown key; the byte then counts afresh.
TEST(KeyDecoder, ASequenceCutByAControlByteIsOneKeyAndTheByteCounts) {
  const std::pair<std::string, std::vector<KeyPress>> rows[] = {
      {"\x1bO\x1b[A", {ExtendedKey(kUnknownKeyCode), ExtendedKey(kKeyUp)}},
      {"\x1bO\x03", {ExtendedKey(kUnknownKeyCode), CharKey(3)}},
      {"\x1bO2\r", {ExtendedKey(kUnknownKeyCode), CharKey(13)}},
      {"\x1b[1\x7f", {ExtendedKey(kUnknownKeyCode), CharKey(8)}},
      // A cursor key with a count (CSI 2 A) is no key the decoder names:
      // one unknown key, and the next byte counts afresh.
      {"\x1b[2Ax", {ExtendedKey(kUnknownKeyCode), CharKey('x')}},
      // kitty's plain Tab (CSI 9 u) is Tab.
      {"\x1b[9ux", {CharKey(9), CharKey('x')}},
      // A kitty key with no PC code ends there: the next key is its own.
      {"\x1b[27;5ux", {ExtendedKey(kUnknownKeyCode), CharKey('x')}},
      // The Linux console's ESC [ [ cut by the next key's ESC.
      {"\x1b[[\x1b[A", {ExtendedKey(kUnknownKeyCode), ExtendedKey(kKeyUp)}},
  };
  for (const auto& [bytes, want] : rows) EXPECT_EQ(Decode(bytes, {}), want) << Show(bytes);
}

TEST(KeyDecoder, KeysInOneReadComeOutInOrder) {
  const auto keys = Decode("\x1b[Ax\x1bOB\x7f\x1b[24~T", {});
  const std::vector<KeyPress> want = {ExtendedKey(72), CharKey('x'),     ExtendedKey(80),
                                      CharKey(8),      ExtendedKey(134), CharKey('T')};
  EXPECT_EQ(keys, want);
}

// A host may feed a whole read before it takes a key: every press stays,
// in order, however many the bytes held.
TEST(KeyDecoder, PressesFedBeforeAnyIsTakenAreAllKept) {
  for (const std::size_t n : {6U, 100U, 1000U}) {
    KeyDecoder dec = NewKeyDecoder(GlyphMode::kUtf8);
    std::vector<KeyPress> want;
    for (std::size_t i = 0; i < n; ++i) {
      const bool arrow = i % 3 == 0;
      for (const char c : std::string(arrow ? "\x1b[A" : "x"))
        DecodeByte(dec, static_cast<std::uint8_t>(c));
      want.push_back(arrow ? ExtendedKey(kKeyUp) : CharKey('x'));
    }
    std::vector<KeyPress> keys;
    KeyPress k;
    while (TakeKey(dec, k)) keys.push_back(k);
    EXPECT_EQ(keys, want) << n << " presses";
    // Taken empty, it starts again from its first slot.
    DecodeByte(dec, 'y');
    ASSERT_TRUE(TakeKey(dec, k));
    EXPECT_EQ(k, CharKey('y'));
    EXPECT_FALSE(TakeKey(dec, k));
  }
}

TEST(KeyDecoder, EightBitLocaleTakesLatin1) {
  KeyDecoder dec = NewKeyDecoder(GlyphMode::kLatin1);
  KeyPress k;
  DecodeByte(dec, 0xE9);  // é in ISO 8859-1
  ASSERT_TRUE(TakeKey(dec, k));
  EXPECT_EQ(k, CharKey(130));
  DecodeByte(dec, 0x9B);  // an 8-bit CSI is not taken as one
  ASSERT_TRUE(TakeKey(dec, k));
  EXPECT_EQ(k, CharKey(kUnmappedChar));
}

// The page's PC codes (web/glacialis.js) are the decoder's: each key the
// browser names is the code the decoder gives that key's sequence, and the
// key bar's arrows are the arrows'.
// The page names its keys in KEY_NAMES and takes their codes from the
// module (web/page_keys.h): names and codes in one order, and each code the
// one the decoder gives for that key from a terminal.
TEST(KeyDecoder, ThePagesCodesAreTheDecodersCodes) {
  std::ifstream in(GLACIALIS_SOURCE_DIR "/web/glacialis.js");
  ASSERT_TRUE(in.good());
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch m;
  ASSERT_TRUE(std::regex_search(page, m, std::regex(R"(const KEY_NAMES = \[([^\]]*)\])")));
  std::vector<std::string> names;
  const std::string list = m[1];
  const std::regex name("'([A-Za-z]+)'");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator();
       ++it) {
    names.push_back((*it)[1]);
  }
  const std::pair<const char*, const char*> sequences[] = {
      {"ArrowUp", "\x1b[A"},    {"ArrowDown", "\x1b[B"}, {"ArrowLeft", "\x1b[D"},
      {"ArrowRight", "\x1b[C"}, {"Home", "\x1b[H"},      {"End", "\x1b[F"},
      {"PageUp", "\x1b[5~"},    {"PageDown", "\x1b[6~"}, {"Insert", "\x1b[2~"},
      {"Delete", "\x1b[3~"},    {"Escape", "\x1b"},      {"Enter", "\r"},
      {"Backspace", "\x7f"},
  };
  const auto codes = PageKeyCodes();
  ASSERT_EQ(names.size(), std::size(sequences));
  ASSERT_EQ(names.size(), codes.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], sequences[i].first) << i;
    const std::vector<KeyPress> decoded = Decode(sequences[i].second, {});
    ASSERT_EQ(decoded.size(), 1U) << names[i];
    const bool extended = i < std::size(kPageExtendedKeys);
    EXPECT_EQ(decoded[0].length, extended ? 2 : 1) << names[i];
    EXPECT_EQ(decoded[0].codes[extended ? 1 : 0], codes[i]) << names[i];
  }
  // The page's count of extended keys is the module's.
  EXPECT_NE(
      page.find("const EXTENDED_KEYS = " + std::to_string(std::size(kPageExtendedKeys)) + ";"),
      std::string::npos);
}

}  // namespace
