# A translation's .po file as C++: the catalogue the program compiles in
# (words/catalog.h), so that every build, the static and Windows ones too,
# speaks the language without a .mo file beside it. Entries marked fuzzy
# and untranslated ones are left out (their English is said); po strings'
# escapes are C's, and so C++'s. The header gives the language's code
# ("Language: fr") and how it writes a decimal ("X-Decimal-Separator: ,";
# a point where it says none).
# With ONLY (folders, "src/calc/,src/web/") and POT, only the texts that
# the catalogue's .pot finds in those folders are kept: a build made of
# them alone (the browser's module) carries no other.
#   cmake -DPO=po/fr.po -DOUT=words_catalog_fr.cpp -DNAME=kCatalog_fr [-DONLY=... -DPOT=...]
#         -P po_to_cpp.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${PO}" lines ENCODING UTF-8)
set(code "")
set(comma false)
foreach(line IN LISTS lines)
  if(line MATCHES "^\"Language: ([A-Za-z_@]+)\\\\n\"$")
    set(code "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^\"X-Decimal-Separator: ,\\\\n\"$")
    set(comma true)
  endif()
endforeach()
if(code STREQUAL "")
  message(FATAL_ERROR "${PO}: its header names no Language")
endif()
# A message id's quoted pieces as one: "a" "b" is "ab".
macro(joined out)
  string(REPLACE "\" \"" "" ${out} "${${out}}")
endmacro()
set(wanted "")
if(DEFINED ONLY)
  string(REPLACE "," ";" ONLY "${ONLY}")
  file(STRINGS "${POT}" pot ENCODING UTF-8)
  set(where "")
  set(id "")
  set(state "")
  foreach(line IN LISTS pot)
    if(line MATCHES "^#: (.*)$")
      string(APPEND where " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgid (\".*\")$")
      set(state id)
      set(id "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(\".*\")$" AND state STREQUAL "id")
      string(APPEND id " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgstr ")
      set(state "")
      foreach(folder IN LISTS ONLY)
        if(where MATCHES " ${folder}")
          joined(id)
          string(APPEND wanted "\n${id}\n")
          break()
        endif()
      endforeach()
      set(where "")
    endif()
  endforeach()
endif()
set(entries "")
set(state "")
set(id "")
set(str "")
set(fuzzy FALSE)
macro(flush)
  set(take TRUE)
  if(DEFINED ONLY)
    set(key "${id}")
    joined(key)
    string(FIND "${wanted}" "\n${key}\n" at)
    if(at EQUAL -1)
      set(take FALSE)
    endif()
  endif()
  if(NOT id STREQUAL "" AND NOT str STREQUAL "" AND NOT fuzzy AND take)
    string(APPEND entries "    {${id}, ${str}},\n")
  endif()
  set(id "")
  set(str "")
  set(state "")
  set(fuzzy FALSE)
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^#,.*fuzzy")
    flush()
    set(fuzzy TRUE)
  elseif(line MATCHES "^msgid (\".*\")$")
    set(keep ${fuzzy})
    flush()
    set(fuzzy ${keep})
    set(state id)
    set(id "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^msgstr (\".*\")$")
    set(state str)
    set(str "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^(\".*\")$")
    if(state STREQUAL "id")
      string(APPEND id " ${CMAKE_MATCH_1}")
    elseif(state STREQUAL "str")
      string(APPEND str " ${CMAKE_MATCH_1}")
    endif()
  elseif(line STREQUAL "")
    flush()
  endif()
endforeach()
flush()
# The header's entry has an empty id: "" alone, left out above only when
# its string is empty too; a header is never a text the program says.
string(REGEX REPLACE "    \\{\"\", [^\n]*\n" "" entries "${entries}")
file(WRITE "${OUT}.new" "// Made from ${PO} by cmake/po_to_cpp.cmake: do not edit.
#include \"words/catalog.h\"

namespace glacialis {

namespace {

constexpr CatalogEntry kEntries[] = {
${entries}};

}  // namespace

extern const Catalog ${NAME};
const Catalog ${NAME} = {\"${code}\", ${comma}, kEntries, sizeof kEntries / sizeof kEntries[0]};

}  // namespace glacialis
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
