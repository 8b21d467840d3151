# Linux on aarch64, with Debian's g++-aarch64-linux-gnu.
set(GLACIALIS_CROSS_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
