#include "words/words.h"

#include "words/catalog.h"

namespace glacialis {

namespace {

// The language part of a locale or LANGUAGE entry: "fr_CA.UTF-8@euro" is
// "fr".
std::string_view LanguagePart(std::string_view name) {
  const std::size_t end = name.find_first_of("_-.@");
  return end == std::string_view::npos ? name : name.substr(0, end);
}

bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

namespace {

// The catalogue of a language other than English.
const Catalog* CatalogOf(Language language) {
  const auto at = static_cast<std::size_t>(language);
  return at >= 1 && at <= kCatalogCount ? kCatalogs[at - 1] : nullptr;
}

}  // namespace

std::size_t LanguageCount() { return 1 + kCatalogCount; }

Language LanguageAt(std::size_t at) {
  return at < LanguageCount() ? static_cast<Language>(at) : Language::kEnglish;
}

std::string_view LanguageCode(Language language) {
  const Catalog* c = CatalogOf(language);
  return c == nullptr ? "en" : c->code;
}

bool LanguageNamed(std::string_view name, Language& language) {
  const std::string_view part = LanguagePart(name);
  for (std::size_t at = 0; at < LanguageCount(); ++at) {
    if (SameAscii(part, LanguageCode(LanguageAt(at)))) {
      language = LanguageAt(at);
      return true;
    }
  }
  return false;
}

bool DecimalComma(Language language) {
  const Catalog* c = CatalogOf(language);
  return c != nullptr && c->decimalComma;
}

Language LanguageOf(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                    std::string_view lang) {
  const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
  const std::string_view base = LanguagePart(locale);
  if (locale.empty() || base == "C" || locale == "POSIX") return Language::kEnglish;
  Language chosen = Language::kEnglish;
  if (!language.empty()) {
    // gettext tries the list's languages in turn, and then none: the
    // locale's own is not among them.
    for (std::size_t at = 0; at <= language.size();) {
      std::size_t end = language.find(':', at);
      if (end == std::string_view::npos) end = language.size();
      if (LanguageNamed(language.substr(at, end - at), chosen)) return chosen;
      at = end + 1;
    }
    return Language::kEnglish;
  }
  return LanguageNamed(locale, chosen) ? chosen : Language::kEnglish;
}

std::string_view Translate(Language language, std::string_view english) {
  const Catalog* c = CatalogOf(language);
  if (c == nullptr) return english;
  // A few lookups a run, made as its texts are prepared: in order.
  for (std::size_t i = 0; i < c->size; ++i) {
    if (c->entries[i].english == english) return c->entries[i].translated;
  }
  return english;
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      if (next == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      if (next >= '1' && next <= '9') {
        const auto n = static_cast<std::size_t>(next - '1');
        if (n < args.size()) out.append(*(args.begin() + n));
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace glacialis
