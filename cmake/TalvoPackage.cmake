# The Debian package of both programs: `cpack -G DEB` in the build folder
# gives banque-talvo_<version>_<arch>.deb.

if(NOT UNIX OR APPLE)
    return()
endif()

# Debian wants the changelog and manual pages compressed, without a
# timestamp, so that every build of a version gives the same bytes.
function(talvo_install_gzipped file destination)
    set(gzipped ${CMAKE_BINARY_DIR}/${file}.gz)
    add_custom_command(
        OUTPUT ${gzipped}
        COMMAND gzip -9nc ${TALVO_PACKAGING_DIR}/${file} > ${gzipped}
        DEPENDS ${TALVO_PACKAGING_DIR}/${file}
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY TALVO_GZIPPED ${gzipped})
    install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

set(_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/banque-talvo)
talvo_install_gzipped(changelog ${_doc})
talvo_install_gzipped(tilldesk.1 ${CMAKE_INSTALL_MANDIR}/man1)
talvo_install_gzipped(splitdesk.1 ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TALVO_PACKAGING_DIR}/copyright DESTINATION ${_doc})
get_property(_gzipped GLOBAL PROPERTY TALVO_GZIPPED)
add_custom_target(talvo_gzipped ALL DEPENDS ${_gzipped})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME banque-talvo)
set(CPACK_PACKAGE_VERSION ${TALVO_DISPLAY_VERSION})
set(CPACK_PACKAGE_VENDOR "Banque TALVO")
set(CPACK_PACKAGE_CONTACT "Banque TALVO <desk@banquetalvo.fr>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TALVO_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows ask for "MS Sans Serif" and fall back on Liberation Sans; on
# Wayland they need Qt's Wayland platform, and the shared-memory integration
# is built against Qt's private ABI: this very Qt release and no other.
math(EXPR _next_patch "${Qt6WaylandClient_VERSION_PATCH} + 1")
set(_qt_next "${Qt6WaylandClient_VERSION_MAJOR}.${Qt6WaylandClient_VERSION_MINOR}.${_next_patch}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-wayland, \
libqt6waylandclient6 (>= ${Qt6WaylandClient_VERSION}), libqt6waylandclient6 (<< ${_qt_next})")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Banque TALVO cash dispenser and note-breakdown programs")
# No semicolons here: CMake would read them as list separators.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two small French desktop programs, each with one window titled Banque TALVO.
.
tilldesk is a cash dispenser whose till holds 20 notes each of 100, 50, 20
and 10 euros. Each withdrawal is paid exactly with the largest notes it can,
and the window shows the notes paid and the notes left.
.
splitdesk is a calculator that splits any amount into notes of 100, 50, 20
and 10 euros, largest first.")

include(CPack)
