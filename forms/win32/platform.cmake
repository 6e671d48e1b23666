# The Win32 platform, cross-built with mingw-w64 (cmake/mingw-w64-x86_64.cmake):
# each program one self-contained, stripped .exe with its resources, both
# in one .msi, and the tests under Wine in tests/windows.
enable_language(RC)
# Unstable's mingw-w64 (GCC 16.2) declares std::string's move
# constructor in its C++20 headers as an explicit instantiation that its
# static libstdc++ does not export; at -Os it is not inlined, and no C++
# program links ("undefined reference to std::__cxx11::basic_string<...>
# ::basic_string(basic_string&&)"). -O2 inlines it. The probe links such
# a program at -Os: once TALVO_LINKS_AT_OS is true again, the toolchain
# is mended and the programs are back at -Os.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -Os)
check_cxx_source_compiles([[
    #include <string>
    #include <utility>
    int main(int argc, char **argv)
    {
        std::string first(argv[0]);
        std::string second(std::move(first));
        return static_cast<int>(second.size()) + argc;
    }]] TALVO_LINKS_AT_OS)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT TALVO_LINKS_AT_OS)
    message(STATUS "This mingw-w64 links no C++ program at -Os: the Windows programs are built at -O2")
    string(REPLACE "-Os" "-O2" CMAKE_CXX_FLAGS_MINSIZEREL "${CMAKE_CXX_FLAGS_MINSIZEREL}")
endif()

set(TALVO_PLATFORM_TESTS tests/windows)

# One resource script for a Windows executable: the icon, the manifest that
# makes it DPI-aware per monitor, the version record and the note pictures
# (forms/win32/CMakeLists.txt). Each executable is one self-contained,
# stripped .exe.
function(talvo_add_windows_resources name)
    set(TALVO_PROGRAM "${name}")
    set(TALVO_MANIFEST "${TALVO_PACKAGING_DIR}/banque-talvo.manifest")
    configure_file(${TALVO_PACKAGING_DIR}/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    # What the script embeds is rebuilt into it when it changes.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}.rc PROPERTIES
        OBJECT_DEPENDS "${TALVO_MANIFEST};${TALVO_ICO};${TALVO_BITMAPS}")
    add_dependencies(${name} talvo_bitmaps)
    # Stripped, and the same bytes from any folder at any time: no link
    # time stamp in the PE header, no build path in what is left.
    # Marked as aware of Remote Desktop sessions, as programs that need no
    # compatibility shims there are.
    target_link_options(${name} PRIVATE -s LINKER:--no-insert-timestamp LINKER:--tsaware)
    target_compile_options(${name} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endfunction()

function(talvo_platform_program name app_id)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    talvo_add_windows_resources(${name})
endfunction()

# The installer of both programs (installer.cmake).
macro(talvo_platform_package)
    include(${PROJECT_SOURCE_DIR}/forms/win32/installer.cmake)
endmacro()
