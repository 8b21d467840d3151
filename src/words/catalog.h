// A language's translations as compiled in: the entries of po/LANGUAGE.po
// (made into words_catalog_LANGUAGE.cpp by cmake/po_to_cpp.cmake), in the
// file's order.
#pragma once

#include <cstddef>
#include <string_view>

namespace glacialis {

struct CatalogEntry {
  std::string_view english;
  std::string_view translated;
};

struct Catalog {
  const CatalogEntry* entries;
  std::size_t size;
};

extern const Catalog kFrenchCatalog;

}  // namespace glacialis
