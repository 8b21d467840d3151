# The library (libglacialis): the C face of include/glacialis.h over the
# core's answers and words, as a shared library (libglacialis.so.1, its
# symbols hidden but the header's, each in the version node GLACIALIS_1)
# and a static one; pkg-config's glacialis.pc and a CMake package
# (find_package(Glacialis): Glacialis::glacialis, Glacialis::glacialis_static).
# The core's sources are compiled again for it, position-independent and
# hidden, so that the archive and the shared object hold everything they
# need and nothing of the program's.
set(GLACIALIS_LIB_SOURCES
  src/lib/glacialis.cpp
  src/arith/wind_chill.cpp src/arith/answer.cpp src/arith/risk.cpp src/arith/chill_array.cpp
  src/console/cp437.cpp
  src/words/words.cpp
  ${PROJECT_BINARY_DIR}/words_languages.cpp ${GLACIALIS_CATALOGS})
add_library(glacialis_lib_objects OBJECT ${GLACIALIS_LIB_SOURCES})
target_include_directories(glacialis_lib_objects PRIVATE src include)
target_compile_options(glacialis_lib_objects PRIVATE ${GLACIALIS_WARNINGS} -fno-math-errno)
target_compile_definitions(glacialis_lib_objects PRIVATE
                           GLACIALIS_VERSION_TEXT="${PROJECT_VERSION}")
set_target_properties(glacialis_lib_objects PROPERTIES
  POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

set(glacialis_version_script ${PROJECT_SOURCE_DIR}/src/lib/glacialis.map)
add_library(glacialis_shared SHARED $<TARGET_OBJECTS:glacialis_lib_objects>)
add_library(glacialis_static STATIC $<TARGET_OBJECTS:glacialis_lib_objects>)
foreach(lib glacialis_shared glacialis_static)
  target_include_directories(${lib} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()
set_target_properties(glacialis_shared PROPERTIES
  OUTPUT_NAME glacialis EXPORT_NAME glacialis
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
  LINK_DEPENDS ${glacialis_version_script})
target_link_options(glacialis_shared PRIVATE -Wl,--version-script=${glacialis_version_script}
                    -Wl,--no-undefined)
# Built for the RPM (GLACIALIS_STATIC), the C++ runtime goes into the
# shared object, hidden by the version script, so that it needs no
# libstdc++ of the build's; both hash tables, as rpm's checks ask.
if(GLACIALIS_STATIC)
  target_link_options(glacialis_shared PRIVATE -static-libstdc++ -static-libgcc
                      -Wl,--hash-style=both)
endif()
# A static consumer links the C++ runtime the core needs, and libm.
set_target_properties(glacialis_static PROPERTIES OUTPUT_NAME glacialis EXPORT_NAME glacialis_static)
target_compile_definitions(glacialis_static INTERFACE GLACIALIS_STATIC)
target_link_libraries(glacialis_static INTERFACE stdc++ m)

install(TARGETS glacialis_shared EXPORT GlacialisTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
install(TARGETS glacialis_static EXPORT GlacialisTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# The header and the licence from the build folder's copies (Native.cmake:
# their times are the build's, which rpm clamps to SOURCE_DATE_EPOCH).
install(FILES ${PROJECT_BINARY_DIR}/installed/include/glacialis.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)
configure_file(src/lib/glacialis.pc.in ${PROJECT_BINARY_DIR}/glacialis.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/glacialis.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)
include(CMakePackageConfigHelpers)
set(glacialis_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Glacialis)
install(EXPORT GlacialisTargets NAMESPACE Glacialis:: DESTINATION ${glacialis_cmake_dir}
        COMPONENT development)
configure_package_config_file(src/lib/GlacialisConfig.cmake.in
  ${PROJECT_BINARY_DIR}/GlacialisConfig.cmake INSTALL_DESTINATION ${glacialis_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/GlacialisConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/GlacialisConfig.cmake
        ${PROJECT_BINARY_DIR}/GlacialisConfigVersion.cmake
        DESTINATION ${glacialis_cmake_dir} COMPONENT development)
# man 3 glacialis, compressed as the program's page is.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/glacialis.3.gz
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/glacialis.3 > ${PROJECT_BINARY_DIR}/glacialis.3.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/docs/glacialis.3 VERBATIM)
add_custom_target(glacialis_lib_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/glacialis.3.gz)
install(FILES ${PROJECT_BINARY_DIR}/glacialis.3.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT development)
# The library's two packages by the distribution's names: Debian's
# libglacialis1 and libglacialis-dev, or (the RPM preset's) Fedora's
# glacialis-libs and glacialis-devel.
set(GLACIALIS_LIBRARY_PACKAGE libglacialis1 CACHE STRING "The shared library's package")
set(GLACIALIS_DEVELOPMENT_PACKAGE libglacialis-dev CACHE STRING "The library's development package")
# Each package's licence and changelog, in its own folder of doc.
foreach(package library:${GLACIALIS_LIBRARY_PACKAGE} development:${GLACIALIS_DEVELOPMENT_PACKAGE})
  string(REPLACE ":" ";" parts ${package})
  list(GET parts 0 component)
  list(GET parts 1 name)
  install(FILES ${PROJECT_BINARY_DIR}/installed/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name}
          RENAME copyright COMPONENT ${component})
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name}
          COMPONENT ${component})
endforeach()
# A file of each folder the library's install writes into, for make
# uninstall to take away the folders it made (the program's are in
# installed-files.txt).
file(WRITE ${PROJECT_BINARY_DIR}/library-files.txt
"${CMAKE_INSTALL_INCLUDEDIR}/glacialis.h
${CMAKE_INSTALL_LIBDIR}/libglacialis.a
${CMAKE_INSTALL_LIBDIR}/pkgconfig/glacialis.pc
${glacialis_cmake_dir}/GlacialisConfig.cmake
${CMAKE_INSTALL_MANDIR}/man3/glacialis.3.gz
${CMAKE_INSTALL_DATADIR}/doc/${GLACIALIS_LIBRARY_PACKAGE}/copyright
${CMAKE_INSTALL_DATADIR}/doc/${GLACIALIS_DEVELOPMENT_PACKAGE}/copyright
")
