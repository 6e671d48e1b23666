# The Qt Widgets platform, for Linux: Qt 6 from the system, the flags
# Debian hardens its programs with, each program a desktop application of
# the Debian package (its ELF package note, desktop entry, metainfo, icons
# and manual page), and the Qt tests in tests/qt.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets WaylandClient)
if(BUILD_TESTING)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
endif()
include(GNUInstallDirs)
# The programs link Qt from the system's library folders: an installed
# binary needs no run path of its own.
set(CMAKE_INSTALL_RPATH "")
include(TalvoHardening)

if(NOT TALVO_DEB_ARCHITECTURE)
    find_program(DPKG_EXECUTABLE dpkg)
    if(DPKG_EXECUTABLE)
        execute_process(COMMAND ${DPKG_EXECUTABLE} --print-architecture
                        OUTPUT_VARIABLE TALVO_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
    else()
        set(TALVO_DEB_ARCHITECTURE "${CMAKE_SYSTEM_PROCESSOR}")
    endif()
endif()

set(TALVO_PLATFORM_TESTS tests/qt)

# What makes a program a desktop application of the package.
function(talvo_platform_program name app_id)
    # The package note that distributions put in every ELF binary, so
    # that `readelf -n`, `systemd-analyze inspect-elf` and crash reports
    # can tell which package and version a binary comes from. -Xlinker
    # passes the JSON whole, where -Wl would split it at its commas.
    string(CONCAT _json
        "{\"type\":\"deb\",\"os\":\"debian\",\"name\":\"${TALVO_PACKAGE_NAME}\","
        "\"version\":\"${TALVO_DISPLAY_VERSION}\",\"architecture\":\"${TALVO_DEB_ARCHITECTURE}\"}")
    target_link_options(${name} PRIVATE -Xlinker "--package-metadata=${_json}")

    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${TALVO_PACKAGING_DIR}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${TALVO_PACKAGING_DIR}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS TALVO_ICON_SIZES)
        install(FILES ${PROJECT_SOURCE_DIR}/pictures/icon${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${app_id}.png)
    endforeach()
    install(FILES ${TALVO_PACKAGING_DIR}/banque-talvo.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${app_id}.svg)
endfunction()

# What the installed tree holds besides the programs (package.cmake).
macro(talvo_platform_package)
    include(${PROJECT_SOURCE_DIR}/forms/qt/package.cmake)
endmacro()
