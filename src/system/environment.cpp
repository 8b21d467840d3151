#include "system/environment.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "system/system_side.h"

namespace glacialis {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != 0;
}

bool Is(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v != nullptr && std::strcmp(v, value) == 0;
}

}  // namespace

// The character set of the locale, read from LC_ALL, LC_CTYPE and LANG as
// setlocale(3) would choose among them, without loading the locale: the
// codeset after the '.', compared without case, '-' or '_'. A language
// without a codeset ("de_DE") has glibc's default, ISO 8859-1.
GlyphMode LocaleGlyphMode() {
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(var);
    if (name != nullptr && name[0] != 0) break;
  }
  if (name == nullptr || name[0] == 0 || std::strcmp(name, "C") == 0 ||
      std::strcmp(name, "POSIX") == 0) {
    return GlyphMode::kAscii;
  }
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return GlyphMode::kLatin1;
  char codeset[32];
  std::size_t n = 0;
  for (const char* c = dot + 1; *c != 0 && *c != '@' && n + 1 < sizeof codeset; ++c) {
    if (*c == '-' || *c == '_') continue;
    codeset[n++] = static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
  }
  codeset[n] = 0;
  if (std::strcmp(codeset, "utf8") == 0) return GlyphMode::kUtf8;
  if (std::strcmp(codeset, "iso88591") == 0 || std::strcmp(codeset, "iso885915") == 0 ||
      std::strcmp(codeset, "latin1") == 0) {
    return GlyphMode::kLatin1;
  }
  return GlyphMode::kAscii;
}

Language MessagesLanguage() {
  const auto value = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string_view(v != nullptr ? v : "");
  };
  const std::string_view lcAll = value("LC_ALL");
  const std::string_view lcMessages = value("LC_MESSAGES");
  std::string_view lang = value("LANG");
  // Where no variable names a locale, the system's language stands for one
  // (Windows' display language), so that LANGUAGE still chooses over it:
  // LANGUAGE=en gives English under a French display.
  if (lcAll.empty() && lcMessages.empty() && lang.empty()) lang = SystemLanguageName();
  return LanguageOf(value("LANGUAGE"), lcAll, lcMessages, lang);
}

bool NoColorRequested() { return Set("NO_COLOR"); }

bool ColorForced() { return Set("CLICOLOR_FORCE") && !Is("CLICOLOR_FORCE", "0"); }

bool DumbTerminal() { return Is("TERM", "dumb"); }

std::chrono::milliseconds EscapeDelay(std::chrono::milliseconds otherwise) {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || text[0] == 0) return otherwise;
  long ms = 0;
  for (const char* c = text; *c != 0; ++c) {
    if (*c < '0' || *c > '9' || ms > 10000) return otherwise;
    ms = ms * 10 + (*c - '0');
  }
  if (ms < 1 || ms > 10000) return otherwise;
  return std::chrono::milliseconds{ms};
}

ColorMode TerminalColorMode() {
  if (Is("COLORTERM", "truecolor") || Is("COLORTERM", "24bit")) return ColorMode::kTrueColor;
  return ColorMode::kAnsi16;
}

}  // namespace glacialis
