# What the installed tree holds besides the programs: the manual pages and,
# for an install outside the Debian package, its changelog and copyright.
# The Debian package itself is made by debian/rules (dpkg-buildpackage),
# where debhelper installs those two.

option(TALVO_INSTALL_DOCS "Install the changelog and copyright (debhelper installs its own)" ON)

# Compressed without a timestamp, so that every build of a version gives the
# same bytes.
function(talvo_install_gzipped source name destination)
    set(gzipped ${CMAKE_BINARY_DIR}/${name}.gz)
    add_custom_command(
        OUTPUT ${gzipped}
        COMMAND gzip -9nc ${source} > ${gzipped}
        DEPENDS ${source}
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY TALVO_GZIPPED ${gzipped})
    install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

talvo_install_gzipped(${TALVO_PACKAGING_DIR}/tilldesk.1 tilldesk.1 ${CMAKE_INSTALL_MANDIR}/man1)
talvo_install_gzipped(${TALVO_PACKAGING_DIR}/splitdesk.1 splitdesk.1 ${CMAKE_INSTALL_MANDIR}/man1)
if(TALVO_INSTALL_DOCS)
    set(_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/banque-talvo)
    talvo_install_gzipped(${PROJECT_SOURCE_DIR}/debian/changelog changelog ${_doc})
    install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${_doc})
endif()
get_property(_gzipped GLOBAL PROPERTY TALVO_GZIPPED)
add_custom_target(talvo_gzipped ALL DEPENDS ${_gzipped})

# What debian/rules adds to the package's dependencies: the exact Qt release
# a private ABI was taken from, where the build took one.
file(WRITE ${CMAKE_BINARY_DIR}/qt-abi-depends "${TALVO_QT_ABI_DEPENDS}\n")
