# Cross build for Linux on GLACIALIS_CROSS_ARCH with Debian's
# g++-ARCH-linux-gnu; the program then runs under qemu-user
# (qemu-ARCH -L /usr/ARCH-linux-gnu, or without -L when linked statically).
# Included by the toolchain file named for the architecture.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${GLACIALIS_CROSS_ARCH})
set(CMAKE_C_COMPILER ${GLACIALIS_CROSS_ARCH}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${GLACIALIS_CROSS_ARCH}-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${GLACIALIS_CROSS_ARCH}-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${GLACIALIS_CROSS_ARCH};-L;/usr/${GLACIALIS_CROSS_ARCH}-linux-gnu)
