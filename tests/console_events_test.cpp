// The Windows console host's pure parts, on any system: console key events
// to PC presses (against the terminal decoder's codes for the same keys),
// the model to console cells (attribute bytes, glyphs, blink, fitting and
// the size notice), the palette as a colour table, UTF-8 to UTF-16.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calc/key_loop.h"
#include "console/cp437.h"
#include "script_host.h"
#include "terminal/fit.h"
#include "terminal/key_decoder.h"
#include "windows/console_cells.h"
#include "windows/console_keys.h"

using namespace glacialis;

namespace {

constexpr std::uint32_t kShift = kShiftPressed;
constexpr std::uint32_t kCtrl = kLeftCtrlPressed;
constexpr std::uint32_t kAlt = kLeftAltPressed;
constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;
constexpr KeyPress kNone{};

KeyPress Press(std::uint16_t vk, char16_t c, std::uint32_t state, bool down = true) {
  ConsoleKeyEvent e;
  e.keyDown = down;
  e.virtualKey = vk;
  e.unicodeChar = c;
  e.controlKeys = state;
  KeyPress key;
  return KeyFromConsoleEvent(e, key) ? key : kNone;
}

std::string Show(KeyPress k) {
  return std::to_string(k.length) + ":" + std::to_string(k.codes[0]) + "," +
         std::to_string(k.codes[1]);
}

TEST(ConsoleKeys, EventsGiveThePcsPresses) {
  struct Case {
    const char* what;
    std::uint16_t vk;
    char16_t c;
    std::uint32_t state;
    bool down;
    KeyPress want;
  };
  const Case cases[] = {
      {"Up", 0x26, 0, 0, true, ExtendedKey(kKeyUp)},
      {"grey Up", 0x26, 0, kEnhancedKey, true, ExtendedKey(kKeyUp)},
      {"Shift+Up", 0x26, 0, kShift, true, ExtendedKey(kKeyUp)},
      {"Ctrl+Up", 0x26, 0, kCtrl | kEnhancedKey, true, ExtendedKey(141)},
      {"Alt+Down", 0x28, 0, kAlt, true, ExtendedKey(160)},
      {"Right", 0x27, 0, 0, true, ExtendedKey(kKeyRight)},
      {"Left, right Ctrl", 0x25, 0, kRightCtrlPressed, true, ExtendedKey(115)},
      {"key pad 5, NumLock off", 0x0C, 0, 0, true, ExtendedKey(76)},
      {"F1", 0x70, 0, 0, true, ExtendedKey(59)},
      {"Shift+F10", 0x79, 0, kShift, true, ExtendedKey(93)},
      {"Alt+F4", 0x73, 0, kAlt, true, ExtendedKey(107)},
      {"Ctrl+F12", 0x7B, 0, kCtrl, true, ExtendedKey(138)},
      {"T", 'T', u'T', kShift, true, CharKey('T')},
      {"w", 'W', u'w', 0, true, CharKey('w')},
      {"Esc with its character", 0x1B, 27, 0, true, CharKey(27)},
      {"Esc without one (wine)", 0x1B, 0, 0, true, CharKey(27)},
      {"Ctrl+C, processed input off", 'C', 3, kCtrl, true, CharKey(3)},
      {"Ctrl+Break (VK_CANCEL, 0x03)", 0x03, 0, kCtrl, true, ExtendedKey(0)},
      {"Ctrl+2", '2', 0, kCtrl, true, ExtendedKey(3)},
      {"Tab", 0x09, 9, 0, true, CharKey(9)},
      {"Shift+Tab", 0x09, 9, kShift, true, ExtendedKey(15)},
      {"Ctrl+Tab", 0x09, 0, kCtrl, true, ExtendedKey(148)},
      {"Enter", 0x0D, 13, 0, true, CharKey(13)},
      {"Ctrl+Enter", 0x0D, 10, kCtrl, true, CharKey(10)},
      {"Ctrl+Backspace", 0x08, 127, kCtrl, true, CharKey(127)},
      {"Alt+X", 'X', u'x', kAlt, true, ExtendedKey(45)},
      {"Alt+Shift+1 is Alt+1", '1', u'!', kAlt | kShift, true, ExtendedKey(120)},
      {"Alt+Backspace", 0x08, 8, kAlt, true, ExtendedKey(14)},
      {"Alt+]", 0xDD, u']', kAlt, true, ExtendedKey(27)},
      {"Ctrl+Alt+X: Alt wins", 'X', 0, kAlt | kCtrl, true, ExtendedKey(45)},
      {"AltGr+Q on a German keyboard", 'Q', u'@', kAltGr, true, CharKey('@')},
      {"e acute", 0xDE, u'\u00E9', 0, true, CharKey(130)},
      {"the euro, no glyph", 'E', u'\u20AC', kAltGr, true, CharKey(kUnmappedChar)},
      {"a surrogate pair's first half", 0, u'\xD83D', 0, true, CharKey(kUnmappedChar)},
      {"its second half", 0, u'\xDE00', 0, true, kNone},
      {"F13, no PC code", 0x7C, 0, 0, true, ExtendedKey(kUnknownKeyCode)},
      {"a key let go", 0x26, 0, 0, false, kNone},
      {"Shift alone", 0x10, 0, kShift, true, kNone},
      {"CapsLock", 0x14, 0, 0, true, kNone},
      {"Alt with a key pad digit composes", 0x61, 0, kAlt, true, kNone},
      {"the composed character, at Alt let go", 0x12, u'\u00E9', 0, false, CharKey(130)},
      {"Alt let go with nothing composed", 0x12, 0, 0, false, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Press(c.vk, c.c, c.state, c.down)), Show(c.want)) << c.what;
  }
}

// The same key with the same modifiers gives the same code on both hosts:
// each key with each of Shift, Ctrl and Alt against xterm's sequence for it
// through the terminal's decoder.
TEST(ConsoleKeys, EveryNamedKeyGivesTheTerminalDecodersCode) {
  struct Key {
    std::uint16_t vk;
    const char* xterm;  // then xterm's modifier parameter, then `final`
    char final;
  };
  const Key keys[] = {
      {0x26, "\x1b[1;", 'A'},  {0x28, "\x1b[1;", 'B'},  {0x27, "\x1b[1;", 'C'},
      {0x25, "\x1b[1;", 'D'},  {0x24, "\x1b[1;", 'H'},  {0x23, "\x1b[1;", 'F'},
      {0x21, "\x1b[5;", '~'},  {0x22, "\x1b[6;", '~'},  {0x2D, "\x1b[2;", '~'},
      {0x2E, "\x1b[3;", '~'},  {0x70, "\x1b[1;", 'P'},  {0x71, "\x1b[1;", 'Q'},
      {0x72, "\x1b[1;", 'R'},  {0x73, "\x1b[1;", 'S'},  {0x74, "\x1b[15;", '~'},
      {0x75, "\x1b[17;", '~'}, {0x76, "\x1b[18;", '~'}, {0x77, "\x1b[19;", '~'},
      {0x78, "\x1b[20;", '~'}, {0x79, "\x1b[21;", '~'}, {0x7A, "\x1b[23;", '~'},
      {0x7B, "\x1b[24;", '~'},
  };
  struct Mod {
    std::uint32_t state;
    int xterm;
  };
  const Mod mods[] = {{0, 1},     {kShift, 2},         {kAlt, 3},
                      {kCtrl, 5}, {kCtrl | kShift, 6}, {kAlt | kCtrl, 7}};
  for (const Key& k : keys) {
    for (const Mod& m : mods) {
      const std::string sequence = k.xterm + std::to_string(m.xterm) + k.final;
      KeyDecoder dec = NewKeyDecoder(GlyphMode::kUtf8);
      for (char b : sequence) DecodeByte(dec, static_cast<std::uint8_t>(b));
      KeyPress fromTerminal;
      ASSERT_TRUE(TakeKey(dec, fromTerminal)) << k.vk;
      EXPECT_EQ(Show(Press(k.vk, 0, m.state)), Show(fromTerminal))
          << "virtual key " << k.vk << " with state " << m.state;
    }
  }
}

std::u16string Glyph(int code) {
  return std::u16string(1, static_cast<char16_t>(kCp437[static_cast<std::size_t>(code)].unicode));
}

TEST(ConsoleCells, TheAttributeByteIsThePcsAndBlinkHidesTheGlyph) {
  struct Case {
    ScreenCell cell;
    bool hidden;
    ConsoleCell want;
  };
  const Case cases[] = {
      {{' ', kLightGrey, kBlack, 0}, false, {u' ', 0x07}},
      {{'A', kYellow, kBlue, 0}, false, {u'A', 0x1E}},
      {{'A', kYellow, kBlue, 0}, true, {u'A', 0x1E}},  // not blinking: always seen
      {{0xDB, kWhite, kRed, 1}, false, {Glyph(0xDB)[0], 0x4F}},
      {{0xDB, kWhite, kRed, 1}, true, {Glyph(0xDB)[0], 0x44}},
      {{0xF8, kLightRed, kLightGrey, 0}, false, {u'\u00B0', 0x7C}},
      {{0, kBlack, kCyan, 0}, false, {u' ', 0x30}},  // code 0 shows blank
      {{0xC9, kLightCyan, kBlack, 0}, false, {u'\u2554', 0x0B}},
  };
  for (const Case& c : cases) {
    const ConsoleCell got = CellOf(c.cell, c.hidden);
    EXPECT_EQ(static_cast<int>(got.glyph), static_cast<int>(c.want.glyph)) << int{c.cell.code};
    EXPECT_EQ(got.attributes, c.want.attributes) << int{c.cell.code} << " hidden " << c.hidden;
  }
}

TEST(ConsoleCells, WindowsOfEverySizeGetThePictureFittedOrTheNotice) {
  ScriptedCalculator c;
  c.ToMainScreen();
  const Screen& screen = c.screen();
  EXPECT_FALSE(ScreenBlinks(screen));
  struct Size {
    int rows, cols;
  };
  for (const Size size : {Size{25, 80}, Size{30, 120}, Size{24, 80}, Size{23, 80}, Size{25, 79}}) {
    const std::vector<ConsoleCell> cells = WindowCells(screen, size.rows, size.cols, false);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(size.rows * size.cols));
    const Fitting f = Fit(screen, size.rows, size.cols);
    const std::string where = std::to_string(size.cols) + "x" + std::to_string(size.rows);
    if (!f.fits) {
      std::u16string text;
      for (const ConsoleCell& cell : cells) text.push_back(cell.glyph);
      const std::string notice = SizeNotice(f, size.rows, size.cols);
      const std::string first = notice.substr(0, notice.find('\n'));
      EXPECT_EQ(text.substr(0, first.size()), std::u16string(first.begin(), first.end())) << where;
      const std::size_t third = notice.rfind('\n') + 1;
      const std::string last = notice.substr(third);
      const auto row3 = static_cast<std::size_t>(2 * size.cols);
      EXPECT_EQ(text.substr(row3, last.size()), std::u16string(last.begin(), last.end())) << where;
      for (const ConsoleCell& cell : cells) EXPECT_EQ(cell.attributes, 0x07) << where;
      continue;
    }
    for (int r = 0; r < size.rows; ++r) {
      for (int col = 0; col < size.cols; ++col) {
        const ConsoleCell& got = cells[static_cast<std::size_t>(r * size.cols + col)];
        const int modelRow = r + f.rowOffset;
        const ConsoleCell want = modelRow < kScreenRows && col < kScreenCols
                                     ? CellOf(screen.cells[modelRow][col], false)
                                     : ConsoleCell{};
        ASSERT_TRUE(got == want) << where << " at " << r << "," << col;
      }
    }
  }
}

TEST(ConsoleCells, TheColourTableIsTheCgaPaletteInTheConsolesOrder) {
  EXPECT_EQ(ConsoleColorRef(kBlack), 0x000000U);
  EXPECT_EQ(ConsoleColorRef(kBlue), 0xAA0000U);  // COLORREF is 0x00BBGGRR
  EXPECT_EQ(ConsoleColorRef(kRed), 0x0000AAU);
  EXPECT_EQ(ConsoleColorRef(kBrown), 0x0055AAU);
  EXPECT_EQ(ConsoleColorRef(kYellow), 0x55FFFFU);
  EXPECT_EQ(ConsoleColorRef(kWhite), 0xFFFFFFU);
}

TEST(ConsoleCells, Utf8BecomesUtf16AndWhatIsNoCharacterTheReplacement) {
  struct Case {
    std::string in;
    std::u16string want;
  };
  const Case cases[] = {
      {"-40 \xC2\xB0"
       "F",
       u"-40 \u00B0F"},
      {"\xE2\x95\x94", u"\u2554"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // an overlong '/'
      {"\xED\xA0\x80", u"\uFFFD"},      // a surrogate
      {"\xE2\x95", u"\uFFFD\uFFFD"},    // cut short
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong in three bytes
  };
  for (const Case& c : cases) {
    const std::u16string got = Utf16FromUtf8(c.in);
    EXPECT_TRUE(got == c.want) << c.in.size() << " bytes, got " << got.size() << " units";
  }
}

}  // namespace
