# Builds the web edition with Debian's Emscripten: C++20 to WebAssembly, one
# script per program, which forms/web wraps into one self-contained page.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emcc runs its JavaScript optimiser with the system's node, which
# finds the acorn parser (node-acorn) only in Debian's own module folder.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The windows' handlers are guarded by a try/catch: exceptions are caught,
# not aborted on. Emscripten's JavaScript-based exceptions, whose runtime
# Debian ships built (libc++abi-except); every object takes part.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
