#include "words/quote.h"

namespace glacialis {

namespace {

// The length of the printable UTF-8 character at `text[i]`, 0 where the
// bytes there are not one (invalid, overlong, a surrogate, beyond U+10FFFF,
// or a C1 control, U+0080 to U+009F).
std::size_t PrintableUtf8(std::string_view text, std::size_t i) {
  const Utf8Char c = DecodeUtf8(text, i);
  return c.valid && c.codePoint >= 0xA0 ? c.length : 0;
}

// Shell metacharacters and blanks: a name with one of these is quoted.
bool NeedsQuotes(char c) {
  return std::string_view(" \t\n!\"#$&'()*;<=>?[\\]^`{|}~").find(c) != std::string_view::npos;
}

// One byte a terminal could act on, as bash's $'...' writes it.
void AppendEscaped(std::string& out, unsigned char c) {
  out += "\\";
  switch (c) {
    case '\a': out += 'a'; return;
    case '\b': out += 'b'; return;
    case '\f': out += 'f'; return;
    case '\n': out += 'n'; return;
    case '\r': out += 'r'; return;
    case '\t': out += 't'; return;
    case '\v': out += 'v'; return;
    default: break;
  }
  out.push_back(static_cast<char>('0' + ((c >> 6) & 7)));
  out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
  out.push_back(static_cast<char>('0' + (c & 7)));
}

// A Windows name: bare, in double quotes, or false where neither holds it.
bool WindowsName(std::string_view text, std::string& out) {
  bool quotes = text.empty();
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F || c == '"') return false;
    if (c >= 0x80) {
      const std::size_t n = PrintableUtf8(text, i);
      if (n == 0) return false;
      i += n;
      continue;
    }
    quotes = quotes ||
             std::string_view(" &()[]{}^=;!'+,`~%$@#|<>").find(text[i]) != std::string_view::npos;
    ++i;
  }
  out.clear();
  if (quotes) out.push_back('"');
  out.append(text);
  if (quotes) out.push_back('"');
  return true;
}

// How many bytes at `at` stand as they are: an ASCII character that is
// not a control, or (in UTF-8) a whole printable character; 0 for any other.
std::size_t PrintableAt(std::string_view text, std::size_t at, GlyphMode glyphs) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c >= 0x20 && c < 0x7F) return 1;
  return c >= 0x80 && glyphs == GlyphMode::kUtf8 ? PrintableUtf8(text, at) : 0;
}

// A text for a reader on Windows between `mark`s: printable characters
// as they are (a quote that is the mark doubled), every other byte as
// <XX>.
std::string ForWindows(std::string_view text, GlyphMode glyphs, char mark) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(1, mark);
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t printable = PrintableAt(text, i, glyphs);
    if (printable == 0) {
      out.push_back('<');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
      out.push_back('>');
      ++i;
      continue;
    }
    if (c == static_cast<unsigned char>(mark)) out.push_back(mark);
    out.append(text.substr(i, printable));
    i += printable;
  }
  out.push_back(mark);
  return out;
}

}  // namespace

std::string Quote(std::string_view text, GlyphMode glyphs, QuoteWhen when) {
  if (when == QuoteWhen::kWindowsName) {
    std::string name;
    if (WindowsName(text, name)) return name;
    return ForWindows(text, glyphs, '"');
  }
  if (when == QuoteWhen::kWindowsWord) return ForWindows(text, glyphs, '\'');
  // Each run of bytes that stand as they are goes between single quotes;
  // each run of the others between $' and '. A single quote is '\''.
  std::string out;
  bool quoted = false;   // inside '...'
  bool escaped = false;  // inside $'...'
  bool plain = when == QuoteWhen::kNeeded && !text.empty();
  const auto close = [&] {
    if (quoted || escaped) out.push_back('\'');
    quoted = escaped = false;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t printable = PrintableAt(text, i, glyphs);
    if (printable == 0 || NeedsQuotes(text[i])) plain = false;
    if (c == '\'') {
      close();
      out += "\\'";
      ++i;
    } else if (printable != 0) {
      if (!quoted) {
        close();
        out.push_back('\'');
        quoted = true;
      }
      out.append(text.substr(i, printable));
      i += printable;
    } else {
      if (!escaped) {
        close();
        out += "$'";
        escaped = true;
      }
      AppendEscaped(out, c);
      ++i;
    }
  }
  close();
  if (plain) return std::string(text);
  if (out.empty()) return "''";
  return out;
}

}  // namespace glacialis
