# The browser edition: clang for wasm32-wasi with Debian's wasi-libc and
# wasm32 libc++ (packages wasi-libc, libc++-14-dev-wasm32 and friends).
# Only the wasi folders are searched for headers: with the host's libc++
# installed (/usr/include/c++/v1), the driver's own search would find it
# before wasi's and the build would stop.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(GLACIALIS_WEB ON CACHE BOOL "Build the browser edition's module only" FORCE)

find_program(GLACIALIS_WASM_CXX NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER ${GLACIALIS_WASM_CXX})
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
set(GLACIALIS_WASI_INCLUDE /usr/include/wasm32-wasi)
execute_process(COMMAND ${GLACIALIS_WASM_CXX} -print-resource-dir
                OUTPUT_VARIABLE glacialis_resource_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
# For compiling only (the top-level CMakeLists.txt adds them): the linker
# takes none of them.
set(GLACIALIS_WASM_COMPILE_OPTIONS
    -nostdinc -nostdinc++ "SHELL:-isystem ${GLACIALIS_WASI_INCLUDE}/c++/v1"
    "SHELL:-isystem ${glacialis_resource_dir}/include" "SHELL:-isystem ${GLACIALIS_WASI_INCLUDE}")
# Debian's wasm32 C++ runtime has no exception support: built without.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti -fno-math-errno")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor -Wl,--gc-sections -Wl,--strip-all")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
