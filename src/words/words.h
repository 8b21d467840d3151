// The program's words in the reader's language: English, the message ids,
// or a translation compiled in from po/LANGUAGE.po (the static binaries and
// the Windows build read no .mo file). The language is chosen as gettext
// chooses it; texts are looked up by their English. Pure code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace glacialis {

// English, the message ids, is 0; each language compiled in follows, in
// po/LINGUAS's order (LanguageAt).
enum class Language : std::uint8_t { kEnglish };

// How many languages the program has, English first; the one at `at`
// (English past the end); its code, "en" or the .po's "Language:".
std::size_t LanguageCount();
Language LanguageAt(std::size_t at);
std::string_view LanguageCode(Language language);

// gettext's choice: the locale is the first of LC_ALL, LC_MESSAGES and LANG
// that is set; "C" and "POSIX" (and none) are English, whatever LANGUAGE
// says. Otherwise LANGUAGE, where set, is a list of languages by priority
// ("fr_CA:fr:en"), the first the program has taken; else the locale's
// language ("fr_CA.UTF-8"). A language it does not have is English.
Language LanguageOf(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                    std::string_view lang);
// A language by name ("fr", "fr_CA", "fr-CA.UTF-8"): false for one the
// program does not have.
bool LanguageNamed(std::string_view name, Language& language);

// The text for `english` in `language`: its translation, or `english`
// where there is none. UTF-8.
std::string_view Translate(Language language, std::string_view english);

// `pattern` with %1 to %9 replaced by `args` in order (a translation may
// put them in another order); "%%" is one '%'.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// How the language writes a number: true for a decimal comma, as its .po
// says (French). Its spacing before ':' and ';' is in its translations.
bool DecimalComma(Language language);

}  // namespace glacialis
