# Read by cpack for each package it makes: with GLACIALIS_PACKAGES=library
# (cpack -G DEB -D GLACIALIS_PACKAGES=library), the library's packages as
# Debian names them: libglacialis1 (the shared object, as its SONAME says)
# and libglacialis-dev (the header, the archive, the link, pkg-config's and
# CMake's files, man 3 glacialis), instead of the program's; with -G RPM
# (the RPM preset's build), as Fedora names them: glacialis-libs and
# glacialis-devel.
if(GLACIALIS_PACKAGES STREQUAL "library" AND CPACK_GENERATOR STREQUAL "RPM")
  set(CPACK_COMPONENTS_ALL library development)
  set(CPACK_RPM_LIBRARY_PACKAGE_NAME ${CPACK_GLACIALIS_LIBRARY_PACKAGE})
  set(CPACK_RPM_DEVELOPMENT_PACKAGE_NAME ${CPACK_GLACIALIS_DEVELOPMENT_PACKAGE})
  set(CPACK_RPM_LIBRARY_PACKAGE_SUMMARY "Wind chill library: the glacialis program's answers")
  set(CPACK_RPM_DEVELOPMENT_PACKAGE_SUMMARY "Development files of the glacialis wind chill library")
  set(CPACK_RPM_LIBRARY_PACKAGE_DESCRIPTION "The wind chill of a reading by the 2001 index of the US National Weather
Service and Environment Canada (its light-wind formula too) or the
Siple-Passel index, in degrees Celsius or Fahrenheit and km/h, mph, m/s
or knots, one at a time or arrays of them, with Environment Canada's
frostbite risk bands in English and French: the answers of the glacialis
program, as a C library.")
  set(CPACK_RPM_DEVELOPMENT_PACKAGE_DESCRIPTION "The header, the static library, pkg-config's and CMake's files and the
manual page (man 3 glacialis) for programs that use libglacialis.")
  set(CPACK_RPM_LIBRARY_PACKAGE_GROUP "System Environment/Libraries")
  set(CPACK_RPM_DEVELOPMENT_PACKAGE_GROUP "Development/Libraries")
  set(CPACK_RPM_DEVELOPMENT_PACKAGE_REQUIRES
      "${CPACK_GLACIALIS_LIBRARY_PACKAGE} = ${CPACK_PACKAGE_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}")
  # ldconfig after the shared object comes and goes, as rpm's packaging
  # guidelines have it where glibc has no file trigger for it.
  set(CPACK_RPM_LIBRARY_POST_INSTALL_SCRIPT_FILE ${CPACK_GLACIALIS_SOURCE_DIR}/packaging/rpm/ldconfig.sh)
  set(CPACK_RPM_LIBRARY_POST_UNINSTALL_SCRIPT_FILE ${CPACK_GLACIALIS_SOURCE_DIR}/packaging/rpm/ldconfig.sh)
  # The shared object's own folders and the system's: not these packages'.
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/lib64 /usr/lib64/pkgconfig
       /usr/lib64/cmake /usr/include /usr/share/man/man3)
elseif(GLACIALIS_PACKAGES STREQUAL "library")
  set(CPACK_COMPONENTS_ALL library development)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libglacialis1)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libglacialis-dev)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libglacialis1 (= ${CPACK_PACKAGE_VERSION})")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
  # The shlibs file and the ldconfig trigger dpkg wants of a library (the
  # trigger rather than cpack's maintainer scripts that call ldconfig).
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
      ${CPACK_GLACIALIS_BINARY_DIR}/debian/shlibs ${CPACK_GLACIALIS_SOURCE_DIR}/packaging/debian/triggers)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
  set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "Wind chill library: the glacialis program's answers
 The wind chill of a reading by the 2001 index of the US National Weather
 Service and Environment Canada (its light-wind formula too) or the
 Siple-Passel index, in degrees Celsius or Fahrenheit and km/h, mph, m/s
 or knots, one at a time or arrays of them, with Environment Canada's
 frostbite risk bands in English and French: the answers of the glacialis
 program, as a C library.")
  set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Wind chill library: the glacialis program's answers (development files)
 The header, the static library, pkg-config's and CMake's files and the
 manual page (man 3 glacialis) for programs that use libglacialis.")
endif()
