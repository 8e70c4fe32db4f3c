# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KREIDETAFEL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KREIDETAFEL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KREIDETAFEL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KREIDETAFEL_MINGW}-windres)

# Libraries and headers come from the MinGW sysroot and the given prefixes, never from the host;
# programs (moc, rcc) from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KREIDETAFEL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
