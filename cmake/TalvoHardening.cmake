# The protections Debian builds its programs with (dpkg-buildflags with
# hardening=+all), for a plain build too: position-independent executables,
# the stack protector and clash protection, fortified C library calls,
# control-flow protection, and read-only relocations bound at start.
# debian/rules turns this off, since dpkg-buildflags gives the same flags.
# The Qt platform, whose programs are Debian's, includes it.
option(TALVO_HARDEN "Build with the hardening flags Debian uses" ON)

if(NOT TALVO_HARDEN OR TALVO_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_compile_options(-fstack-protector-strong -fstack-clash-protection)
# Fortified calls need the optimiser; a debug build goes without.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
