# One place for what makes a program of this project a desktop application:
# its version record (an ELF package note here, VERSIONINFO on Windows), the
# names Qt reports, its desktop entry, metainfo and icons, and how it installs.

include(GNUInstallDirs)

# "1.00": the major version, a point and the minor one on two digits.
set(_minor "0${PROJECT_VERSION_MINOR}")
string(LENGTH "${_minor}" _length)
math(EXPR _start "${_length} - 2")
string(SUBSTRING "${_minor}" ${_start} 2 _minor)
set(TALVO_DISPLAY_VERSION "${PROJECT_VERSION_MAJOR}.${_minor}")
string(REPLACE "." "," TALVO_RC_VERSION "${PROJECT_VERSION}")

if(NOT TALVO_DEB_ARCHITECTURE)
    find_program(DPKG_EXECUTABLE dpkg)
    if(DPKG_EXECUTABLE)
        execute_process(COMMAND ${DPKG_EXECUTABLE} --print-architecture
                        OUTPUT_VARIABLE TALVO_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
    else()
        set(TALVO_DEB_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")
    endif()
endif()

# The Debian package both programs ship in (debian/control).
set(TALVO_PACKAGE_NAME banque-talvo)
set(TALVO_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(TALVO_ICO "${PROJECT_SOURCE_DIR}/pictures/icon.ico")

# One resource script for a Windows executable: the icon, the manifest that
# makes it DPI-aware per monitor, the version record and the note pictures.
# Each executable is one self-contained, stripped .exe.
function(talvo_add_windows_resources name)
    set(TALVO_PROGRAM "${name}")
    set(TALVO_MANIFEST "${TALVO_PACKAGING_DIR}/banque-talvo.manifest")
    configure_file(${TALVO_PACKAGING_DIR}/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    # What the script embeds is rebuilt into it when it changes.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}.rc PROPERTIES
        OBJECT_DEPENDS "${TALVO_MANIFEST};${TALVO_ICO};${TALVO_BITMAPS}")
    add_dependencies(${name} talvo_bitmaps)
    if(MINGW)
        # Stripped, and the same bytes from any folder at any time: no link
        # time stamp in the PE header, no build path in what is left.
        # Marked as aware of Remote Desktop sessions, as programs that need no
        # compatibility shims there are.
        target_link_options(${name} PRIVATE -s LINKER:--no-insert-timestamp LINKER:--tsaware)
        target_compile_options(${name} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
    endif()
endfunction()

# talvo_add_program(<name> APP_ID <reverse-DNS id> SOURCES <files...> LIBRARIES <targets...>)
function(talvo_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "APP_ID" "SOURCES;LIBRARIES")
    set(TALVO_PROGRAM "${name}")

    if(WIN32)
        add_executable(${name} WIN32 ${arg_SOURCES})
        talvo_add_windows_resources(${name})
    else()
        add_executable(${name} ${arg_SOURCES})
        # The package note that distributions put in every ELF binary, so
        # that `readelf -n`, `systemd-analyze inspect-elf` and crash reports
        # can tell which package and version a binary comes from. -Xlinker
        # passes the JSON whole, where -Wl would split it at its commas.
        string(CONCAT _json
            "{\"type\":\"deb\",\"os\":\"debian\",\"name\":\"${TALVO_PACKAGE_NAME}\","
            "\"version\":\"${TALVO_DISPLAY_VERSION}\",\"architecture\":\"${TALVO_DEB_ARCHITECTURE}\"}")
        target_link_options(${name} PRIVATE -Xlinker "--package-metadata=${_json}")
    endif()
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    target_compile_definitions(${name} PRIVATE
        TALVO_PROGRAM="${name}"
        TALVO_VERSION="${TALVO_DISPLAY_VERSION}"
        TALVO_APP_ID="${arg_APP_ID}"
    )

    if(WIN32)
        return()
    endif()
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${TALVO_PACKAGING_DIR}/${arg_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${TALVO_PACKAGING_DIR}/${arg_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS TALVO_ICON_SIZES)
        install(FILES ${PROJECT_SOURCE_DIR}/pictures/icon${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${arg_APP_ID}.png)
    endforeach()
    install(FILES ${TALVO_PACKAGING_DIR}/banque-talvo.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${arg_APP_ID}.svg)
endfunction()

# An edition: its rule as a library with no toolkit, and the program, made
# of the edition's window on the forms layer and its main(). The same
# sources build for both platforms. Tests build the same window sources
# into themselves (the program's TALVO_WINDOW_SOURCES), to drive the real
# window.
# talvo_add_edition(<program> APP_ID <id> RULE <target> RULE_SOURCES <files...>
#                   WINDOW_SOURCES <files...>)
function(talvo_add_edition program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "APP_ID;RULE" "RULE_SOURCES;WINDOW_SOURCES")

    add_library(${arg_RULE} STATIC ${arg_RULE_SOURCES})
    target_include_directories(${arg_RULE} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${arg_RULE} PUBLIC talvo_notes)

    talvo_add_program(${program} APP_ID ${arg_APP_ID} SOURCES main.cpp ${arg_WINDOW_SOURCES}
                      LIBRARIES talvo_forms ${arg_RULE})
    list(TRANSFORM arg_WINDOW_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_target_properties(${program} PROPERTIES TALVO_WINDOW_SOURCES "${arg_WINDOW_SOURCES}")
endfunction()
