# The native builds' part of the build (CMakeLists.txt includes it for
# every preset but the browser's): the program on the system's hosts, the
# batch filter and the command line, the tools, the tests, installation
# and the packages. Paths are from the project's top, as in CMakeLists.txt.
# The program run on a blocking host, its console errors caught: for the
# hosts built with exceptions.
target_sources(glacialis_calc PRIVATE src/calc/program.cpp)

# How an ANSI terminal is spoken to and heard: still pure code.
glacialis_library(glacialis_terminal
  src/terminal/display.cpp
  src/terminal/cursor_moves.cpp
  src/terminal/render.cpp
  src/terminal/fit.cpp
  src/terminal/key_decoder.cpp
  src/terminal/screen_modes.cpp
  src/terminal/line_view.cpp)
# The Windows console host's events and cells: pure code, built and tested
# on every system.
glacialis_library(glacialis_console_events
  src/windows/console_keys.cpp
  src/windows/console_cells.cpp
  src/windows/console_state.cpp
  src/windows/command_words.cpp)
# The system seam: files, reads and writes, the system's words for an
# error, and the environment's say; a POSIX side and a Windows side.
if(WIN32)
  glacialis_library(glacialis_system src/system/environment.cpp src/system/system.cpp
                    src/system/console_text.cpp src/system/system_windows.cpp)
else()
  glacialis_library(glacialis_system src/system/environment.cpp src/system/system.cpp
                    src/system/console_text.cpp src/system/system_posix.cpp)
endif()
target_link_libraries(glacialis_system PUBLIC glacialis_terminal glacialis_words)
if(WIN32)
  # The Windows console host: the one layer that touches the console there.
  glacialis_library(glacialis_windows
    src/windows/console_host.cpp)
  target_link_libraries(glacialis_windows PUBLIC glacialis_console_events glacialis_system)
  set(GLACIALIS_HOST glacialis_windows)
else()
  # The POSIX terminal host: the one layer that touches the real terminal.
  # It knows nothing of the calculator.
  glacialis_library(glacialis_platform
    src/platform/terminfo.cpp
    src/platform/key_wait.cpp
    src/platform/raw_mode.cpp
    src/platform/signal_guard.cpp
    src/platform/terminal.cpp)
  set(GLACIALIS_HOST glacialis_platform)
endif()
# The batch filter: its stages, from the files' bytes to the ordered output.
glacialis_library(glacialis_batch
  src/batch/output.cpp
  src/batch/memo.cpp
  src/batch/csv.cpp
  src/batch/columns.cpp
  src/batch/records.cpp
  src/batch/rows.cpp
  src/batch/writers.cpp
  src/batch/charset.cpp
  src/batch/files.cpp)
# The CSV split's compares: SSE2 on x86-64, 64-bit words elsewhere.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  target_sources(glacialis_batch PRIVATE src/batch/csv_bytes_sse2.cpp)
else()
  target_sources(glacialis_batch PRIVATE src/batch/csv_bytes_words.cpp)
endif()
# The command line: its options, the help, the chart and the one-shot
# answers, and the batch filter's run.
glacialis_library(glacialis_cli
  src/cli/options.cpp
  src/cli/help.cpp
  src/cli/chart.cpp
  src/cli/command_line.cpp)
# Gzip-compressed input through zlib: linked into the static and Windows
# builds (MinGW-w64's from Debian's libz-mingw-w64-dev); elsewhere the
# system's zlib, loaded the first time a file is gzip-compressed, so that
# the runs that read none never load it (zlib.h's declarations, and
# dlopen(3), at build time; the Debian package depends on zlib1g). A cross
# build for Linux finds none (Debian's zlib for another processor is not
# co-installable across its archive's versions): it is built without, and
# says so when given a compressed file. A native build without zlib is
# refused, never made quietly.
if(GLACIALIS_STATIC OR WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB)
if(ZLIB_FOUND)
  target_sources(glacialis_batch PRIVATE src/batch/gzip_zlib.cpp)
  if(GLACIALIS_STATIC OR WIN32)
    target_sources(glacialis_batch PRIVATE src/batch/zlib_linked.cpp)
    target_link_libraries(glacialis_batch PRIVATE ZLIB::ZLIB)
  else()
    target_sources(glacialis_batch PRIVATE src/batch/zlib_loaded.cpp)
    target_include_directories(glacialis_batch PRIVATE ${ZLIB_INCLUDE_DIRS})
    target_link_libraries(glacialis_system PRIVATE ${CMAKE_DL_LIBS})
  endif()
elseif(CMAKE_CROSSCOMPILING)
  target_sources(glacialis_batch PRIVATE src/batch/gzip_none.cpp)
else()
  message(FATAL_ERROR "zlib is needed (Debian: zlib1g-dev); scripts/deps.sh run installs it")
endif()
include(GNUInstallDirs)
# The project's address, from which the published ones are made (the
# packages' Homepage, glacialis.pc's URL): packaging/release.env's, or a
# fork's given as -DGLACIALIS_PROJECT_URL (scripts/package.sh passes it).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/release.env)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/release.env glacialis_project REGEX "^project=")
string(REPLACE "project=" "" glacialis_project "${glacialis_project}")
set(GLACIALIS_PROJECT_URL "${glacialis_project}" CACHE STRING "The project's address")
# Where the licence is installed: --version and the manual page name it.
set(GLACIALIS_LICENSE_FILE ${CMAKE_INSTALL_FULL_DOCDIR}/copyright)
# In a header of the build's that help.cpp alone includes, so that a build
# installed elsewhere (the packages' three, from one folder) compiles that
# file alone anew (a definition on the command line would change every
# file's flags).
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/cli/build_facts.h CONTENT
"// Made by CMakeLists.txt: the version, and where the licence is installed.
#pragma once
#define GLACIALIS_VERSION \"${PROJECT_VERSION}\"
#define GLACIALIS_LICENSE_FILE \"${GLACIALIS_LICENSE_FILE}\"
")
target_include_directories(glacialis_cli PRIVATE ${PROJECT_BINARY_DIR}/generated)

target_link_libraries(glacialis_terminal PUBLIC glacialis_console)
target_link_libraries(glacialis_console_events PUBLIC glacialis_terminal glacialis_console)
if(NOT WIN32)
  target_link_libraries(glacialis_platform PUBLIC glacialis_system glacialis_terminal glacialis_console)
endif()
target_link_libraries(glacialis_batch PUBLIC glacialis_reading glacialis_system glacialis_words)
target_link_libraries(glacialis_cli PUBLIC glacialis_batch glacialis_reading glacialis_system
                      glacialis_words)

# The entry point, and its part for the system it is built for.
if(WIN32)
  add_executable(glacialis src/main.cpp src/screen_host_windows.cpp)
else()
  add_executable(glacialis src/main.cpp src/screen_host_posix.cpp)
endif()
target_compile_options(glacialis PRIVATE ${GLACIALIS_WARNINGS})
target_link_libraries(glacialis PRIVATE glacialis_cli glacialis_calc ${GLACIALIS_HOST})
if(WIN32)
  # The icon, the application manifest and the version resource (windres).
  enable_language(RC)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE GLACIALIS_COPYRIGHT REGEX "^Copyright")
  set(GLACIALIS_VERSION4 "${PROJECT_VERSION}.0")
  string(REPLACE "." "," GLACIALIS_VERSION_COMMAS "${GLACIALIS_VERSION4}")
  set(GLACIALIS_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/glacialis.ico)
  set(GLACIALIS_MANIFEST ${PROJECT_BINARY_DIR}/glacialis.manifest)
  configure_file(packaging/windows/glacialis.manifest.in ${GLACIALIS_MANIFEST} @ONLY)
  configure_file(packaging/windows/glacialis.rc.in ${PROJECT_BINARY_DIR}/glacialis.rc @ONLY)
  target_sources(glacialis PRIVATE ${PROJECT_BINARY_DIR}/glacialis.rc)
  set_source_files_properties(${PROJECT_BINARY_DIR}/glacialis.rc PROPERTIES OBJECT_DEPENDS
                              "${GLACIALIS_ICON};${GLACIALIS_MANIFEST}")
  # wmain: the arguments as Windows gives them, in UTF-16. Linked whole
  # (the C and C++ runtimes and winpthreads): nothing but the system's DLLs.
  # No time stamp in the PE header, so that the same sources give the same
  # bytes (SOURCE_DATE_EPOCH's rule).
  target_link_options(glacialis PRIVATE -municode -static -Wl,--no-insert-timestamp)
elseif(GLACIALIS_STATIC)
  # glibc linked in whole: the program looks up no names (no NSS), so a
  # static link is whole and needs nothing but a Linux kernel. Position
  # independent where the toolchain links it so (static-pie), for address
  # space randomisation as a dynamic build has.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -static-pie GLACIALIS_STATIC_PIE)
  if(GLACIALIS_STATIC_PIE)
    set_target_properties(glacialis PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_options(glacialis PRIVATE -static-pie)
  else()
    target_link_options(glacialis PRIVATE -static)
  endif()
elseif(NOT GLACIALIS_SANITIZE AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND
       CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The C++ runtime is linked in: loading the shared libstdc++ costs more at
  # start-up than the whole program does afterwards. GNU's driver on Linux
  # only: clang's macOS driver rejects -static-libgcc, and libc++ is the
  # system's own there and on the BSDs.
  target_link_options(glacialis PRIVATE -static-libstdc++ -static-libgcc)
endif()

# A tool of the project's on the command line's library: tools/NAME.cpp.
function(glacialis_tool name)
  add_executable(${name} tools/${name}.cpp)
  target_compile_options(${name} PRIVATE ${GLACIALIS_WARNINGS})
  target_link_libraries(${name} PRIVATE glacialis_cli)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The tools build their texts with std::string's operator+, which GCC
    # 12 misreads once inlined in the release's hardened builds (-Wrestrict,
    # GCC bug 105329).
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  if(WIN32)
    target_link_options(${name} PRIVATE -static -Wl,--no-insert-timestamp)
  endif()
endfunction()
# Every one-shot answer over a grid, for comparing builds byte for byte.
glacialis_tool(answer_grid)
# The completions and the manual's options, made from the option table
# (make generate writes them into the tree; a test checks they are current).
glacialis_tool(option_docs)

# The program's files are the component "program"; the library's are
# "library" and "development".
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
install(TARGETS glacialis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The library, where shared objects are the system's way (not the Windows
# build's).
if(NOT WIN32)
  include(cmake/Library.cmake)
endif()
# The manual page and the changelog, compressed as Debian's policy asks
# (gzip -9n: no name, no time, the same bytes every build).
# A manual page for the system built: the lines between roff comments
# `.\" unix` (or `.\" windows`) and `.\" end` are that system's alone, the
# rest both systems'; @NAME@s are then filled in.
function(glacialis_manual in out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${in})
  file(READ ${PROJECT_SOURCE_DIR}/${in} text)
  if(WIN32)
    set(kept windows)
    set(other unix)
  else()
    set(kept unix)
    set(other windows)
  endif()
  set(end_mark ".\\\" end\n")
  string(LENGTH "${end_mark}" end_length)
  while(TRUE)
    string(FIND "${text}" ".\\\" ${other}\n" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "${end_mark}" length)
    if(length EQUAL -1)
      message(FATAL_ERROR "${in}: a block for ${other} has no end")
    endif()
    math(EXPR after "${at} + ${length} + ${end_length}")
    string(SUBSTRING "${text}" 0 ${at} before)
    string(SUBSTRING "${text}" ${after} -1 rest)
    set(text "${before}${rest}")
  endwhile()
  string(REPLACE ".\\\" ${kept}\n" "" text "${text}")
  string(REPLACE "${end_mark}" "" text "${text}")
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
endfunction()
glacialis_manual(docs/glacialis.1.in ${PROJECT_BINARY_DIR}/glacialis.1)
set(GLACIALIS_CONTACT "Glacialis developers <dev@glacialis.invalid>")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/glacialis.1.gz
                   COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/glacialis.1 > ${PROJECT_BINARY_DIR}/glacialis.1.gz
                   DEPENDS ${PROJECT_BINARY_DIR}/glacialis.1 VERBATIM)
# A language's manual, where it has one: docs/glacialis.LANGUAGE.1.in,
# installed as man/LANGUAGE/man1 (man finds it by the locale).
set(glacialis_manuals ${PROJECT_BINARY_DIR}/glacialis.1.gz)
set(glacialis_manual_files "${PROJECT_BINARY_DIR}/glacialis.1.gz|${CMAKE_INSTALL_MANDIR}/man1|glacialis.1.gz")
foreach(code IN LISTS GLACIALIS_LANGUAGES)
  if(EXISTS ${PROJECT_SOURCE_DIR}/docs/glacialis.${code}.1.in)
    glacialis_manual(docs/glacialis.${code}.1.in ${PROJECT_BINARY_DIR}/${code}/glacialis.1)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${code}/glacialis.1.gz
                       COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/${code}/glacialis.1 > ${PROJECT_BINARY_DIR}/${code}/glacialis.1.gz
                       DEPENDS ${PROJECT_BINARY_DIR}/${code}/glacialis.1 VERBATIM)
    list(APPEND glacialis_manuals ${PROJECT_BINARY_DIR}/${code}/glacialis.1.gz)
    list(APPEND glacialis_manual_files
         "${PROJECT_BINARY_DIR}/${code}/glacialis.1.gz|${CMAKE_INSTALL_MANDIR}/${code}/man1|glacialis.1.gz")
  endif()
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/changelog.rpm
                   COMMAND awk -v format=deb -v name=glacialis -v maintainer=${GLACIALIS_CONTACT}
                           -f ${PROJECT_SOURCE_DIR}/scripts/changelog.awk ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           | gzip -9n > ${PROJECT_BINARY_DIR}/changelog.gz
                   COMMAND awk -v format=rpm -v name=glacialis -v maintainer=${GLACIALIS_CONTACT}
                           -f ${PROJECT_SOURCE_DIR}/scripts/changelog.awk ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           > ${PROJECT_BINARY_DIR}/changelog.rpm
                   DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/scripts/changelog.awk
                   VERBATIM)
add_custom_target(glacialis_docs ALL DEPENDS ${glacialis_manuals} ${PROJECT_BINARY_DIR}/changelog.gz)
# The files installed as they are, copied into the build folder first: the
# copies are as new as the build, so a package's times all come from
# SOURCE_DATE_EPOCH (rpm clamps only newer times to it), whatever times the
# sources have where they were checked out.
foreach(file completions/glacialis.bash completions/_glacialis completions/glacialis.fish LICENSE
        docs/answer.schema.json include/glacialis.h)
  configure_file(${file} ${PROJECT_BINARY_DIR}/installed/${file} COPYONLY)
endforeach()
set(glacialis_installed ${PROJECT_BINARY_DIR}/installed)
# zsh looks in PREFIX/share/zsh/site-functions for its own prefix and in
# /usr/local/share/zsh/site-functions; Debian's zsh in /usr looks in
# vendor-completions for its packages' files.
# (The RPM's build sets GLACIALIS_ZSH_DIR to Fedora's site-functions.)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(GLACIALIS_ZSH_DIR ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions CACHE STRING
      "Where zsh's completion is installed, under the prefix")
else()
  set(GLACIALIS_ZSH_DIR ${CMAKE_INSTALL_DATADIR}/zsh/site-functions CACHE STRING
      "Where zsh's completion is installed, under the prefix")
endif()
# Every installed file but the program, in one list: the file, the folder
# under the prefix, its name there. The tests and the package checks read
# the same list from installed-files.txt in the build folder.
set(GLACIALIS_INSTALLED_FILES
  ${glacialis_manual_files}
  "${PROJECT_BINARY_DIR}/changelog.gz|${CMAKE_INSTALL_DOCDIR}|changelog.gz"
  "${glacialis_installed}/LICENSE|${CMAKE_INSTALL_DOCDIR}|copyright"
  "${glacialis_installed}/docs/answer.schema.json|${CMAKE_INSTALL_DOCDIR}|answer.schema.json"
  "${glacialis_installed}/completions/glacialis.bash|${CMAKE_INSTALL_DATADIR}/bash-completion/completions|glacialis"
  "${glacialis_installed}/completions/_glacialis|${GLACIALIS_ZSH_DIR}|_glacialis"
  "${glacialis_installed}/completions/glacialis.fish|${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d|glacialis.fish")
set(glacialis_installed_list "${CMAKE_INSTALL_BINDIR}/glacialis\n")
foreach(entry ${GLACIALIS_INSTALLED_FILES})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 from)
  list(GET parts 1 dir)
  list(GET parts 2 name)
  install(FILES ${from} DESTINATION ${dir} RENAME ${name})
  string(APPEND glacialis_installed_list "${dir}/${name}\n")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/installed-files.txt "${glacialis_installed_list}")

# The program needs only a compiler; the tests and benchmarks need more,
# which `make test` installs. Without it the program still builds.
set(GLACIALIS_GTEST_SOURCE "" CACHE PATH
    "GoogleTest's sources to build the tests' copy from (for a C++ library other than the system's)")
if(GLACIALIS_TESTS)
  if(GLACIALIS_GTEST_SOURCE)
    # Debian's libgtest is built for libstdc++; a libc++ build needs its own.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GLACIALIS_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
    set(GTest_FOUND TRUE)  # googletest's own build names GTest::gtest_main
  else()
    find_package(GTest QUIET)
  endif()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  endif()
  if(GTest_FOUND AND (VTERM_FOUND OR WIN32))
    enable_testing()
    add_subdirectory(tests)
  else()
    message(STATUS "Tests not built: GoogleTest and libvterm are missing (make test installs them)")
  endif()
endif()
if(GLACIALIS_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_subdirectory(bench)
  endif()
endif()
if(GLACIALIS_FUZZ)
  add_subdirectory(fuzz)
endif()

include(cmake/Packaging.cmake)
