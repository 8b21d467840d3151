// The Windows console host's pure parts, on any system: console key events
// to PC presses (against the terminal decoder's codes for the same keys),
// the model to console cells (attribute bytes, glyphs, blink, fitting and
// the size notice), the palette as a colour table, UTF-8 to UTF-16, the
// command line's words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/key_loop.h"
#include "console/cp437.h"
#include "script_host.h"
#include "system/console_text.h"
#include "terminal/fit.h"
#include "terminal/key_decoder.h"
#include "windows/command_words.h"
#include "windows/console_cells.h"
#include "windows/console_keys.h"
#include "windows/console_state.h"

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
      {"Alt+Down (grey)", 0x28, 0, kAlt | kEnhancedKey, true, ExtendedKey(160)},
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
      {"so does key pad 8 with NumLock off", 0x26, 0, kAlt, true, kNone},
      {"and key pad 5", 0x0C, 0, kAlt, true, kNone},
      {"and key pad 0 (Ins)", 0x2D, 0, kAlt, true, kNone},
      {"Alt with the grey Up is Alt+Up", 0x26, 0, kAlt | kEnhancedKey, true, ExtendedKey(152)},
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
      // The grey keys, as the console marks them (ENHANCED_KEY).
      const std::uint32_t grey = k.vk >= 0x21 && k.vk <= 0x2E ? kEnhancedKey : 0;
      EXPECT_EQ(Show(Press(k.vk, 0, m.state | grey)), Show(fromTerminal))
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
      const std::string notice = SizeNotice(f, size.rows, size.cols, "console window");
      EXPECT_NE(notice.find(" console window;\nthis one is "), std::string::npos) << notice;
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

// Text for a console's wide writes: a character or an escape cut between
// writes is held for the next; the answers' SGR colours become attributes
// and no escape byte is shown.
TEST(ConsoleText, PiecesAndColoursAsTheConsoleTakesThem) {
  const std::string answer =
      "30 \xC2\xB0"
      "F: feels like \x1b[93;41m16 \xC2\xB0"
      "F\x1b[0m\n";
  // Every cut of the answer into two writes gives the same runs.
  for (std::size_t cut = 0; cut <= answer.size(); ++cut) {
    ConsoleTextState s;
    s.defaults = s.attributes = 0x1F;  // white on blue, as found
    std::vector<ConsoleTextRun> runs = ConsoleTextRuns(s, std::string_view(answer).substr(0, cut));
    for (ConsoleTextRun& r : ConsoleTextRuns(s, std::string_view(answer).substr(cut))) {
      if (!runs.empty() && runs.back().attributes == r.attributes) {
        runs.back().text += r.text;
      } else {
        runs.push_back(r);
      }
    }
    EXPECT_TRUE(s.held.empty()) << cut;
    ASSERT_EQ(runs.size(), 3u) << cut;
    EXPECT_EQ(runs[0].text, u"30 \u00B0F: feels like ");
    EXPECT_EQ(runs[0].attributes, 0x1F);
    EXPECT_EQ(runs[1].text, u"16 \u00B0F");
    EXPECT_EQ(runs[1].attributes, 0x4E) << cut;  // bright yellow (14) on red (4)
    EXPECT_EQ(runs[2].text, u"\n");
    EXPECT_EQ(runs[2].attributes, 0x1F);
  }
  // Each SGR the answers and the chart write, from white on blue.
  struct Sgr {
    const char* sequence;
    std::uint16_t attributes;
  };
  for (const Sgr& c : {Sgr{"\x1b[31;42m", 0x24}, Sgr{"\x1b[97;100m", 0x8F}, Sgr{"\x1b[34m", 0x11},
                       Sgr{"\x1b[93;41m\x1b[39m", 0x4F}, Sgr{"\x1b[93;41m\x1b[49m", 0x1E},
                       Sgr{"\x1b[36;47m\x1b[m", 0x1F}, Sgr{"\x1b[2J", 0x1F}}) {
    ConsoleTextState s;
    s.defaults = s.attributes = 0x1F;
    const std::vector<ConsoleTextRun> runs = ConsoleTextRuns(s, std::string(c.sequence) + "x");
    ASSERT_EQ(runs.size(), 1u) << (c.sequence + 1);
    EXPECT_EQ(runs[0].text, u"x") << (c.sequence + 1);
    EXPECT_EQ(runs[0].attributes, c.attributes) << (c.sequence + 1);
  }
  // A byte that is no character is U+FFFD; a "sequence" longer than any is
  // not held on and on: the text after it shows.
  ConsoleTextState s;
  EXPECT_EQ(ConsoleTextRuns(s,
                            "a\xFF"
                            "b")[0]
                .text,
            u"a\uFFFDb");
  (void)ConsoleTextRuns(s, "\x1b[" + std::string(100, '1'));
  EXPECT_TRUE(s.held.empty());
  EXPECT_EQ(ConsoleTextRuns(s, "x")[0].text, u"x");
}

// What is typed at a console, read by read as ReadConsoleW gives it: UTF-8
// whatever the code page, a pair cut between two reads whole, and a line
// that starts with Ctrl+Z the end; a Ctrl+Z inside a line, or at the start
// of a read that goes on a line, is text.
TEST(ConsoleText, TypedLinesAreUtf8AndACtrlZLineEndsThem) {
  struct Case {
    const char* what;
    std::vector<std::u16string> reads;
    std::string text;  // what the reads before the end give
    bool ended;
  };
  const Case cases[] = {
      {"lines, then Ctrl+Z Enter",
       {u"30 10\r\n", u"-5C 20kph\r\n", u"\x1A\r\n", u"1 2\r\n"},
       "30 10\r\n-5C 20kph\r\n",
       true},
      {"Ctrl+Z first", {u"\x1A\r\n"}, "", true},
      {"Ctrl+Z then more on its line",
       {u"\x1A"
        u"30 10\r\n"},
       "",
       true},
      {"Ctrl+Z inside a line", {u"30\x1A 10\r\n"}, "30\x1A 10\r\n", false},
      {"a long line's next read",
       {u"30 ",
        u"\x1A"
        u"10\r\n"},
       "30 \x1A"
       "10\r\n",
       false},
      {"accents and a pair cut between reads",
       {u"-5\u00B0C caf\u00E9 \xD83D", u"\xDE00\r\n"},
       "-5\xC2\xB0"
       "C caf\xC3\xA9 \xF0\x9F\x98\x80\r\n",
       false},
      {"half a pair alone", {u"\xDC00x\r\n"}, "\xEF\xBF\xBDx\r\n", false},
  };
  for (const Case& c : cases) {
    ConsoleInputState state;
    std::string text;
    bool ended = false;
    for (const std::u16string& read : c.reads) {
      const std::size_t before = text.size();
      if (!ConsoleInputText(state, read, text)) {
        EXPECT_EQ(text.size(), before) << c.what;
        ended = true;
        break;
      }
    }
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(ended, c.ended) << c.what;
  }
}

// The full screen's changes to a console and their undoing, against a
// console that records its calls and has the set's known quirk (the window
// one cell smaller). Put back: the colours, the attributes and the input
// mode found; the window as the user left it, resized or not.
struct RecordedConsole {
  ConsoleBufferInfo info;
  std::uint32_t inputMode = 0x01F7;  // cmd's: processed, line, echo, insert, Quick Edit...
  std::vector<std::string> calls;
};

ConsoleCalls CallsOf(RecordedConsole& recorded) {
  ConsoleCalls calls;
  calls.context = &recorded;
  calls.setInputMode = [](void* c, std::uint32_t mode) {
    static_cast<RecordedConsole*>(c)->calls.push_back("input mode " + std::to_string(mode));
    static_cast<RecordedConsole*>(c)->inputMode = mode;
    return true;
  };
  calls.getInfo = [](void* c, ConsoleBufferInfo& info) {
    info = static_cast<RecordedConsole*>(c)->info;
    return true;
  };
  calls.setInfo = [](void* c, const ConsoleBufferInfo& set) {
    RecordedConsole& console = *static_cast<RecordedConsole*>(c);
    console.calls.push_back("info");
    console.info = set;
    --console.info.window.right;
    --console.info.window.bottom;
    return true;
  };
  calls.setWindow = [](void* c, const ConsoleRect& w) {
    RecordedConsole& console = *static_cast<RecordedConsole*>(c);
    console.calls.push_back("window");
    if (w.right >= console.info.bufferCols || w.bottom >= console.info.bufferRows) return false;
    console.info.window = w;
    return true;
  };
  return calls;
}

TEST(ConsoleState, OnlyWhatTheProgramChangedIsPutBack) {
  std::uint32_t cga[16];
  for (int i = 0; i < 16; ++i) cga[i] = ConsoleColorRef(i);
  for (const bool resized : {false, true}) {
    RecordedConsole console;
    console.info.bufferCols = 120;
    console.info.bufferRows = 9001;
    console.info.window = {0, 100, 119, 129};
    console.info.attributes = 0x1F;
    for (int i = 0; i < 16; ++i) console.info.colors[i] = 0x00010101U * static_cast<unsigned>(i);
    const ConsoleBufferInfo found = console.info;
    const ConsoleCalls calls = CallsOf(console);
    ConsoleChanges changes;
    ASSERT_TRUE(TakeConsoleInput(calls, changes, console.inputMode));
    TakeConsolePalette(calls, changes, cga);
    // Raw keys with Quick Edit off; the CGA colours; the window unmoved.
    EXPECT_EQ(console.inputMode, kEnableWindowInput | kEnableExtendedFlags);
    EXPECT_EQ(console.inputMode & kEnableQuickEditMode, 0u);
    EXPECT_EQ(console.info.colors[14], ConsoleColorRef(14));
    EXPECT_EQ(console.info.window, found.window);
    ConsoleRect user = found.window;
    if (resized) {  // narrower and taller, the buffer with it
      console.info.bufferCols = 100;
      console.info.window = user = {0, 90, 99, 129};
    }
    console.calls.clear();
    PutBackConsole(calls, changes);
    EXPECT_EQ(console.info.window, user) << resized;
    EXPECT_EQ(console.info.attributes, 0x1F);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(console.info.colors[i], found.colors[i]) << i;
    EXPECT_EQ(console.inputMode, 0x01F7u);
    // Newest first: the colours, then the input mode.
    EXPECT_EQ(console.calls, (std::vector<std::string>{"info", "window", "input mode 503"}));
  }
}

// The wait for a key never outlasts the window poll, nor the next blink.
TEST(ConsoleState, TheWaitFollowsTheWindowAndTheBlink) {
  EXPECT_EQ(ConsoleWaitMs(false, 1000, 0), kWindowPollMs);
  EXPECT_EQ(ConsoleWaitMs(true, 1000, 1100), 100u);
  EXPECT_EQ(ConsoleWaitMs(true, 1000, 5000), kWindowPollMs);
  EXPECT_EQ(ConsoleWaitMs(true, 1000, 900), 0u);
}

// The C runtime's rules for argv, and which wildcards stood outside quotes:
// *.csv is expanded, "*.csv" and "my *.csv" are not.
TEST(CommandWords, TheRuntimesRulesAndTheUnquotedWildcards) {
  struct Row {
    std::string_view line;
    std::vector<std::pair<std::string, bool>> words;  // after the name
  };
  const Row rows[] = {
      {R"(glacialis --batch *.csv)", {{"--batch", false}, {"*.csv", true}}},
      {R"(glacialis "*.csv" "my *.csv")", {{"*.csv", false}, {"my *.csv", false}}},
      {R"(glacialis "C:\My data"\*.csv)", {{"C:\\My data\\*.csv", true}}},
      {"glacialis\ta?.csv  \t ", {{"a?.csv", true}}},
      {R"(glacialis a\\"b c" d)", {{"a\\b c", false}, {"d", false}}},  // 2n: n and a group
      {R"(glacialis a\\\"b)", {{"a\\\"b", false}}},                    // 2n+1: n and a quote
      {R"(glacialis a\\b\)", {{"a\\\\b\\", false}}},                   // no quote: as they are
      {R"(glacialis "a""b" "")", {{"a\"b", false}, {"", false}}},      // "" inside quotes
      {R"(glacialis "a*)", {{"a*", false}}},                           // a quote left open
  };
  for (const Row& row : rows) {
    const std::vector<CommandWord> words = SplitCommandLine(row.line);
    ASSERT_EQ(words.size(), row.words.size() + 1) << row.line;
    EXPECT_EQ(words[0].text, "glacialis") << row.line;
    for (std::size_t i = 0; i < row.words.size(); ++i) {
      EXPECT_EQ(words[i + 1].text, row.words[i].first) << row.line;
      EXPECT_EQ(words[i + 1].wildcard, row.words[i].second) << row.line;
    }
  }
  // The program's name: between the quotes that open the line, its
  // backslashes as they are.
  const std::vector<CommandWord> named = SplitCommandLine(R"("C:\Program Files\g.exe" x)");
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0].text, "C:\\Program Files\\g.exe");
  EXPECT_EQ(named[1].text, "x");
}

}  // namespace
