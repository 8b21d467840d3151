# Linux on s390x, with Debian's g++-s390x-linux-gnu.
set(GLACIALIS_CROSS_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
