// The translations as compiled in: each po/LANGUAGE.po made into
// words_catalog_LANGUAGE.cpp by cmake/po_to_cpp.cmake, its entries in the
// file's order, and the list of them all (words_languages.cpp, made from
// po/LINGUAS).
#pragma once

#include <cstddef>
#include <string_view>

namespace glacialis {

struct CatalogEntry {
  std::string_view english;
  std::string_view translated;
};

struct Catalog {
  std::string_view code;  // the .po header's "Language:", as "fr"
  bool decimalComma;      // its "X-Decimal-Separator:" is ","
  const CatalogEntry* entries;
  std::size_t size;
};

// Every language the program has besides English, in po/LINGUAS's order.
extern const Catalog* const kCatalogs[];
extern const std::size_t kCatalogCount;

}  // namespace glacialis
