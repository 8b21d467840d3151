// The browser host: the calculator compiled to WebAssembly and driven one
// key at a time by the page's event loop. The page supplies PC key codes
// and shows the screen model's cells; this file only connects the two.
#include <cstdint>
#include <string>

#include "calc/calculator.h"
#include "calc/readout_text.h"
#include "console/cp437.h"
#include "web/page_keys.h"
#include "words/words.h"

#define GLACIALIS_IMPORT(name) __attribute__((import_module("env"), import_name(#name)))
#define GLACIALIS_EXPORT(name) __attribute__((export_name(#name)))

// What the page does for the calculator: show a frame, ring the bell, end.
extern "C" {
GLACIALIS_IMPORT(present) void PagePresent();
GLACIALIS_IMPORT(bell) void PageBell();
GLACIALIS_IMPORT(end) void PageEnd(int status);
}

namespace {

using namespace glacialis;

Calculator gCalc;
std::string gText;                        // the last text asked for, as UTF-8
Language gLanguage = Language::kEnglish;  // the page's, for its sentences

// The page draws every cell of every frame.
void Present(void*, const Screen&) { PagePresent(); }
void Bell(void*, const Screen&) { PageBell(); }
void End(void*, const Screen&, int status, std::string_view) {
  PagePresent();  // the last frame, then the end
  PageEnd(status);
}

// The page keeps its own state: the host has none of its own. The module's
// one calculator is global, as the page's calls into it carry no context.
constexpr HostFunctions kPageHost = {.present = Present, .bell = Bell, .end = End};

// The sentences the screen's reader hears, by the page's language (its
// place in text(2)'s list): the readout said by the one maker of a
// reading's sentence, the title screen's own words as they stand.
const AnswerTexts& PageSentences() {
  static AnswerTexts texts;
  static bool made = false;
  if (!made || texts.style.language != gLanguage) {
    texts = PrepareAnswerTexts(AnswerStyle{.glyphs = GlyphMode::kUtf8, .language = gLanguage},
                               ChillIndex::kSiplePassel);
    made = true;
  }
  return texts;
}

}  // namespace

extern "C" {

// Starts (or starts again) the program: the title screen.
GLACIALIS_EXPORT(start) void Start() { StartCalculator(gCalc, Host{.functions = &kPageHost}); }

// One key press: `length` 1 for a character (code1), 2 for an extended key
// (code1 0, code2 its PC extended key code).
GLACIALIS_EXPORT(key) void Key(int length, int code1, int code2) {
  KeyPress press;
  press.length = static_cast<std::uint8_t>(length == 2 ? 2 : 1);
  press.codes[0] = static_cast<std::uint8_t>(code1);
  press.codes[1] = static_cast<std::uint8_t>(length == 2 ? code2 : 0);
  CalculatorKey(gCalc, press);
}

// The 25 x 80 cells, four bytes each: code, foreground, background, blink.
GLACIALIS_EXPORT(cells) const void* Cells() { return gCalc.con.screen.cells; }

// The PC's codes for the keys the page sends, one byte each, in the page's
// order (page_keys.h).
GLACIALIS_EXPORT(keyCodes) const std::uint8_t* KeyCodes() {
  static const auto codes = PageKeyCodes();
  return codes.data();
}

// The 16 CGA colours as 0xRRGGBB, by colour number.
GLACIALIS_EXPORT(palette) const std::uint32_t* Palette() { return kCgaPalette; }

GLACIALIS_EXPORT(ended) int Ended() { return gCalc.con.ended ? 1 : 0; }

// 1 while the title screen waits for its key.
GLACIALIS_EXPORT(atTitle) int AtTitle() { return gCalc.phase == CalcPhase::kTitle ? 1 : 0; }

// The write position, row * 256 + column (both from 1).
GLACIALIS_EXPORT(cursor) int Cursor() {
  return gCalc.con.screen.cursorRow * 256 + gCalc.con.screen.cursorCol;
}

// 0: the screen's 25 rows as UTF-8 lines; 1: the sentence a screen reader
// announces; 2: the languages the module speaks, their codes ("en fr")
// in order. The text stays until the next call; textLength gives its size.
GLACIALIS_EXPORT(text) const char* ScreenText(int which) {
  const Screen& screen = gCalc.con.screen;
  gText.clear();
  if (which == 1) {
    gText = ScreenSentence(screen, PageSentences());
  } else if (which == 2) {
    for (std::size_t at = 0; at < LanguageCount(); ++at) {
      if (at > 0) gText.push_back(' ');
      gText.append(LanguageCode(LanguageAt(at)));
    }
  } else {
    for (const auto& row : screen.cells) {
      for (const ScreenCell& cell : row) {
        AppendUtf8(gText, cell.code == 0 ? U' ' : kCp437[cell.code].unicode);
      }
      gText.push_back('\n');
    }
  }
  return gText.c_str();
}

// The language of the page's sentences, by its place in text(2)'s list.
GLACIALIS_EXPORT(language) void SetLanguage(int at) {
  gLanguage = LanguageAt(at < 0 ? 0U : static_cast<std::size_t>(at));
}

GLACIALIS_EXPORT(textLength) int TextLength() { return static_cast<int>(gText.size()); }

}  // extern "C"
