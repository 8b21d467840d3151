# The packages: a Debian package and an RPM (cpack -G "DEB;RPM"), for the
# machine the program is built for. Built by scripts/package.sh with
# SOURCE_DATE_EPOCH set to the commit's date, which makes both the same
# bytes from any folder (cpack's DEB generator takes its times from it;
# rpmbuild's macros below do for the RPM).
set(CPACK_PACKAGE_NAME glacialis)
set(CPACK_PACKAGE_VENDOR "the Glacialis developers")
# Debian's Homepage and the RPM's URL.
set(CPACK_PACKAGE_HOMEPAGE_URL "${GLACIALIS_PROJECT_URL}")
set(CPACK_PACKAGE_CONTACT "${GLACIALIS_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wind chill calculator on a PC-style colour text screen")
set(CPACK_PACKAGE_DESCRIPTION "Glacialis shows the still-air temperature that feels as cold as a given
air temperature and wind speed, by the Siple-Passel wind chill index (or,
on the command line, by the 2001 index of the US National Weather Service
and Environment Canada). It runs in the terminal as an 80x25 PC-style colour
text screen with the PC's glyphs and key codes, answers one reading or
prints a chart on the command line, and has a line mode for screen readers
and braille displays.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB;RPM")
# The program's package holds the program's files alone; the library's
# are Debian's pair, libglacialis1 and libglacialis-dev, made by a second
# run (cpack -D GLACIALIS_PACKAGES=library: cmake/CPackProject.cmake).
# (A package of one component, for cpack to leave the others out.)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME glacialis)
set(CPACK_RPM_PROGRAM_PACKAGE_NAME glacialis)
# A component's package takes its long description from the component.
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PROGRAM_PACKAGE_SUMMARY "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
set(CPACK_RPM_PROGRAM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake)
set(CPACK_GLACIALIS_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_GLACIALIS_BINARY_DIR ${PROJECT_BINARY_DIR})
if(NOT WIN32)
  set(CPACK_GLACIALIS_LIBRARY_PACKAGE ${GLACIALIS_LIBRARY_PACKAGE})
  set(CPACK_GLACIALIS_DEVELOPMENT_PACKAGE ${GLACIALIS_DEVELOPMENT_PACKAGE})
endif()
# The library's shlibs file (deb-shlibs(5)): its SONAME, its package.
file(WRITE ${PROJECT_BINARY_DIR}/debian/shlibs
     "libglacialis ${PROJECT_VERSION_MAJOR} libglacialis${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION})\n")

set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(NOT GLACIALIS_STATIC AND NOT CMAKE_CROSSCOMPILING)
  # zlib is loaded when a file is gzip-compressed, not linked: dpkg-shlibdeps
  # cannot see it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "zlib1g (>= 1:1.2.3)")
endif()
if(CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps reads the target's libraries, which a cross build does
  # not have installed: the one dependency named instead (the C++ runtime
  # is linked in).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/changelog.rpm)
# The folders the system owns (filesystem and the shells' packages): not
# this package's to claim.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 /usr/share/man/fr /usr/share/man/fr/man1 /usr/share/bash-completion
    /usr/share/bash-completion/completions /usr/share/zsh /usr/share/zsh/vendor-completions
    /usr/share/zsh/site-functions
    /usr/share/fish /usr/share/fish/vendor_completions.d /usr/share/doc)
# Reproducible: the build time and file times from SOURCE_DATE_EPOCH, no
# build host's name, no debug package and no build-id links.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${GLACIALIS_CONTACT}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define debug_package %{nil}")

# Debian's and RPM's names for the target's processor (dpkg-architecture's
# table, and rpm's): cpack would name the build machine's, which is wrong
# for a cross build.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" glacialis_cpu)
set(glacialis_deb_arch "")
if(glacialis_cpu MATCHES "^(x86_64|amd64)$")
  set(glacialis_deb_arch amd64)
elseif(glacialis_cpu MATCHES "^(aarch64|arm64)$")
  set(glacialis_deb_arch arm64)
elseif(glacialis_cpu MATCHES "^armv?7")
  set(glacialis_deb_arch armhf)
elseif(glacialis_cpu MATCHES "^i[3-6]86$")
  set(glacialis_deb_arch i386)
elseif(glacialis_cpu MATCHES "^(s390x|ppc64le|riscv64|mips64el)$")
  set(glacialis_deb_arch ${glacialis_cpu})
endif()
if(glacialis_deb_arch)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${glacialis_deb_arch})
endif()
if(glacialis_cpu MATCHES "^i[3-6]86$")
  set(CPACK_RPM_PACKAGE_ARCHITECTURE i686)
elseif(glacialis_cpu STREQUAL "arm64")
  set(CPACK_RPM_PACKAGE_ARCHITECTURE aarch64)
elseif(glacialis_cpu STREQUAL "amd64")
  set(CPACK_RPM_PACKAGE_ARCHITECTURE x86_64)
else()
  set(CPACK_RPM_PACKAGE_ARCHITECTURE ${glacialis_cpu})
endif()

include(CPack)
